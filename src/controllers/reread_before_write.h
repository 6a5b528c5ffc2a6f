#pragma once

#include "repo/record_gone.h"

#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// Before a form overwrites a figure that others change too (a product's stock, an invoice's
// amount paid), it reads the record again, and what the read finds decides what happens:
// - the figure the form started from: the form's figure is sent;
// - exactly what the user's own earlier save sent, when that save's outcome was not learnt (its
//   answer was lost) or the list could not show it: that save was stored; nothing is sent, and
//   the form says so (unless the form already started from that figure and holds a further
//   change: that change is sent);
// - the figure from before that earlier save: it was not stored, and the form's figure is sent;
// - any other figure: someone else's change; nothing is sent, and the form starts again from it;
// - no record at all: it was deleted; nothing is sent.
// Whatever the read finds goes into the list the form was opened from (a deleted record leaves
// it), so that the list, shown again, agrees with the form.
class RereadBeforeWrite {
public:
    enum class Finding { Unchanged, OwnChangeStored, ChangedElsewhere, Gone };

    // The figure a form is about to write: which record (for example "stock/12"), the figure
    // the form started from, the figure it would send, and how close two figures must be to
    // count as the same.
    struct Figure {
        QString record;
        double start = 0;
        double wanted = 0;
        double tolerance = 0;
    };

    // How to read the record again and where it is listed.
    template <class Record>
    struct Read {
        std::function<QCoro::Task<Record>()> read;  // throws RecordGone when it is gone
        std::function<double(const Record&)> figureOf;
        std::function<void(const Record&)> showInList;
        std::function<void()> dropFromList;
    };

    template <class Record>
    struct Result {
        Finding finding = Finding::Unchanged;
        std::optional<Record> fresh;  // none when gone
        double now = 0;               // the figure read
        // The figure the user's own earlier save sent, when the read found it stored: the base
        // of any change the user made on the form since.
        std::optional<double> ownSent;
        // The figure from before the user's own earlier save whose outcome was not learnt, when
        // the read found neither it nor what that save sent: someone else changed the figure,
        // and whether that save was stored before stays unknown.
        std::optional<double> ownUnknownFrom;
    };

    // Remembers that a save of `record` from `before` to `sent` left without its outcome being
    // shown in the list (its answer was lost, or the list was not read again): the next read of
    // that record tells whether it was stored.
    static void rememberSent(const QString& record, double before, double sent);
    // The user sees `figure` for `record` (a form opened from the list): a remembered save that
    // it already shows needs no telling.
    static void seen(const QString& record, double figure);
    static void forget(const QString& record);
    // Whether a save of `record` whose outcome was not learnt is remembered: the next read tells.
    static bool awaitsOutcome(const QString& record);

    // What a read of `figure.record` that found `now` means, remembered saves included.
    static Finding judge(const Figure& figure, double now, std::optional<double>* ownSent = nullptr,
                         std::optional<double>* ownUnknownFrom = nullptr);

    // Reads the record again, puts what it read in its list and says what it found. Failures of
    // the read other than RecordGone are passed on: then nothing is known and nothing is sent.
    template <class Record>
    static QCoro::Task<Result<Record>> check(Figure figure, Read<Record> how) {
        Result<Record> result;
        bool gone = false;
        try {
            result.fresh = co_await how.read();
        } catch (const RecordGone&) {
            gone = true;
        }
        if (gone) {
            forget(figure.record);
            if (how.dropFromList) how.dropFromList();
            result.finding = Finding::Gone;
            co_return result;
        }
        if (how.showInList) how.showInList(*result.fresh);
        result.now = how.figureOf(*result.fresh);
        result.finding = judge(figure, result.now, &result.ownSent, &result.ownUnknownFrom);
        co_return result;
    }

    // The words of a finding, the same on every form. `change` names the user's save ("stock
    // update", "payment"), `figureName` the figure ("the stock", "already paid"), `thing` the
    // record ("product", "invoice").
    // "Your stock update was stored: the stock is now 28. Nothing was sent again."
    static QString ownChangeText(const QString& change, const QString& figureName,
                                 const QString& figure);
    // "Whether your stock update was stored before that is not known. Nothing was sent again."
    static QString ownChangeUnknownText(const QString& change);
    // "This product no longer exists: it was deleted meanwhile. Nothing was sent."
    static QString goneText(const QString& thing);
    // After a read that failed, before anything is sent: "Your earlier stock update may have been
    // stored: it is checked before anything is sent."
    static QString earlierUncheckedText(const QString& change);
};
