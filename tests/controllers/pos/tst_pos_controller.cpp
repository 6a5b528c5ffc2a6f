#include "controllers/pos/pos_controller.h"
#include "controllers/pos/pos_test_fixture.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/snackbar.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/lasting_message.h"
#include "support/reply_counter.h"
#include "support/server_answers.h"
#include "support/test_main.h"
#include "views/pos/widget/payment_success_dialog.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <atomic>
#include <memory>

namespace tst_pos_controller {

using namespace Qt::Literals::StringLiterals;

namespace {
QStringList names(const QList<Product>& products) {
    QStringList out;
    for (const Product& p : products) out << p.itemName;
    return out;
}

using ServerAnswers::raw;

// Runs the cart operations of a compact script: "add:1" adds product 1, "set:1=5" sets its
// quantity, "remove:1" removes it, "clear" empties the cart; "hold" holds it, "new" starts a new
// sale, "resume" and "cancel" continue or cancel the newest held sale.
void runScript(PosFixture& f, const QString& script) {
    for (const QString& step : script.split(u',', Qt::SkipEmptyParts)) {
        const QString op = step.section(u':', 0, 0);
        const QString arg = step.section(u':', 1);
        if (op == u"add"_s)
            f.pos->addToCart(f.productById(arg));
        else if (op == u"set"_s)
            f.pos->updateQuantity(arg.section(u'=', 0, 0), arg.section(u'=', 1).toInt());
        else if (op == u"remove"_s)
            f.pos->removeFromCart(arg);
        else if (op == u"clear"_s)
            f.pos->clearCart();
        else if (op == u"hold"_s)
            f.pos->holdCurrentSale();
        else if (op == u"new"_s)
            f.pos->startNewSale();
        else if (op == u"resume"_s)
            f.pos->continueHeldSale(f.pos->heldSales().constLast());
        else if (op == u"cancel"_s)
            f.pos->cancelHeldSale(f.pos->heldSales().constLast().id);
        else
            qFatal("unknown step %s", qPrintable(step));
    }
}
}  // namespace

class TestPosController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { DialogHost::closeAll(); }

    // ---- catalogue filter --------------------------------------------------------------------

