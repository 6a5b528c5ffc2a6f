#include "controllers/pos/sale_recorder.h"

#include "controllers/pos/pos_test_fixture.h"
#include "models/held_sale.h"
#include "platform/widgets/dialog_host.h"
#include "support/app_client.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_sale_recorder {

using namespace Qt::Literals::StringLiterals;

namespace {

// A till as the recorder sees it: a cart, where it came from and the method, and what it is told.
class Till : public QObject, public SaleRecorder::Till {
public:
    QList<CartItem> cart;
    quint64 origin = 7;
    bool processing = false;
    QString error;
    int recorded = 0;

    const QList<CartItem>& cartItems() const override { return cart; }
    quint64 cartOrigin() const override { return origin; }
    QString paymentMethod() const override { return u"cash"_s; }
    bool isProcessing() const override { return processing; }
    void setProcessing(bool on) override { processing = on; }
    void setError(const QString& text) override { error = text; }
    void saleRecorded(quint64, const PosReceipt&) override {
        ++recorded;
        processing = false;
    }
    QCoro::Task<bool> readStockAgain() override { co_return true; }
};

}  // namespace

class TestSaleRecorder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { DialogHost::closeAll(); }

    // A cart that may have been sold already is asked about first, and the cart
    // stays the question's while it shows. "Charge again" sends the cart it was asked about,
    // only while that is still the till's cart, as the question named it, when the answer comes:
    // a till that moved on to another cart, or emptied or changed it, meanwhile sends nothing and
    // says why.
    void theAnswerHoldsOnlyForTheCartAskedAbout_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("sent");
        QTest::newRow("the same cart") << QString() << true;
        QTest::newRow("another cart") << u"another cart"_s << false;
        QTest::newRow("the cart emptied") << u"emptied"_s << false;
        QTest::newRow("a quantity changed") << u"quantity"_s << false;
    }
    void theAnswerHoldsOnlyForTheCartAskedAbout() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, sent);
        PosFixture f;
        QVERIFY(f.loaded);
        QVERIFY(f.env.showActive(1280, 800));  // the question is answered as a person does
        Till till;
        till.cart = {CartItem{f.productById(u"1"_s), 2}};
        WriteDoubt doubt;
        SaleTelling telling;
        doubt.settle(WriteOutcome::unknown(), SaleRecorder::doubtKey(till.origin));
        telling.inDoubt(till.origin,
                        {SaleTelling::Why::AnswerLost, {{}, till.cart, u"cash"_s, 600}}, true);
        SaleRecorder recorder(&till, till, doubt, telling);

        auto recording = recorder.record();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QVERIFY(till.processing);
        if (meanwhile == u"another cart"_s) till.origin = 8;
        if (meanwhile == u"emptied"_s) till.cart.clear();
        if (meanwhile == u"quantity"_s) till.cart.first().quantity = 3;
        QVERIFY(AppClient::clickInDialog(u"confirmDialogConfirm"_s));  // "Charge again"
        const WriteOutcome outcome = awaitTask(std::move(recording));

        QCOMPARE(outcome.isStored(), sent);
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), sent ? 1 : 0);
        QCOMPARE(till.recorded, sent ? 1 : 0);
        QCOMPARE(till.error, sent ? QString() : SaleRecorder::kSaleNotSentAgain);
        QVERIFY(!till.processing);
        // The cart asked about stays in doubt unless it was charged on the cashier's word.
        QCOMPARE(doubt.holds(SaleRecorder::doubtKey(7)), !sent);
    }

    // The question names the sale that was sent (its total in the till's money, its lines, the
    // time it left) and what "Charge again" records now. Amounts are whole naira without groups,
    // never cut; a long sale names its first lines and how many more it holds.
    void theQuestionNamesBothSales_data() {
        QTest::addColumn<QList<CartItem>>("sent");
        QTest::addColumn<QList<CartItem>>("now");
        QTest::addColumn<QString>("message");
        const auto line = [](const QString& id, const QString& name, double price, int quantity) {
            Product p;
            p.id = id;
            p.itemName = name;
            p.unitPrice = price;
            return CartItem{p, quantity};
        };
        const CartItem mop = line(u"60"_s, u"Mop and Bucket Set"_s, 14500, 1);
        const CartItem ariel = line(u"59"_s, u"Ariel Detergent 900g"_s, 3300, 1);
        const QString tail =
            u"Check the sales history before charging again.\n\"Charge again\" "
            "records this cart as a new sale: "_s;
        QTest::newRow("the first line removed, another added")
            << QList<CartItem>{mop} << QList<CartItem>{ariel}
            << u"A sale of ₦14500 (Mop and Bucket Set × 1) was sent at 10:42 and no answer came "
               "back, so it may already be recorded. "_s +
                   tail + u"₦3300 (Ariel Detergent 900g × 1)."_s;
        QTest::newRow("the first line kept, another added")
            << QList<CartItem>{mop} << QList<CartItem>{mop, ariel}
            << u"A sale of ₦14500 (Mop and Bucket Set × 1) was sent at 10:42 and no answer came "
               "back, so it may already be recorded. "_s +
                   tail + u"₦17800 (Mop and Bucket Set × 1, Ariel Detergent 900g × 1)."_s;
        // Four lines are named whole; five name the first three and the count of the rest.
        const QList<CartItem> four{line(u"1"_s, u"A"_s, 1, 1), line(u"2"_s, u"B"_s, 2, 2),
                                   line(u"3"_s, u"C"_s, 3, 3), line(u"4"_s, u"D"_s, 149.5, 1)};
        QList<CartItem> five = four;
        five.append(line(u"5"_s, u"E"_s, 1234567, 2));
        QTest::newRow("four lines and five, a half and a large amount")
            << four << five
            << u"A sale of ₦164 (A × 1, B × 2, C × 3, D × 1) was sent at 10:42 and no answer came "
               "back, so it may already be recorded. "_s +
                   tail + u"₦2469298 (A × 1, B × 2, C × 3 and 2 more)."_s;
    }
    void theQuestionNamesBothSales() {
        QFETCH(QList<CartItem>, sent);
        QFETCH(QList<CartItem>, now);
        QFETCH(QString, message);
        const PosReceipt earlier{QDateTime(QDate(2026, 3, 9), QTime(10, 42, 59)), sent, u"cash"_s,
                                 HeldSale::totalOf(sent)};
        const WriteDoubt::Question asked = SaleRecorder::saleQuestion(
            SaleTelling::Record{SaleTelling::Why::AnswerLost, earlier}, now);
        QCOMPARE(asked.title, u"This sale may have been recorded"_s);
        QCOMPARE(asked.message, message);
        QCOMPARE(asked.sendAnyway, u"Charge again"_s);
    }
};

}  // namespace tst_sale_recorder

OVRA_TEST_MAIN(tst_sale_recorder::TestSaleRecorder)
#include "tst_sale_recorder.moc"
