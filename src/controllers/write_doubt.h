#pragma once

#include "repo/write_outcome.h"

#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>

// The writes of one place (a till, a form, a list's records by key) whose outcome is unknown: sent,
// and their answer lost, cut short, pointed elsewhere or unreadable, so that the server may hold
// them. This is the program's one record of such writes. A doubt lasts until the user answers its
// question, the place starts afresh (New Sale, Clear, a form opened anew: forget()), or a read
// shows what happened (check()):
// - a create (a sale, an invoice, a product, a category, a user, a conversation, an account, a
//   reset code): the next send from the same place asks first, whatever was changed since (a line
//   added, a quantity, an edited name): "Don't send" sends nothing, the send-again answer sends
//   the current content once;
// - an update or a delete: the next press reads first and says what it found; when the change is
//   already there it sends nothing.
// Copies share one record, so that a step or a question still settles it when the object that
// holds it has gone meanwhile.
class WriteDoubt {
public:
    // The question asked before a create is sent again: `title`, `message` (what may have
    // happened and what to check) and the button that sends anyway.
    struct Question {
        QString title;
        QString message;
        QString sendAnyway;
    };
    static inline const QString kKeep = QStringLiteral("Don't send");

    explicit WriteDoubt(Question question = {});

    // After a write from `key`: an unknown outcome is remembered, any other ends the doubt.
    void settle(const WriteOutcome& outcome, const QString& key = {});
    bool holds(const QString& key = {}) const;
    // The place starts afresh, or a read showed what happened: nothing of `key` is in doubt.
    void forget(const QString& key = {});
    // Another company signed in, or the form was opened anew.
    void forgetAll();

    // Before a create from `key` is sent: true when it may go. Without a doubt it goes; with one,
    // the user is asked (`question`, else the place's own), and only the send-again answer sends:
    // that ends the doubt, and the outcome of the send settles it anew.
    QCoro::Task<bool> maySend(QString key = {});
    QCoro::Task<bool> maySend(QString key, Question question);

    // What a read found of an earlier update or delete whose outcome is unknown.
    enum class Found {
        NoDoubt,  // nothing in doubt: nothing was read, the press sends
        Done,     // the change is there: nothing is sent, and the place says so
        NotDone,  // the change is not there: the press sends
        NotRead,  // the read failed: nothing is sent, and the doubt stays
        Gone,     // the record is no longer there: nothing is sent
    };
    // Before an update or a delete of `key`: when it is in doubt, `read` tells what the server
    // holds (Done, NotDone, NotRead or Gone); every answer but NotRead ends the doubt.
    QCoro::Task<Found> check(QString key, std::function<QCoro::Task<Found>()> read);

    // The question itself: true only when the user chose to send anyway.
    static QCoro::Task<bool> ask(Question question);

private:
    struct Record {
        Question question;
        QSet<QString> keys;
    };
    std::shared_ptr<Record> m_record;
};
