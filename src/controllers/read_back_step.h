#pragma once

#include "controllers/write_doubt.h"
#include "controllers/write_step.h"
#include "platform/user_notices.h"
#include "repo/record_gone.h"
#include "repo/write_outcome.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// One press that writes a record (an update, a status change, a deletion) which an earlier press
// may have written already without learning the outcome: read back, then step, then tell.
// - Read back (readFirst): while the place's WriteDoubt holds the record, the press reads it
//   first and tells what the read found. The earlier write is there, or the record is gone:
//   nothing is sent. The read failed: nothing is sent, the doubt stays, and the words say that
//   the earlier write may have been stored and is checked before anything is sent. Otherwise
//   (nothing in doubt, or the record without the earlier write) the press goes on.
// - Step (run): the write goes through its WriteStep, settled under the same record, so that an
//   unknown outcome puts the record in doubt again.
// - Tell: the outcome by its kind (stored, unknown, not stored), in the press's own words.
// Nothing is told once the object that tells (the write's owner) is gone: the step then tells
// what it must over whatever page shows.
//
// The object lives in the caller's frame, as a WriteStep does; the write counts as on its way from
// run() until end() or until the object goes.
class ReadBackStep {
public:
    using Found = WriteDoubt::Found;

    // How a record is read back.
    template <class Record>
    struct Reading {
        // The server's copy; throws RecordGone when it no longer holds the record.
        std::function<QCoro::Task<Record>()> read = {};
        // Whether the earlier write is in the copy read.
        std::function<bool(const Record&)> isDone = {};
        // The copy read, into the place's list; the record gone, out of it.
        std::function<void(const Record&)> show = {};
        std::function<void()> drop = {};
        // A deletion: the record gone means the earlier one was carried out (Done).
        bool goneIsDone = false;
        // Whether the words of a failed read give its reason ("…: Failed to fetch invoice: 500"),
        // and how that reason reads; none leaves it out.
        std::function<QString(const std::exception&)> why = {};
    };

    // What the press tells, each text only when given, on the two notices' looks and titles.
    struct Tells {
        // The look and title of what is done (the earlier write found there, the write stored),
        // and of what is not (a read that failed, a record gone, a write not stored or unknown).
        Notice done = {};
        Notice failed = {};
        // The earlier write as the words of a failed read name it: "stock update", "deletion".
        QString earlier = {};
        QString notRead = {};  // the read failed (the sentence about the earlier write follows)
        QString found = {};    // the read found the earlier write there
        QString gone = {};     // the read found the record gone
        QString stored = {};   // the write was stored
        QString unknown = {};  // the write's answer was lost
        // The write was not stored, in words made of its outcome; none tells nothing.
        std::function<QString(const WriteOutcome&)> notStored = {};
        // Where the notices go; UserNotices::tell when none.
        std::function<void(const Notice&)> tell = {};
    };

    // `write` names the place's WriteDoubt and the record's key in it.
    ReadBackStep(WriteStep::Write write, Tells tells);
    ReadBackStep(const ReadBackStep&) = delete;
    ReadBackStep& operator=(const ReadBackStep&) = delete;

    // Reads the record back when its key is in doubt, tells what was found, and gives it
    // (NoDoubt when nothing was in doubt; nothing was read then). The copy read is shown (or the
    // record dropped) only while the write's owner is there.
    template <class Record>
    QCoro::Task<Found> readFirst(Reading<Record> how);
    // The press goes on: nothing was in doubt, or the record is there without the earlier write.
    static bool goesOn(Found found) { return found == Found::NoDoubt || found == Found::NotDone; }
    // A create has nothing to read back: when its key is in doubt, the user is asked first
    // (WriteDoubt::maySend). True when it may go.
    QCoro::Task<bool> askFirst();
    // How the step names the write when its page is left, once the read back found the record
    // named otherwise.
    void setTold(WriteStep::Told told) { m_write.told = std::move(told); }

    // Sends the write through its WriteStep and tells its outcome by kind.
    template <class T>
    QCoro::Task<WriteResult<T>> run(QCoro::Task<T> write);
    QCoro::Task<WriteOutcome> run(QCoro::Task<void> write);
    // The write no longer counts as on its way (what follows its outcome is only a read).
    void end() { m_step.reset(); }

    // Reads a record back: Done or NotDone by `isDone`, Gone (Done for a deletion) when the server
    // no longer holds it, NotRead when the read failed; `failure` (when given) takes the words of
    // that failure.
    template <class Record>
    static QCoro::Task<Found> readBack(Reading<Record> how,
                                       std::shared_ptr<QString> failure = nullptr);

    // The words of a read that failed after a write whose outcome is unknown: `words`, then
    // "Your earlier <earlier> may have been stored: it is checked before anything is sent."
    static QString notReadText(const QString& words, const QString& earlier);

private:
    void tell(const Notice& look, const QString& message) const;
    void tellFound(Found found, const QString& failure) const;
    void tellOutcome(const WriteOutcome& outcome) const;

    // A copy of the place's record of doubt (copies share it): it outlives the place.
    std::optional<WriteDoubt> m_doubt;
    WriteStep::Write m_write;
    Tells m_tells;
    QPointer<const QObject> m_owner;
    std::optional<WriteStep> m_step;
};

template <class Record>
QCoro::Task<ReadBackStep::Found> ReadBackStep::readBack(Reading<Record> how,
                                                        std::shared_ptr<QString> failure) {
    std::optional<Record> fresh;
    bool gone = false;
    try {
        fresh = co_await how.read();
    } catch (const RecordGone&) {
        gone = true;
    } catch (const std::exception& e) {
        qDebug("a record not read back: %s", e.what());
        if (failure && how.why) *failure = how.why(e);
    }
    if (gone) {
        if (how.drop) how.drop();
        co_return how.goneIsDone ? Found::Done : Found::Gone;
    }
    // Nothing known: nothing is sent, and the next press reads again.
    if (!fresh) co_return Found::NotRead;
    if (how.show) how.show(*fresh);
    const bool done = how.isDone && how.isDone(*fresh);
    co_return done ? Found::Done : Found::NotDone;
}

template <class Record>
QCoro::Task<ReadBackStep::Found> ReadBackStep::readFirst(Reading<Record> how) {
    if (!m_write.doubt || !m_write.doubt->holds(m_write.doubtKey)) co_return Found::NoDoubt;
    const QPointer<const QObject> owner = m_owner;
    // What the read found goes into the place only while the place is there.
    if (m_write.owner && how.show)
        how.show = [owner, show = how.show](const Record& record) {
            if (owner) show(record);
        };
    if (m_write.owner && how.drop)
        how.drop = [owner, drop = how.drop] {
            if (owner) drop();
        };
    const auto failure = std::make_shared<QString>();
    // Named, not temporaries inside the co_await: the compiler we build with destroys such
    // temporaries twice.
    const std::function<QCoro::Task<Found>()> read = [how, failure] {
        return readBack(how, failure);
    };
    const QString key = m_write.doubtKey;
    const Found found = co_await m_write.doubt->check(key, read);
    if (owner) tellFound(found, *failure);
    co_return found;
}

template <class T>
QCoro::Task<WriteResult<T>> ReadBackStep::run(QCoro::Task<T> write) {
    m_step.emplace(m_write);
    const QPointer<const QObject> owner = m_owner;
    WriteResult<T> written = co_await m_step->run(std::move(write));
    if (owner) tellOutcome(written.outcome);
    co_return written;
}
