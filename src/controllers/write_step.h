#pragma once

#include "controllers/unknown_write.h"
#include "repo/write_outcome.h"
#include "services/writes_on_their_way.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <utility>

// One write the user asked for (a sale, a payment, a form's save, a delete), from the moment it
// is sent until its outcome has been told. Every write of the controllers goes this one way:
// - it counts as on its way (WritesOnTheirWay) for as long as the step lives, so that leaving its
// page
//   or ending the session meanwhile asks first, and the till and the forms keep what it writes
//   frozen;
// - its outcome comes back as stored, not stored or unknown (WriteOutcome), never as a text to
//   read;
// - a create write remembers an unknown outcome with what it sent (UnknownWrite), so that the
//   same content is not sent again unasked;
// - when the object that tells the outcome is gone by the time it comes (its page was left), a
//   failure is still told, over whatever page shows, in the session that sent it.
//
// The step lives in the caller's frame: `WriteStep step({...}); auto written = co_await
// step.run(repository.write(...));`. The write ends for the leave question when the step goes,
// after the caller has told its outcome.
class WriteStep {
public:
    struct Write {
        WritesOnTheirWay::Kind kind;
        // The object that tells the outcome: closing its page while the write is on its way asks
        // first.
        const QObject* owner = nullptr;
        // The save in lower case for a failure told after its page was left ("the password
        // change"); empty: such a failure is not told (the permanent controllers tell it
        // themselves).
        QString what = {};
        // How the page words a failure that is not stored, for the failure told after it was
        // left; empty: the outcome's reason as it is.
        std::function<QString(const WriteOutcome&)> words = {};
        // Whether closing the page it was sent from asks first (a form's save); money writes of
        // the permanent controllers ask only when the session ends.
        bool fromPage = false;
        // A create write: the remembered unknown write and what this one sends.
        UnknownWrite* unknown = nullptr;
        QByteArray content = {};
    };

    explicit WriteStep(Write write);
    WriteStep(const WriteStep&) = delete;
    WriteStep& operator=(const WriteStep&) = delete;

    // Sends the write and waits for its outcome (a SessionEnded passes through).
    template <class T>
    QCoro::Task<WriteResult<T>> run(QCoro::Task<T> write) {
        begin();
        WriteResult<T> result = co_await WriteOutcome::run(std::move(write));
        settle(result.outcome);
        co_return result;
    }
    QCoro::Task<WriteOutcome> run(QCoro::Task<void> write) {
        begin();
        WriteOutcome outcome = co_await WriteOutcome::run(std::move(write));
        settle(outcome);
        co_return outcome;
    }
    // For a repository that reports its outcome itself.
    QCoro::Task<WriteOutcome> run(QCoro::Task<WriteOutcome> write) {
        begin();
        WriteOutcome outcome = co_await std::move(write);
        settle(outcome);
        co_return outcome;
    }

    // The words told when the owner is gone: "No answer came through; the password change may
    // have been saved. …" or "The password change was not saved: <reason>", the reason in the
    // words the page would have used.
    static void tellAfterLeaving(const QString& what, const WriteOutcome& outcome,
                                 const QString& reason);

private:
    void begin();
    void settle(const WriteOutcome& outcome);

    Write m_write;
    QPointer<const QObject> m_owner;
    const quint64 m_session;
    std::optional<WritesOnTheirWay::Pending> m_pending;
};
