#pragma once

#include "controllers/pos/pos_receipt.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

// What the till tells of the carts whose sale may have been recorded without their cashier
// knowing. Whether a cart is in doubt at all is the till's WriteDoubt's (keyed by the cart's
// origin, see PosController): this keeps only what the till says of each such cart and when.
//
// A record is untold until the cart shows on the till and its cashier is told; it is told once
// shown (a told cart that is parked is untold again, and told again when resumed). A record ends
// with its doubt: the cashier's answer, or the cart gone (sold, cleared, a new sale).
class SaleTelling {
public:
    // Why the sale may have been recorded.
    enum class Why {
        // Sent, and its answer lost, cut short, pointed elsewhere, or come with a success status
        // and a body that is not the answer.
        AnswerLost,
        SessionEnded,  // its session ended before its answer
    };
    struct Record {
        Why why = Why::AnswerLost;
        // The sale as it was sent: its lines, total and payment method, and the moment it left.
        // The cart may change afterwards; what may have been recorded does not.
        PosReceipt sent = {};
    };

    // The sale of the cart `origin` may have been recorded; `toldNow`: its cashier is told now.
    void inDoubt(quint64 origin, Record record, bool toldNow);
    // Nothing of the cart `origin` is in doubt any more.
    void forget(quint64 origin);
    // Another company signed in: nothing of the last one's carts is told.
    void clear();

    // The cart `origin` has a record, told or not.
    bool knows(quint64 origin) const { return m_records.contains(origin); }
    std::optional<Record> record(quint64 origin) const;
    // A record of `origin` waits to be told.
    bool untold(quint64 origin) const { return m_untold.contains(origin); }
    // The cart `origin` is parked: a told record is told again when the cart comes back.
    void parked(quint64 origin);

    bool telling() const { return m_telling.has_value(); }
    // Starts telling `origin`'s untold record (there must be one); one at a time.
    void beginTelling(quint64 origin);
    // The record being told, told now: none when telling was given up meanwhile.
    std::optional<Record> endTelling();
    // The session ended while a record was being told: it waits for the next one.
    void abandonTelling();

private:
    QHash<quint64, Record> m_records;
    QSet<quint64> m_untold;
    std::optional<std::pair<quint64, Record>> m_telling;
};
