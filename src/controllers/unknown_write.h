#pragma once

#include "repo/write_outcome.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <optional>

// A create write whose outcome is unknown (sent, its answer lost, cut short or pointed
// elsewhere), remembered with what it sent: the cart or form it came from, as `content`. The next
// press of that write does not send the same content unasked: the user is told that the earlier
// one may have been recorded and asked, and every answer but "send anyway" sends nothing. A
// change of the content ends the doubt: a different sale or record goes out as usual.
//
// Every create path of the program (sale, invoice, product, category, user) asks through this
// one question.
class UnknownWrite {
public:
    // The words of one write's question: `title`, `message` (what may have happened and what to
    // check) and the button that sends anyway.
    struct Words {
        QString title;
        QString message;
        QString sendAnyway;
    };
    static inline const QString kKeep = QStringLiteral("Don't send");

    explicit UnknownWrite(Words words) : m_words(std::move(words)) {}

    // The write of `content` ended with `outcome`: remembered when unknown, forgotten otherwise.
    void settle(const WriteOutcome& outcome, const QByteArray& content);
    void forget() { m_sent.reset(); }
    // The remembered write sent exactly `content`.
    bool holds(const QByteArray& content) const { return m_sent && *m_sent == content; }

    // Before `content` is sent: true when it may go. Content other than what the unknown write
    // sent ends the doubt and goes; the same content goes only when the user answers "send
    // anyway" (the outcome of that write then settles the doubt).
    QCoro::Task<bool> maySend(QByteArray content);

    // The question itself, for a write whose records of doubt are kept elsewhere (the till's
    // carts): true only when the user chose to send anyway.
    static QCoro::Task<bool> ask(const Words& words);

private:
    Words m_words;
    std::optional<QByteArray> m_sent;
};