    void filtersByCategoryAndQuery_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("label");
        const QStringList all{"Coca-Cola 50cl", "Fanta Orange", "Rice 10kg", "Cola Nut", "Sugar"};
        QTest::newRow("everything") << ""
                                    << "" << all << "All Categories";
        QTest::newRow("category by name, case and blanks ignored")
            << "10"
            << "" << QStringList{"Coca-Cola 50cl", "Fanta Orange"} << "Beverages";
        QTest::newRow("inactive category still filters")
            << "12"
            << "" << QStringList{"Cola Nut"} << "Snacks";
        QTest::newRow("unknown category filters nothing") << "99"
                                                          << "" << all << "All Categories";
        QTest::newRow("query in names")
            << ""
            << "cola" << QStringList{"Coca-Cola 50cl", "Cola Nut"} << "All Categories";
        QTest::newRow("query ignores case")
            << ""
            << "COLA" << QStringList{"Coca-Cola 50cl", "Cola Nut"} << "All Categories";
        QTest::newRow("query is not trimmed") << ""
                                              << "nut " << QStringList{} << "All Categories";
        QTest::newRow("query in category")
            << ""
            << "groc" << QStringList{"Rice 10kg", "Sugar"} << "All Categories";
        QTest::newRow("query in barcode") << ""
                                          << "abc-1" << QStringList{"Cola Nut"} << "All Categories";
        QTest::newRow("category and query together")
            << "11"
            << "rice" << QStringList{"Rice 10kg"} << "Groceries";
    }
    void filtersByCategoryAndQuery() {
        QFETCH(QString, category);
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QFETCH(QString, label);
        PosFixture f;
        QVERIFY(f.loaded);
        f.pos->selectCategory(category.isEmpty() ? std::nullopt : std::optional<QString>(category));
        f.pos->searchProducts(query);
        QCOMPARE(names(f.pos->filteredProducts()), expected);
        QCOMPARE(f.pos->selectedCategoryLabel(), label);
        // The menu offers only the active categories.
        QCOMPARE(f.pos->activeCategories().size(), 2);
    }

    // ---- search-and-scan field ---------------------------------------------------------------

    void scannedCodeAfterIdleTime_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("cart");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("barcode; first of two products with it")
            << "5449000000996" << QStringList{"1x1"} << "Added"
            << "Coca-Cola 50cl added to cart";
        QTest::newRow("blanks and letter case ignored")
            << "  abc-123 " << QStringList{"4x1"} << "Added"
            << "Cola Nut added to cart";
        QTest::newRow("neither a barcode nor part of a name")
            << "Ricotta" << QStringList{} << "Not found"
            << "No product with barcode \"Ricotta\"";
    }
    void scannedCodeAfterIdleTime() {
        QFETCH(QString, typed);
        QFETCH(QStringList, cart);
        QFETCH(QString, title);
        QFETCH(QString, message);
        PosFixture f;
        QVERIFY(f.loaded);
        f.pos->selectCategory(u"11"_s);
        QSignalSpy cleared(f.pos, &PosController::searchFieldCleared);

        // Started before the change, so that the idle time lies inside it however slowly this
        // machine runs.
        QElapsedTimer sinceTyped;
        sinceTyped.start();
        f.pos->onSearchChanged(typed);
        // While the text is fresh it only filters the grid.
        QCOMPARE(f.pos->searchQuery(), typed);
        QVERIFY(f.pos->cartItems().isEmpty());

        QVERIFY(waitUntil([&] { return cleared.count() == 1; }));
        // Not before the idle time (timers may fire a little early, never much).
        QVERIFY(sinceTyped.elapsed() >= PosController::kScanIdleMs * 9 / 10);
        QCOMPARE(f.cartLines(), cart);
        QCOMPARE(Snackbar::latestTitle(), title);
        QCOMPARE(Snackbar::latestMessage(), message);
        // The field is emptied and the grid shows the chosen category again.
        QCOMPARE(f.pos->searchText(), QString());
        QCOMPARE(f.pos->searchQuery(), QString());
        QCOMPARE(names(f.pos->filteredProducts()), (QStringList{"Rice 10kg", "Sugar"}));
    }

    // A cashier who types part of a name and pauses keeps the search: the field's hint offers a
    // search by name. So does the start of a barcode (a scan the machine took in slowly goes on).
    // Enter still takes the text as a code.
    void aPauseInANameKeepsTheSearch_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("start of a name") << "Ric" << QStringList{"Rice 10kg"};
        QTest::newRow("inside a name, any case") << "CE 10" << QStringList{"Rice 10kg"};
        QTest::newRow("two products") << "cola" << QStringList{"Coca-Cola 50cl", "Cola Nut"};
        QTest::newRow("start of a barcode")
            << "5449000" << QStringList{"Coca-Cola 50cl", "Fanta Orange", "Sugar"};
        QTest::newRow("start of a barcode, any case") << "abc-" << QStringList{"Cola Nut"};
    }
    void aPauseInANameKeepsTheSearch() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        PosFixture f;
        QVERIFY(f.loaded);
        QSignalSpy cleared(f.pos, &PosController::searchFieldCleared);
        QSignalSpy scanTimer(f.pos->findChild<QTimer*>(u"posScanTimer"_s), &QTimer::timeout);
        f.pos->onSearchChanged(typed);
        QVERIFY(scanTimer.wait(15000));
        QCOMPARE(cleared.count(), 0);
        QVERIFY(f.pos->cartItems().isEmpty());
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(f.pos->searchText(), typed);
        QCOMPARE(names(f.pos->filteredProducts()), shown);

        f.pos->onSearchSubmitted(typed);
        QCOMPARE(cleared.count(), 1);
        QCOMPARE(Snackbar::latestTitle(), u"Not found"_s);
    }

    void typingKeepsPostponingTheScan() {
        PosFixture f;
        QVERIFY(f.loaded);
        QSignalSpy cleared(f.pos, &PosController::searchFieldCleared);
        f.pos->onSearchChanged(u"5449"_s);
        // Time passes without events, so the first wait cannot end before the next change,
        // however slowly this machine runs.
        QTest::qSleep(PosController::kScanIdleMs * 2 / 3);
        QElapsedTimer sinceLastChange;
        sinceLastChange.start();
        f.pos->onSearchChanged(u"5449000011527"_s);
        QCOMPARE(names(f.pos->filteredProducts()), QStringList{"Fanta Orange"});
        QVERIFY(waitUntil([&] { return cleared.count() == 1; }));
        // One scan, of the whole code, a full idle time after the last change.
        QVERIFY(sinceLastChange.elapsed() >= PosController::kScanIdleMs * 9 / 10);
        QCOMPARE(f.cartLines(), QStringList{"2x1"});
    }

    void blankTextIsNeverAScan() {
        PosFixture f;
        QVERIFY(f.loaded);
        QSignalSpy cleared(f.pos, &PosController::searchFieldCleared);
        QSignalSpy scanTimer(f.pos->findChild<QTimer*>(u"posScanTimer"_s), &QTimer::timeout);
        f.pos->onSearchChanged(u"   "_s);
        QVERIFY(scanTimer.wait(15000));
        QCOMPARE(cleared.count(), 0);
        QVERIFY(!Snackbar::isShowing());
        f.pos->onSearchSubmitted(u"  "_s);
        QCOMPARE(cleared.count(), 0);
    }

    void enterScansAtOnceAndTheTimerFindsNothingLater() {
        PosFixture f;
        QVERIFY(f.loaded);
        QSignalSpy cleared(f.pos, &PosController::searchFieldCleared);
        QSignalSpy scanTimer(f.pos->findChild<QTimer*>(u"posScanTimer"_s), &QTimer::timeout);
        f.pos->onSearchChanged(u"5449000011527"_s);
        f.pos->onSearchSubmitted(u"5449000011527"_s);
        QCOMPARE(f.cartLines(), QStringList{"2x1"});
        QVERIFY(scanTimer.wait(15000));
        QCOMPARE(f.cartLines(), QStringList{"2x1"});
        QCOMPARE(cleared.count(), 1);
    }

    // Quick scans queue their messages: each shows in turn, none replaces another.
    void scanningAgainRaisesTheQuantity() {
        PosFixture f;
        QVERIFY(f.loaded);
        const QStringList expected{"Fanta Orange added to cart",
                                   "Fanta Orange \u2014 quantity increased to 2",
                                   "Fanta Orange \u2014 quantity increased to 3"};
        for (int i = 0; i < 3; ++i) f.pos->onSearchSubmitted(u"5449000011527"_s);
        QCOMPARE(f.cartLines(), QStringList{"2x3"});
        QCOMPARE(Snackbar::currentMessage(), expected.at(0));
        QCOMPARE(Snackbar::queuedCount(), 2);
        // Each "Added" stays a second, then the next one shows.
        QVERIFY(waitUntil([&] { return Snackbar::currentMessage() == expected.at(1); }));
        QCOMPARE(Snackbar::queuedCount(), 1);
        Snackbar::closeCurrent();
        QCOMPARE(Snackbar::currentMessage(), expected.at(2));
        QCOMPARE(Snackbar::queuedCount(), 0);
    }

    // ---- cart --------------------------------------------------------------------------------

    void cartQuantitiesAndTotals_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("total");
        QTest::newRow("one line per product, in order of first adding")
            << "add:2,add:3,add:2" << QStringList{"2x2", "3x1"} << 3 << 160.5;
        QTest::newRow("setting a quantity") << "add:2,set:2=5" << QStringList{"2x5"} << 5 << 375.0;
        QTest::newRow("zero removes the line")
            << "add:2,add:3,set:2=0" << QStringList{"3x1"} << 1 << 10.5;
        QTest::newRow("below zero removes the line")
            << "add:2,set:2=-3" << QStringList{} << 0 << 0.0;
        QTest::newRow("a product not in the cart is ignored")
            << "add:2,set:9=4" << QStringList{"2x1"} << 1 << 75.0;
        QTest::newRow("remove") << "add:2,add:3,remove:2" << QStringList{"3x1"} << 1 << 10.5;
        QTest::newRow("out of stock can be sold")
            << "add:4,add:4" << QStringList{"4x2"} << 2 << 299.0;
        QTest::newRow("clear") << "add:2,add:3,clear" << QStringList{} << 0 << 0.0;
    }
    void cartQuantitiesAndTotals() {
        QFETCH(QString, script);
        QFETCH(QStringList, lines);
        QFETCH(int, units);
        QFETCH(double, total);
        PosFixture f;
        QVERIFY(f.loaded);
        runScript(f, script);
        QCOMPARE(f.cartLines(), lines);
        QCOMPARE(f.pos->totalItems(), units);
        QCOMPARE(f.pos->totalPrice(), total);
        QCOMPARE(f.pos->cartQuantityForProduct(u"2"_s),
                 lines.value(0).startsWith(u"2x"_s) ? lines.value(0).section(u'x', 1).toInt() : 0);
    }

    void aLineKeepsThePriceItWasAddedAt() {
        PosFixture f;
        QVERIFY(f.loaded);
        f.pos->addToCart(f.productById(u"2"_s));
        f.changeStored(2, {{"unitPrice", "99.00"}});
        QCOMPARE(f.productById(u"2"_s).unitPrice, 99.0);
        f.pos->addToCart(f.productById(u"2"_s));
        QCOMPARE(f.pos->totalPrice(), 150.0);
    }

    // ---- held sales --------------------------------------------------------------------------

    void holdContinueAndCancel() {
        PosFixture f;
        QVERIFY(f.loaded);

        f.pos->holdCurrentSale();
        QCOMPARE(Snackbar::latestTitle(), u"Empty Cart"_s);
        QVERIFY(f.pos->heldSales().isEmpty());

        runScript(f, u"add:2,add:2,add:3"_s);
        f.pos->goToPaymentStep();
        f.pos->holdCurrentSale();
        QCOMPARE(Snackbar::latestTitle(), u"Sale Held"_s);
        QCOMPARE(Snackbar::latestMessage(), u"I have held the current sale"_s);
        QVERIFY(f.pos->cartItems().isEmpty());
        QCOMPARE(f.pos->checkoutStep(), 1);  // the next cart shows its total first
        QCOMPARE(f.pos->heldSales().size(), 1);
        const HeldSale first = f.pos->heldSales().first();
        QCOMPARE(first.totalPrice, 160.5);
        QCOMPARE(first.id.size(), 13);

        // A new sale parks a cart silently; with an empty cart it parks nothing.
        Snackbar::clearAll();
        f.pos->startNewSale();
        QCOMPARE(f.pos->heldSales().size(), 1);
        runScript(f, u"add:1"_s);
        f.pos->startNewSale();
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(f.pos->heldSales().size(), 2);
        QVERIFY(f.pos->heldSales().at(0).id != f.pos->heldSales().at(1).id);

        // Continuing puts the lines back and takes the sale out of the list.
        f.pos->continueHeldSale(first);
        QCOMPARE(f.cartLines(), (QStringList{"2x2", "3x1"}));
        QCOMPARE(f.pos->heldSales().size(), 1);
        // The cart has its own copies: changing it leaves nothing else changed.
        f.pos->updateQuantity(u"2"_s, 7);
        QCOMPARE(first.items.first().quantity, 2);
        // A sale already resumed cannot be resumed again over the cart.
        f.pos->continueHeldSale(first);
        QCOMPARE(f.cartLines(), (QStringList{"2x7", "3x1"}));
        QCOMPARE(f.pos->heldSales().size(), 1);

        f.pos->cancelHeldSale(u"no-such-id"_s);
        QCOMPARE(Snackbar::latestTitle(), u"Sale Cancelled"_s);
        QCOMPARE(f.pos->heldSales().size(), 1);
        f.pos->cancelHeldSale(f.pos->heldSales().first().id);
        QVERIFY(f.pos->heldSales().isEmpty());
    }

    // ---- checkout step -----------------------------------------------------------------------

    void checkoutStepSummaryAndMethod() {
        PosFixture f;
        QVERIFY(f.loaded);
        QCOMPARE(f.pos->checkoutStep(), 1);
        QCOMPARE(f.pos->paymentMethod(), u"cash"_s);
        QVERIFY(!f.pos->isCartSummaryOpen());
        f.pos->goToPaymentStep();  // an empty cart has nothing to pay for
        QCOMPARE(f.pos->checkoutStep(), 1);
        runScript(f, u"add:2"_s);
        f.pos->toggleCartSummary();
        f.pos->goToPaymentStep();
        QCOMPARE(f.pos->checkoutStep(), 2);
        QVERIFY(f.pos->isCartSummaryOpen());
        f.pos->selectPaymentMethod(u"transfer"_s);
        f.pos->selectPaymentMethod(u"transfer"_s);
        QCOMPARE(f.pos->paymentMethod(), u"transfer"_s);
        f.pos->resetCheckoutStep();
        QCOMPARE(f.pos->checkoutStep(), 1);
        f.pos->toggleCartSummary();
        QVERIFY(!f.pos->isCartSummaryOpen());
    }

    // ---- recording the sale ------------------------------------------------------------------

    void recordsTheSaleOnTheServer() {
        PosFixture f;
        QVERIFY(f.loaded);
        runScript(f, u"add:2,add:2,add:3"_s);
        f.pos->toggleCartSummary();
        f.pos->goToPaymentStep();
        f.pos->selectPaymentMethod(u"pos"_s);
        f.env.server()->clearLog();

        QVERIFY(awaitTask(f.pos->createTransaction()));

        const QList<LoggedRequest> sent = f.requestsTo(u"/api/createTransaction"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, u"POST"_s);
        QCOMPARE(sent.first().body,
                 QByteArray(R"({"totalAmount":160.5,"paymentMethod":"pos","items":[)"
                            R"({"product_id":2,"quantity":2,"unit_price":75.0},)"
                            R"({"product_id":3,"quantity":1,"unit_price":10.5}]})"));
        QCOMPARE(sent.first().headers.value(u"authorization"_s),
                 u"Bearer "_s + *f.env.auth().token());
        QCOMPARE(sent.first().headers.value(u"content-type"_s), u"application/json"_s);

        QVERIFY(f.pos->cartItems().isEmpty());
        QCOMPARE(f.pos->checkoutStep(), 1);
        QVERIFY(!f.pos->isCartSummaryOpen());
        QCOMPARE(f.pos->paymentMethod(), u"pos"_s);
        QVERIFY(!f.pos->isProcessing());
        QCOMPARE(f.pos->errorMessage(), QString());
        // The server lowered the stock.
        const int stockLeft = f.env.server()->withState([](DemoState& s) {
            return int(s.catalogue.products.at(PosTestData::storedRow(s, 2))
                           .toObject()
                           .value("quantity")
                           .toInteger());
        });
        QCOMPARE(stockLeft, 8);
        // The till shows it at once, before the next load brings the server's figures.
        QCOMPARE(f.productById(u"2"_s).quantity, std::optional<int>(8));
        QCOMPARE(f.productById(u"3"_s).quantity,
                 std::optional<int>());  // no stock figure: none invented
        // The receipt keeps what was sold.
        QVERIFY(f.pos->lastReceipt());
        QCOMPARE(f.pos->lastReceipt()->total, 160.5);
        QCOMPARE(f.pos->lastReceipt()->lines.size(), 2);
        QCOMPARE(f.pos->lastReceipt()->paymentMethod, u"pos"_s);
    }

    // What each answer to a sale tells, the cart kept. A refusal is told in the failure's whole
    // text form. An answer lost after the server stored the sale (dropped, cut short, pointed
    // elsewhere) and a success status with a body that is not the answer all say the same of the
    // sale: it may have been recorded, in plain words, with no technical text.
    void failedSaleKeepsTheCart_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("lost");  // a ServerAnswers::Lost after storing; -1: answered
        QTest::addColumn<QString>("message");
        QTest::newRow("server message")
            << 422 << QByteArray(R"({"message":"Out of stock"})") << -1
            << "Exception: Error creating transaction: Exception: Out of stock";
        QTest::newRow("empty message, error")
            << 422 << QByteArray(R"({"message":"","error":"Bad cart"})") << -1
            << "Exception: Error creating transaction: Exception: Bad cart";
        QTest::newRow("neither message nor error")
            << 500 << QByteArray(R"({"status":"error"})") << -1
            << "Exception: Error creating transaction: Exception: Transaction creation failed";
        QTest::newRow("answer not JSON")
            << 502 << QByteArray("<html>Bad gateway</html>") << -1
            << "Exception: Error creating transaction: Exception: Transaction creation failed";
        const QString unknown = PosController::kSaleOutcomeUnknown;
        QTest::newRow("dropped after storing")
            << 0 << QByteArray() << int(ServerAnswers::Lost::Dropped) << unknown;
        QTest::newRow("cut short after storing")
            << 0 << QByteArray() << int(ServerAnswers::Lost::Cut) << unknown;
        QTest::newRow("303 after storing")
            << 0 << QByteArray() << int(ServerAnswers::Lost::Redirected) << unknown;
        QTest::newRow("200 with an HTML page")
            << 200 << QByteArray("<html><body>Sign in to the guest network</body></html>") << -1
            << unknown;
        // (A plain literal: moc reads no raw strings, and their braces would hide the next tests.)
        QTest::newRow("201 with JSON cut short")
            << 201 << QByteArray("{\"data\":{\"id\":7,\"tot") << -1 << unknown;
    }
    void failedSaleKeepsTheCart() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, lost);
        QFETCH(QString, message);
        PosFixture f;
        QVERIFY(f.loaded);
        if (lost < 0)
            f.env.server()->override(u"POST"_s, u"/api/createTransaction"_s, raw(status, body));
        else
            ServerAnswers::loseAfterStoring(f.env.server(), u"POST"_s, u"/api/createTransaction"_s,
                                            ServerAnswers::Lost(lost));
        runScript(f, u"add:2,add:3"_s);
        f.pos->goToPaymentStep();
        f.pos->selectPaymentMethod(u"transfer"_s);

        awaitTask(f.pos->printTotal());

        QCOMPARE(f.pos->errorMessage(), message);
        if (message == PosController::kSaleOutcomeUnknown) {
            // Told in a message that stays until it is dismissed, not in a passing one.
            QCOMPARE(DialogHost::openCount(), 1);
            QCOMPARE(lastingMessage(), message);
            QVERIFY(Snackbar::latestMessage() != message);
            DialogHost::closeAll();
        } else {
            QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
            QCOMPARE(Snackbar::latestMessage(), message);
            QCOMPARE(DialogHost::openCount(), 0);
        }
        QCOMPARE(f.cartLines(), (QStringList{"2x1", "3x1"}));
        QCOMPARE(f.pos->checkoutStep(), 2);
        QCOMPARE(f.pos->paymentMethod(), u"transfer"_s);
        QVERIFY(!f.pos->isProcessing());
    }

    void nothingIsSentForACartThatCannotBeRecorded_data() {
        QTest::addColumn<bool>("withLine");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty cart") << false << "Cart is empty";
        QTest::newRow("product id not a number, its text form")
            << true << "Exception: Invalid product id \"abc\"";
    }
    void nothingIsSentForACartThatCannotBeRecorded() {
        QFETCH(bool, withLine);
        QFETCH(QString, message);
        PosFixture f;
        QVERIFY(f.loaded);
        if (withLine) {
            Product odd;
            odd.id = u"abc"_s;
            odd.itemName = u"Loose item"_s;
            odd.unitPrice = 5;
            f.pos->addToCart(odd);
        }
        f.env.server()->clearLog();
        QVERIFY(!awaitTask(f.pos->createTransaction()));
        QCOMPARE(f.pos->errorMessage(), message);
        QVERIFY(f.requestsTo(u"/api/createTransaction"_s).isEmpty());
        QCOMPARE(f.pos->cartItems().size(), withLine ? 1 : 0);
    }

    // A 200 or 201 is read for the sale it records. One whose body, or whose "data", cannot be
    // read as a sale tells nothing of it: the server may have recorded it or not. It is told as a
    // lost answer is, in the message that stays; the cart is kept, the stock read again, and the
    // next press asks.
    void aSuccessAnswerIsReadForItsSale_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("read");
        QTest::newRow("201 with the sale under data")
            << 201 << QByteArray(R"({"data":{"id":7,"totalAmount":"85.50"}})") << true;
        QTest::newRow("200 with the sale as the body")
            << 200 << QByteArray(R"({"id":7,"totalAmount":"85.50"})") << true;
        QTest::newRow("200 that is not JSON") << 200 << QByteArray("OK") << false;
        QTest::newRow("201 with a list") << 201 << QByteArray("[]") << false;
        QTest::newRow("201 whose data is not an object")
            << 201 << QByteArray(R"({"data":"saved"})") << false;
        QTest::newRow("201 whose sale cannot be read")
            << 201 << QByteArray(R"({"data":{"id":7,"paymentMethod":5}})") << false;
    }
    void aSuccessAnswerIsReadForItsSale() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, read);
        PosFixture f;
        QVERIFY(f.loaded);
        QVERIFY(f.env.showActive(1280, 800));  // the question is answered as a person does
        f.env.server()->override(u"POST"_s, u"/api/createTransaction"_s, raw(status, body));
        runScript(f, u"add:2,add:3"_s);
        f.pos->goToPaymentStep();
        f.env.server()->clearLog();

        awaitTask(f.pos->printTotal());

        if (read) {
            QVERIFY(f.pos->cartItems().isEmpty());
            QCOMPARE(f.pos->checkoutStep(), 1);
            QCOMPARE(DialogHost::openCount(), 1);
            QVERIFY(qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()));
            QCOMPARE(f.pos->lastReceipt()->total, 85.5);
            return;
        }
        QCOMPARE(f.pos->errorMessage(), PosController::kSaleOutcomeUnknown);
        QCOMPARE(DialogHost::openCount(), 1);
        QCOMPARE(lastingMessage(), PosController::kSaleOutcomeUnknown);
        QCOMPARE(f.cartLines(), (QStringList{"2x1", "3x1"}));
        QCOMPARE(f.pos->checkoutStep(), 2);
        QVERIFY(!f.pos->lastReceipt());
        QCOMPARE(f.requestsTo(u"/api/products"_s).size(), 1);  // the stock read again
        DialogHost::closeAll();

        // The same cart is asked about before it goes again; "Don't send" sends nothing.
        f.env.server()->clearOverrides();
        auto again = f.pos->createTransaction();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QVERIFY(AppClient::clickInDialog(u"confirmDialogCancel"_s));
        QVERIFY(!awaitTask(std::move(again)));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
        QCOMPARE(f.pos->errorMessage(), PosController::kSaleNotSentAgain);
    }

    // While the sale is on its way a second press records nothing, and its cart and method stay
    // as sent: each change is refused in words. The answer empties the cart.
    void aSecondPressRecordsNothingAndTheCartWaits() {
        PosFixture f;
        QVERIFY(f.loaded);
        AnswerGate gate;
        f.env.server()->override(u"POST"_s, u"/api/createTransaction"_s,
                                 gate.hold(raw(201, R"({"data":{"id":9}})")));
        runScript(f, u"add:2,add:2"_s);
        f.env.server()->clearLog();

        auto first = f.pos->printTotal();
        QVERIFY(f.pos->isProcessing());
        auto second = f.pos->printTotal();  // pressed again during the wait
        QVERIFY(!awaitTask(f.pos->createTransaction()));
        // More is rung up, and another method chosen, while the sale is being recorded.
        Snackbar::clearAll();
        runScript(f, u"add:2,add:1,set:2=5"_s);
        QCOMPARE(Snackbar::latestTitle(), u"Sale in progress"_s);
        QCOMPARE(Snackbar::latestMessage(), PosController::kCartBelongsToSale);
        f.pos->selectPaymentMethod(u"transfer"_s);
        QCOMPARE(f.cartLines(), QStringList{"2x2"});
        QCOMPARE(f.pos->paymentMethod(), u"cash"_s);
        gate.release();
        awaitTask(std::move(second));
        awaitTask(std::move(first));

        const QList<LoggedRequest> sent = f.requestsTo(u"/api/createTransaction"_s);
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.first().body.contains(R"("paymentMethod":"cash")"));
        QVERIFY(f.pos->cartItems().isEmpty());
        QCOMPARE(f.pos->lastReceipt()->total, 150.0);
        QCOMPARE(f.pos->lastReceipt()->paymentMethod, u"cash"_s);
        QCOMPARE(DialogHost::openCount(), 1);
    }

    // The server records the sale and the connection drops before its answer (the sale leaves
    // once, whatever Qt would do), or the connection fails before anything is sent.
    void saleWhoseAnswerNeverCame_data() {
        QTest::addColumn<bool>("sent");
        QTest::addColumn<bool>("stockReadable");
        QTest::newRow("dropped after sending") << true << true;
        QTest::newRow("dropped after sending, stock not read again") << true << false;
        QTest::newRow("no connection") << false << true;
    }
    void saleWhoseAnswerNeverCame() {
        QFETCH(bool, sent);
        QFETCH(bool, stockReadable);
        PosFixture f;
        QVERIFY(f.loaded);
        runScript(f, u"add:2,add:2"_s);
        f.env.server()->answerNothing(u"POST"_s, u"/api/createTransaction"_s);
        if (!stockReadable)
            f.env.server()->override(
                u"GET"_s, u"/api/products"_s, [](const DevRequest&, DemoState&) {
                    return DevResponse::error(500, u"Exception: Database unavailable"_s);
                });
        f.env.server()->clearLog();
        int stockReadsWhenFree = -1;
        connect(f.pos, &PosController::processingChanged, f.pos, [&] {
            if (!f.pos->isProcessing())
                stockReadsWhenFree = int(f.requestsTo(u"/api/products"_s).size());
        });
        if (!sent) f.env.server()->stop();

        awaitTask(f.pos->printTotal());

        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), sent ? 1 : 0);
        QCOMPARE(f.cartLines(), QStringList{"2x2"});  // kept: it may have to be sold again
        if (!sent) {
            QCOMPARE(DialogHost::openCount(), 0);
            QCOMPARE(Snackbar::latestMessage(), f.pos->errorMessage());
            QCOMPARE(
                f.pos->errorMessage(),
                u"Exception: Error creating transaction: Exception: No internet connection. Please try again."_s);
            QCOMPARE(stockReadsWhenFree, 0);
            return;
        }
        // Only a stock that was read again is said to be reloaded.
        const QString told = stockReadable ? PosController::kSaleOutcomeUnknown
                                           : PosController::kSaleOutcomeUnknownStockUnread;
        QCOMPARE(f.pos->errorMessage(), told);
        // Told in a message that stays until it is dismissed, not in a passing one.
        QCOMPARE(DialogHost::openCount(), 1);
        QCOMPARE(lastingMessage(), told);
        QVERIFY(Snackbar::latestMessage() != f.pos->errorMessage());
        // The stock was read again before the till was free: it shows the sale the server made.
        QCOMPARE(stockReadsWhenFree, 1);
        if (!stockReadable) return;
        QCOMPARE(f.productById(u"2"_s).quantity, std::optional<int>(8));

        // The same cart again is asked about first; only "Charge again" sends it.
        f.env.server()->clearOverrides();
        DialogHost::closeAll();
        auto again = f.pos->createTransaction();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
        auto* chargeAgain =
            DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s);
        QCOMPARE(chargeAgain->text(), PosController::kChargeAgain);
        chargeAgain->click();
        QVERIFY(awaitTask(std::move(again)));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 2);
    }

    // After a sale's answer was lost, its cart is asked about before it is charged again,
    // whatever was rung up since, parked and resumed too; "Don't send" keeps the doubt. Only a
    // fresh start ends it: the cart emptied (cleared, its lines removed, a new sale), or its held
    // copy cancelled.
    void aCartInDoubtIsAskedAboutUntilAFreshStart_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("asks");
        QTest::newRow("nothing") << "" << true;
        QTest::newRow("a line added") << "add:1" << true;
        QTest::newRow("a quantity raised") << "set:2=3" << true;
        QTest::newRow("one of two lines removed") << "remove:3" << true;
        QTest::newRow("held and resumed") << "hold,resume" << true;
        QTest::newRow("a new sale, then the held cart resumed") << "new,resume" << true;
        QTest::newRow("cleared, the same lines rung up again") << "clear,add:2,add:3" << false;
        QTest::newRow("its lines removed, one rung up again") << "remove:2,remove:3,add:2" << false;
        QTest::newRow("a new sale rung up") << "new,add:2" << false;
        QTest::newRow("held, cancelled, rung up again") << "hold,cancel,add:2,add:3" << false;
    }
    void aCartInDoubtIsAskedAboutUntilAFreshStart() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, asks);
        PosFixture f;
        QVERIFY(f.loaded);
        QVERIFY(f.env.showActive(1280, 800));  // the question is answered as a person does
        runScript(f, u"add:2,add:3"_s);
        f.env.server()->answerNothing(u"POST"_s, u"/api/createTransaction"_s);
        QVERIFY(!awaitTask(f.pos->createTransaction()));
        QCOMPARE(f.pos->errorMessage(), PosController::kSaleOutcomeUnknown);
        f.env.server()->clearOverrides();
        runScript(f, meanwhile);
        // A resumed cart in doubt is told again first.
        QVERIFY(waitUntil([&] { return !f.pos->isProcessing(); }));
        DialogHost::closeAll();
        const auto sales = [&f] { return f.requestsTo(u"/api/createTransaction"_s).size(); };
        const auto asked = [] {
            QWidget* top = DialogHost::topContent();
            auto* title = top ? top->findChild<QLabel*>(u"confirmDialogTitle"_s) : nullptr;
            return title && title->text() == PosController::kSaleQuestionTitle;
        };

        auto press = f.pos->createTransaction();
        if (!asks) {
            QVERIFY(awaitTask(std::move(press)));
            QCOMPARE(sales(), 2);
            return;
        }
        QVERIFY(waitUntil(asked));
        QVERIFY(AppClient::clickInDialog(u"confirmDialogCancel"_s));  // "Don't send"
        QVERIFY(!awaitTask(std::move(press)));
        QCOMPARE(sales(), 1);
        QCOMPARE(f.pos->errorMessage(), PosController::kSaleNotSentAgain);

        // Still in doubt: asked again, and only "Charge again" sends the cart as it now is.
        const QStringList cart = f.cartLines();
        auto again = f.pos->createTransaction();
        QVERIFY(waitUntil(asked));
        QCOMPARE(sales(), 1);
        QVERIFY(AppClient::clickInDialog(u"confirmDialogConfirm"_s));
        QVERIFY(awaitTask(std::move(again)));
        QCOMPARE(sales(), 2);
        QStringList sent;
        const QJsonArray items =
            QJsonDocument::fromJson(f.requestsTo(u"/api/createTransaction"_s).constLast().body)
                .object()
                .value(u"items"_s)
                .toArray();
        for (const QJsonValue& item : items)
            sent << u"%1x%2"_s.arg(item[u"product_id"_s].toInteger())
                        .arg(item[u"quantity"_s].toInteger());
        QCOMPARE(sent, cart);
    }

    // The till was shown again (its products read) while the sale was on its way, and that read
    // is still on its way when the sale's answer is lost: it may have been answered before the
    // sale reached the server. The stock said to be reloaded is read by a request of its own,
    // sent after the sale ended, and the message waits for it.
    void theStockReadAfterALostSaleIsItsOwn() {
        PosFixture f;
        QVERIFY(f.loaded);
        runScript(f, u"add:2"_s);
        AnswerGate sale;
        f.env.server()->override(
            u"POST"_s, u"/api/createTransaction"_s,
            sale.hold([](const DevRequest&, DemoState&) { return DevResponse::unanswered(); }));
        AnswerGate firstRead;
        AnswerGate laterReads;
        const DevServer::Handler products = [](const DevRequest&, DemoState& s) {
            return DevResponse::json(
                200, QJsonObject{{"status", "success"}, {"data", s.catalogue.products}});
        };
        auto reads = std::make_shared<std::atomic<int>>(0);
        f.env.server()->override(
            u"GET"_s, u"/api/products"_s,
            [reads, first = firstRead.hold(products), later = laterReads.hold(products)](
                const DevRequest& r, DemoState& s) {
                return ++*reads == 1 ? first(r, s) : later(r, s);
            });
        const qsizetype readsBefore = f.requestsTo(u"/api/products"_s).size();

        auto recording = f.pos->createTransaction();
        QVERIFY(waitUntil([&] { return f.requestsTo(u"/api/createTransaction"_s).size() == 1; }));
        f.pos->tillShown();
        QVERIFY(
            waitUntil([&] { return f.requestsTo(u"/api/products"_s).size() == readsBefore + 1; }));
        ReplyCounter replies;
        sale.release();
        QVERIFY(waitUntil([&] { return replies.count == 1; }));
        QVERIFY(
            waitUntil([&] { return f.requestsTo(u"/api/products"_s).size() == readsBefore + 2; }));
        firstRead.release();
        QVERIFY(waitUntil([&] { return replies.count == 2; }));
        QCoreApplication::processEvents();
        QVERIFY(f.pos->isProcessing());  // not told yet
        QVERIFY(f.pos->errorMessage() != PosController::kSaleOutcomeUnknown);

        laterReads.release();
        QVERIFY(!awaitTask(std::move(recording)));
        QCOMPARE(f.pos->errorMessage(), PosController::kSaleOutcomeUnknown);
        QVERIFY(!f.pos->isLoading());
    }

    // ---- sessions ----------------------------------------------------------------------------

    void sessionsKeepOrDropTheSale() {
        PosFixture f;
        QVERIFY(f.loaded);
        runScript(f, u"add:2,add:3"_s);
        f.pos->holdCurrentSale();
        runScript(f, u"add:1"_s);

        // The same company signs out and in again: everything stays, the lists reload.
        f.env.auth().logoutLocal();
        f.env.server()->clearLog();
        f.env.signInAs(u"cashier@ovra.test"_s);
        QVERIFY(waitUntil([&] { return !f.pos->isLoading() && !f.pos->isCategoriesLoading(); }));
        QCOMPARE(f.requestsTo(u"/api/products"_s).size(), 1);
        QCOMPARE(f.requestsTo(u"/api/category"_s).size(), 1);
        QCOMPARE(f.cartLines(), QStringList{"1x1"});
        QCOMPARE(f.pos->heldSales().size(), 1);

        // Another company: the cart, the held sales and the old catalogue are gone at once.
        f.env.server()->withState([](DemoState& s) {
            s.addUser(u"Other Owner"_s, u"owner@other.test"_s, s.options.demoPassword, u"Admin"_s,
                      2);
            return 0;
        });
        f.env.auth().logoutLocal();
        f.pos->selectCategory(u"10"_s);
        f.env.signInAs(u"owner@other.test"_s);
        QVERIFY(f.pos->cartItems().isEmpty());
        QVERIFY(f.pos->heldSales().isEmpty());
        QVERIFY(f.pos->products().isEmpty());
        QCOMPARE(f.pos->selectedCategoryLabel(), u"All Categories"_s);
        QVERIFY(waitUntil([&] { return !f.pos->isLoading() && !f.pos->isCategoriesLoading(); }));
        QVERIFY(f.pos->products().isEmpty());  // the other company has no products
    }

    // A sale is on its way when its user signs out anyway; the server may record it. When its
    // cart is shown again to its business (the same user or another signs in and opens the till,
    // or resumes it from the held sales), it is back at its first step, the stock is read again
    // and the lasting message says that it was cut off by the end of its session and may have
    // been sold; nothing is sent again before a new press. Another business sees none of it.
    void aSaleCutOffByItsSessionIsToldWhenItsCartComesBack_data() {
        QTest::addColumn<QString>("next");      // who signs in next
        QTest::addColumn<bool>("answerFirst");  // the answer comes while nobody is signed in
        QTest::addColumn<bool>("held");         // the cart was held before the till showed it again
        QTest::newRow("the same user") << DemoState::kAdminEmail << false << false;
        QTest::newRow("the same user, answer while signed out")
            << DemoState::kAdminEmail << true << false;
        QTest::newRow("another user of the business") << DemoState::kCashierEmail << false << false;
        QTest::newRow("held before the till showed it, then resumed")
            << DemoState::kAdminEmail << false << true;
        QTest::newRow("another business") << DemoState::kOtherAdminEmail << false << false;
    }
    void aSaleCutOffByItsSessionIsToldWhenItsCartComesBack() {
        QFETCH(QString, next);
        QFETCH(bool, answerFirst);
        QFETCH(bool, held);
        using namespace AppClient;
        Client client;
        PosController* pos = client.withTill();
        DevServer& server = *client.env.server();
        client.signedInAs(DemoState::kAdminEmail, u"/pos"_s);
        AnswerGate gate;
        QVERIFY(sendHeldWrite(server, MoneyWrite::Sale, gate));
        const auto sales = [&server] {
            int n = 0;
            for (const LoggedRequest& r : server.requests())
                n += r.method == u"POST"_s && r.path == u"/api/createTransaction"_s;
            return n;
        };
        const QList<CartItem> sold = pos->cartItems();

        QVERIFY(tapRow(u"Logout"_s));
        QVERIFY(clickInDialog(u"confirmDialogConfirm"_s));  // "Sign out anyway"
        QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/"_s; }));
        ReplyCounter replies;
        if (answerFirst) {
            gate.release();
            QVERIFY(waitUntil([&] { return replies.count > 0; }));
        }
        const bool sameBusiness = next != DemoState::kOtherAdminEmail;
        const QString home = next == DemoState::kCashierEmail ? u"/pos"_s : u"/dashboard"_s;
        server.clearLog();
        QVERIFY(client.signInOnThePage(next, home));
        if (sameBusiness) QCOMPARE(pos->checkoutStep(), 1);  // not offered as it was
        if (!answerFirst) {
            const int answered = replies.count;
            gate.release();
            QVERIFY(waitUntil([&] { return replies.count > answered; }));
        }
        if (held && sameBusiness) pos->holdCurrentSale();
        if (home != u"/pos"_s) QVERIFY(tapRow(u"Pos"_s));
        QCOMPARE(Navigator::instance().currentRoute(), u"/pos"_s);
        QVERIFY(waitUntil([pos] { return !pos->isLoading(); }));
        settle();
        if (held && sameBusiness) {
            QCOMPARE(DialogHost::openCount(), 0);  // the cart shown is not the one sent
            QCOMPARE(pos->heldSales().size(), 1);
            pos->continueHeldSale(pos->heldSales().first());
        }
        if (!sameBusiness) {
            QTest::qWait(100);
            settle();
            QCOMPARE(DialogHost::openCount(), 0);
            QVERIFY(pos->cartItems().isEmpty() && pos->heldSales().isEmpty());
            QCOMPARE(sales(), 0);
            return;
        }
        QVERIFY(waitUntil([] { return !lastingMessage().isEmpty(); }));
        QCOMPARE(lastingMessage(), PosController::kSaleCutOffBySessionEnd);
        QCOMPARE(pos->cartItems().size(), sold.size());
        QCOMPARE(pos->cartItems().first().product.id, sold.first().product.id);
        QCOMPARE(pos->checkoutStep(), 1);
        QVERIFY(!pos->isProcessing());
        bool stockRead = false;  // since the sign-out, before the message that says so
        for (const LoggedRequest& r : server.requests())
            stockRead = stockRead || (r.method == u"GET"_s && r.path == u"/api/products"_s);
        QVERIFY(stockRead);

        QTest::qWait(100);
        QCOMPARE(sales(), 0);                               // nothing sent again without a press
        QVERIFY(clickInDialog(u"confirmDialogConfirm"_s));  // "OK"
        QVERIFY(press(u"posContinue"_s));
        QVERIFY(press(u"posCompletePayment"_s));
        // The same cart is asked about before it is charged again.
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(sales(), 0);
        QVERIFY(clickInDialog(u"confirmDialogConfirm"_s));  // "Charge again"
        QVERIFY(waitUntil([&] { return sales() == 1; }));
        gate.release();
        QVERIFY(waitUntil([pos] { return !pos->isProcessing(); }));
    }

    void loadFailureKeepsTheProducts() {
        PosFixture f;
        QVERIFY(f.loaded);
        f.env.server()->override(u"GET"_s, u"/api/products"_s,
                                 raw(500, R"({"message":"Server down"})"));
        awaitTask(f.pos->fetchProducts());
        QCOMPARE(f.pos->products().size(), 5);
        QCOMPARE(f.pos->errorMessage(), u"Server down"_s);
        QVERIFY(!f.pos->isLoading());
    }
};

}  // namespace tst_pos_controller

OVRA_TEST_MAIN(tst_pos_controller::TestPosController)
#include "tst_pos_controller.moc"
