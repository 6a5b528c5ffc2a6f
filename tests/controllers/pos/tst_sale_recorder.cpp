#include "controllers/pos/sale_recorder.h"

#include "controllers/pos/pos_test_fixture.h"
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
    // only while that is still the till's cart when the answer comes: a till that moved on to
    // another cart, or emptied it, meanwhile sends nothing and says why.
    void theAnswerHoldsOnlyForTheCartAskedAbout_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("sent");
        QTest::newRow("the same cart") << QString() << true;
        QTest::newRow("another cart") << u"another cart"_s << false;
        QTest::newRow("the cart emptied") << u"emptied"_s << false;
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
        telling.inDoubt(till.origin, {}, true);
        SaleRecorder recorder(&till, till, doubt, telling);

        auto recording = recorder.record();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QVERIFY(till.processing);
        if (meanwhile == u"another cart"_s) till.origin = 8;
        if (meanwhile == u"emptied"_s) till.cart.clear();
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
};

}  // namespace tst_sale_recorder

OVRA_TEST_MAIN(tst_sale_recorder::TestSaleRecorder)
#include "tst_sale_recorder.moc"
