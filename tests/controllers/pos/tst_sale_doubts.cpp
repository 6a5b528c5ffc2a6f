#include "controllers/pos/sale_doubts.h"

#include "support/test_main.h"

#include <QTest>

namespace tst_sale_doubts {

using Why = SaleDoubts::Why;

CartItem line(const QString& id, int quantity, double unitPrice) {
    CartItem item;
    item.product.id = id;
    item.product.unitPrice = unitPrice;
    item.quantity = quantity;
    return item;
}

const QList<CartItem> kSent{line(QStringLiteral("1"), 2, 450.0),
                            line(QStringLiteral("3"), 1, 99.5)};

class TestSaleDoubts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A cart whose sale may have been recorded stays in doubt until the cart is gone, whatever its
    // lines become (the till asks before charging it); another cart is not in doubt.
    void aCartStaysInDoubtUntilItIsGone() {
        for (const bool toldNow : {true, false}) {
            SaleDoubts doubts;
            doubts.sending(7, SaleDoubts::cartLines(kSent));
            doubts.sentInDoubt(Why::ConnectionDropped, toldNow);
            QCOMPARE(doubts.untold(7), !toldNow);
            QVERIFY(!doubts.beforeCharging(8));
            QCOMPARE(doubts.beforeCharging(7), std::optional<Why>(Why::ConnectionDropped));
            QCOMPARE(doubts.beforeCharging(7), std::optional<Why>(Why::ConnectionDropped));
            doubts.forget(7);
            QVERIFY(!doubts.beforeCharging(7));
        }
    }

    // A record is told when its cart shows, and told again after the cart was parked and comes
    // back; one whose telling a session end cut short waits for the next session. Its lines stay
    // with it all along.
    void recordsFollowTheirCart() {
        SaleDoubts doubts;
        const QByteArray lines = SaleDoubts::cartLines(kSent);
        doubts.sending(3, lines);
        doubts.sentInDoubt(Why::SessionEnded, false);
        QVERIFY(doubts.untold(3));

        QCOMPARE(doubts.beginTelling(3), Why::SessionEnded);
        QVERIFY(doubts.telling());
        QVERIFY(!doubts.untold(3));
        doubts.abandonTelling();  // the session ended before the message showed
        QVERIFY(!doubts.telling());
        QVERIFY(doubts.untold(3));
        QVERIFY(!doubts.endTelling());

        doubts.beginTelling(3);
        QCOMPARE(doubts.endTelling(), std::optional<Why>(Why::SessionEnded));
        QVERIFY(!doubts.untold(3));
        doubts.parked(3);
        QVERIFY(doubts.untold(3));
        QCOMPARE(doubts.beforeCharging(3), std::optional<Why>(Why::SessionEnded));

        doubts.forget(3);  // sold, emptied or cancelled
        QVERIFY(!doubts.untold(3));
        QVERIFY(!doubts.beforeCharging(3));
    }

    // Another company's sign-in drops every record, and the sale that was on its way.
    void clearDropsEverything() {
        SaleDoubts doubts;
        doubts.sending(1, SaleDoubts::cartLines(kSent));
        doubts.sentInDoubt(Why::ConnectionDropped, false);
        doubts.sending(2, SaleDoubts::cartLines(kSent));
        doubts.sentInDoubt(Why::ConnectionDropped, true);
        doubts.beginTelling(1);
        doubts.clear();
        QVERIFY(!doubts.telling());
        QVERIFY(!doubts.untold(1));
        QVERIFY(!doubts.beforeCharging(2));
        QCOMPARE(doubts.sendingOrigin(), quint64(0));
    }
};

}  // namespace tst_sale_doubts

OVRA_TEST_APPLESS_MAIN(tst_sale_doubts::TestSaleDoubts)
#include "tst_sale_doubts.moc"
