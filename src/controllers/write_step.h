#pragma once

#include "controllers/write_doubt.h"
#include "repo/write_outcome.h"
#include "services/writes_on_their_way.h"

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
//   page or ending the session meanwhile asks first, and the till and the forms keep what it
//   writes frozen;
// - its outcome comes back as stored, refused, not sent or unknown (WriteOutcome), decided once
//   below the controllers, never as a text to read;
// - an unknown outcome is remembered in the place's WriteDoubt, so that nothing is sent again
//   unasked;
// - when the object that tells the outcome is gone by the time it comes (its page was left), the
//   outcome is still told, over whatever page shows, in the session that sent it, in the words
//   the write names (Told).
//
// The step lives in the caller's frame: `WriteStep step({...}); auto written = co_await
// step.run(repository.write(...));`. The write ends for the leave question when the step goes,
// after the caller has told its outcome.
class WriteStep {
public:
    // How the outcome of a write is told when the page that sent it is gone by the time it
    // comes. Every write names it: there is no default.
    class Told {
    public:
        // `what`: the write's object in lower case ("the new product", "the invoice INV-0007");
        // `verb`: what the write does to it ("saved", "deleted", "recorded", "sent", "created");
        // `words`: how the page words an outcome that is not stored (its sentence for the kind).
        Told(QString what, QString verb, std::function<QString(const WriteOutcome&)> words)
            : m_what(std::move(what)), m_verb(std::move(verb)), m_words(std::move(words)) {}
        // The outcome's reason as it is (the repository's sentence, or ours for the kind).
        Told(QString what, QString verb) : Told(std::move(what), std::move(verb), {}) {}
        // The owner lives as long as the session (a permanent controller): it tells every
        // outcome itself, whatever page shows.
        static Told byOwner() { return Told(); }

        bool byItsOwner() const { return m_what.isEmpty(); }
        const QString& what() const { return m_what; }
        const QString& verb() const { return m_verb; }
        QString words(const WriteOutcome& outcome) const {
            return m_words ? m_words(outcome) : outcome.reason();
        }

    private:
        Told() = default;
        QString m_what;
        QString m_verb;
        std::function<QString(const WriteOutcome&)> m_words;
    };

    struct Write {
        WritesOnTheirWay::Kind kind;
        // The object that tells the outcome: closing its page while the write is on its way asks
        // first.
        const QObject* owner;
        Told told;
        // Whether closing the page it was sent from asks first (a form's save); money writes of
        // the permanent controllers ask only when the session ends.
        bool fromPage = false;
        // The place's record of writes in doubt, settled with the outcome under `doubtKey`.
        WriteDoubt* doubt = nullptr;
        QString doubtKey = {};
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

    // The words told when the owner is gone: "No answer came through; the invoice INV-0007 may
    // have been deleted. Check it before trying again." or "The new product was not saved:
    // <reason>", the reason in the words the page would have used.
    static QString afterLeaving(const Told& told, const WriteOutcome& outcome);

private:
    void begin();
    void settle(const WriteOutcome& outcome);

    Write m_write;
    QPointer<const QObject> m_owner;
    std::optional<WriteDoubt> m_doubt;
    const quint64 m_session;
    std::optional<WritesOnTheirWay::Pending> m_pending;
};
