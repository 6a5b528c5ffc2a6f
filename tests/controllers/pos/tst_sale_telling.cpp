#include "controllers/pos/sale_telling.h"

#include "support/test_main.h"

#include <QDateTime>
#include <QTest>

namespace tst_sale_telling {

using Why = SaleTelling::Why;

class TestSaleTelling : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A record is told when its cart shows, and told again after the cart was parked and comes
    // back; one whose telling a session end cut short waits for the next session. What it says
    // stays with it all along, until the cart is gone.
    void recordsFollowTheirCart() {
        SaleTelling telling;
        Product mop;
        mop.id = QStringLiteral("60");
        mop.itemName = QStringLiteral("Mop and Bucket Set");
        mop.unitPrice = 14500;
        const QDateTime sentAt(QDate(2026, 3, 9), QTime(10, 42));
        telling.inDoubt(
            3, {Why::AnswerLost, {sentAt, {CartItem{mop, 1}}, QStringLiteral("cash"), 14500}},
            false);
        QVERIFY(telling.untold(3));
        QVERIFY(!telling.knows(4));

        telling.beginTelling(3);
        QVERIFY(telling.telling());
        QVERIFY(!telling.untold(3));
        telling.abandonTelling();  // the session ended before the message showed
        QVERIFY(!telling.telling());
        QVERIFY(telling.untold(3));
        QVERIFY(!telling.endTelling());

        telling.beginTelling(3);
        const std::optional<SaleTelling::Record> told = telling.endTelling();
        QVERIFY(told);
        QCOMPARE(told->why, Why::AnswerLost);
        QCOMPARE(told->sent.time, sentAt);
        QCOMPARE(told->sent.lines.size(), 1);
        QCOMPARE(told->sent.lines.first().product.itemName, mop.itemName);
        QCOMPARE(told->sent.total, 14500.0);
        QCOMPARE(telling.record(3)->sent.time, sentAt);  // told or not, it says the same
        QVERIFY(!telling.record(4));
        QVERIFY(!telling.untold(3));
        QVERIFY(telling.knows(3));
        telling.parked(3);
        QVERIFY(telling.untold(3));
        telling.parked(4);  // nothing to tell of a cart never in doubt
        QVERIFY(!telling.untold(4));

        telling.forget(3);  // sold, emptied, cancelled, or charged again on the cashier's word
        QVERIFY(!telling.untold(3));
        QVERIFY(!telling.knows(3));
        QVERIFY(!telling.record(3));
    }

    // Another company's sign-in drops every record, and a telling under way.
    void clearDropsEverything() {
        SaleTelling telling;
        telling.inDoubt(1, {Why::AnswerLost}, false);
        telling.inDoubt(2, {Why::SessionEnded}, true);
        telling.beginTelling(1);
        telling.clear();
        QVERIFY(!telling.telling());
        QVERIFY(!telling.untold(1));
        QVERIFY(!telling.knows(2));
    }
};

}  // namespace tst_sale_telling

OVRA_TEST_APPLESS_MAIN(tst_sale_telling::TestSaleTelling)
#include "tst_sale_telling.moc"
