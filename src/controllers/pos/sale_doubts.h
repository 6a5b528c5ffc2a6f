#pragma once

#include "models/cart_item.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <optional>
#include <utility>

// The till's records of the carts that may have been sold without their cashier knowing: a sale
// sent whose answer was lost, cut short or pointed elsewhere, or whose session ended before its
// answer. A cart is known by its origin (see PosController), and each record keeps the lines the
// sale sent.
//
// A record is untold until the cart shows on the till and its cashier is told; it is told once
// shown (a told cart that is parked is untold again, and told again when resumed). Charging a
// cart with a record is asked first, whatever lines it holds now; the record ends only when the
// cashier answers, or the cart is gone (sold, cleared, a new sale).
class SaleDoubts {
public:
    enum class Why { ConnectionDropped, SessionEnded };

    // The sale of `origin`'s `lines` is on its way (its lines as cartLines() gives them).
    void sending(quint64 origin, QByteArray lines);
    // The cart of the sale last sent.
    quint64 sendingOrigin() const { return m_sending.first; }
    // The sale last sent may have been recorded; `toldNow`: its cashier is told now.
    void sentInDoubt(Why why, bool toldNow);
    // The cart is gone (sold, emptied, its held copy cancelled): nothing of it is in doubt.
    void forget(quint64 origin);
    // Another company signed in: nothing of the last one's carts is told.
    void clear();

    // A record of `origin` waits to be told.
    bool untold(quint64 origin) const { return m_untold.contains(origin); }
    // The cart `origin` is parked: a told record is told again when the cart comes back.
    void parked(quint64 origin);

    bool telling() const { return m_telling.has_value(); }
    // Starts telling `origin`'s untold record (there must be one); one at a time.
    Why beginTelling(quint64 origin);
    // The record being told, told now: none when telling was given up meanwhile.
    std::optional<Why> endTelling();
    // The session ended while a record was being told: it waits for the next one.
    void abandonTelling();

    // Before `origin` is charged: why it may have been sold already, when it has a record. A
    // change of the cart since (a line added, a quantity) does not end the record: the earlier
    // sale may still have been recorded, and charging the cart now would charge its lines twice.
    std::optional<Why> beforeCharging(quint64 origin) const;

    // What a record keeps of a cart: each line's product, quantity and unit price.
    static QByteArray cartLines(const QList<CartItem>& lines);

private:
    struct Record {
        Why why;
        QByteArray lines;
    };
    QHash<quint64, Record> m_untold;
    QHash<quint64, Record> m_told;
    std::optional<std::pair<quint64, Record>> m_telling;
    std::pair<quint64, QByteArray> m_sending{0, {}};
};
