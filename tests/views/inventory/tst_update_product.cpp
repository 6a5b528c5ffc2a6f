/*
 * Opens the stock update page in a real window against a development server and checks three
 * things: what the page shows, what its controller holds and which requests the server logged.
 * Each test gets a new environment from init() and loses it in cleanup(). Most of the work starts
 * in openAt(), which gives the server the product's own quantity before the page opens, so that a
 * later difference is one the test made on purpose. A test then replaces a server answer or
 * changes the stock, presses, waits until the controller is idle and compares. The order matters:
 * an answer has to be replaced before the press that is to receive it.
 */
#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/stock_update.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/stepper_field.h"
#include "dev_server.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/server_state.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/form_test_helpers.h"

#include <QAbstractButton>
#include <QLayout>

namespace tst_update_product {

using namespace Qt::Literals::StringLiterals;

namespace {
// Serves to open the page and also to check that a question asked before leaving has not yet moved
// the user away from it.
const QString kRoute = u"/inventory/update_product"_s;

// The id "1" has to match the product the tests change on the server as number 1 and answer for
// under /api/product/1. The quantity stays optional, so that a test can hand over a product that
// carries no figure at all.
Product stockProduct(std::optional<int> quantity) {
    Product p;
    p.id = u"1"_s;
    p.itemName = u"Coca-Cola 50cl"_s;
    p.category = u"Beverages"_s;
    p.unitPrice = 300;
    p.quantity = quantity;
    p.minLevel = 5;
    return p;
}
}  // namespace

// Qt Test runs each private slot as a test and feeds it from the slot of the same name ending in
// _data. The helpers are kept out of the slots section, since they would otherwise be run as tests
// too.
class TestUpdateProduct : public QObject {
    Q_OBJECT

private:
    // Owned by the test object but alive only from init() to cleanup(). The helpers use it without
    // a check, so they may be called only from inside a test.
    std::unique_ptr<TestEnv> env;

    // An invalid QVariant stands for opening the page without a product. The controller returned
    // belongs to the application, not to the caller, and is not to be kept past cleanup().
    AddProductController* openAt(int width, const QVariant& argument) {
        // The product as the list read it: the server holds the same quantity.
        if (argument.metaType() == QMetaType::fromType<Product>()) {
            const Product product = argument.value<Product>();
            // Without this the page's read before sending would meet a different figure and report
            // a change that no test made. A product without a quantity is stored as 0, the figure
            // the stepper starts from in that case.
            ServerState::setStock(*env->server(), product.id.toLongLong(),
                                  product.quantity.value_or(0));
        }
        // The window gets its width before the route opens, so the page is built for that width
        // from the start and does not have to switch layouts.
        FormPages::show(*env, width);
        Navigator::instance().offAllNamed(kRoute, argument);
        FormPages::settle();
        // Nothing in this helper registers a controller: the lookup relies on the opened page
        // having done so, which is why it comes last.
        return Registry::instance().find<AddProductController>();
    }

    // Looked up again on each call, so a wait that polls it does not hold on to a label from an
    // earlier page. It also finds the label while that is hidden, but it needs an open page: the
    // callers use the result unchecked.
    QLabel* message() { return env->window()->findChild<QLabel*>(u"stockMessage"_s); }

private Q_SLOTS:
    // Runs before each data row as well as before each plain test, so the requests logged and the
    // stock changed in one row do not reach the next.
    void init() { env = FormPages::signedInWithInventory(); }
    void cleanup() {
        // The dialogs are kept by a static host that outlives the environment. One left open would
        // be counted by the next test's openCount(), and it has to go while its window still
        // exists.
        DialogHost::closeAll();
        env.reset();
    }

    void withoutProduct_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("mobile") << 600;
        QTest::newRow("tablet") << 900;
        QTest::newRow("desktop") << 1280;
    }
    void withoutProduct() {
        QFETCH(int, width);
        // The invalid argument fails the type check in openAt(), so the server's stock is left as
        // it is.
        AddProductController* c = openAt(width, QVariant());
        auto* label = FormPages::find<QLabel>(*env, u"noProductMessage"_s);
        QVERIFY(label);
        QCOMPARE(label->text(), u"No product selected"_s);
        QVERIFY(!c->isUpdateStockMode());
    }

    void startsFromTheProductsQuantity_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("quantity");  // -1: none
        QTest::addColumn<int>("shown");
        QTest::newRow("mobile, 25") << 600 << 25 << 25;
        QTest::newRow("tablet, none") << 900 << -1 << 0;
        QTest::newRow("desktop, 25") << 1280 << 25 << 25;
    }
    void startsFromTheProductsQuantity() {
        QFETCH(int, width);
        QFETCH(int, quantity);
        QFETCH(int, shown);
        // The column is a plain int, so -1 is turned into an empty optional here: the row "tablet,
        // none" hands over no figure and the stepper has to read 0, while 25 goes through as 25.
        openAt(width, QVariant::fromValue(stockProduct(
                          quantity < 0 ? std::nullopt : std::optional<int>(quantity))));
        auto* stepper = FormPages::find<StepperField>(*env, u"quantityStepper"_s);
        QVERIFY(stepper);
        QCOMPARE(stepper->value(), shown);
        // isHidden() asks whether the label itself is hidden. isVisible() would also be false
        // merely because a parent is not shown, and would prove less.
        QVERIFY(message()->isHidden());
    }

    // On a tablet the card stands in the middle of the area under the breadcrumb, both ways.
    void tabletCardIsCentredUnderTheBreadcrumb() {
        openAt(900, QVariant::fromValue(stockProduct(25)));
        auto* content = FormPages::find<QWidget>(*env, u"updateProductContent"_s);
        auto* crumb = FormPages::find<QWidget>(*env, u"breadcrumb"_s);
        auto* card = FormPages::find<QWidget>(*env, u"formCard"_s);
        QVERIFY(content && crumb && card);
        QCOMPARE(card->width(), 480);
        // QRect::bottom() is the last row inside the rectangle, so one more is the first row below
        // it: a breadcrumb at 20 with a height of 24 has its bottom at 43, and the area starts at
        // 44.
        const int areaTop = crumb->geometry().bottom() + 1;
        const int areaBottom = content->height() - content->layout()->contentsMargins().bottom();
        const QRect at = card->geometry();
        // In a content 900 wide, a card of 480 runs from 210 to 689. Its integer centre is 449,
        // and (449 + 1) * 2 gives 900, a difference of 0. The 2 allows for the pixel lost when a
        // width is odd.
        QVERIFY(qAbs((at.center().x() + 1) * 2 - content->width()) <= 2);
        // Compares the gap above the card with the gap below it. In an area from 40 to 760 a card
        // in rows 200 to 599 has 160 above and 760 - 599 - 1 = 160 below. One layout spacing is
        // allowed, because it may fall on one side only.
        QVERIFY2(qAbs((at.top() - areaTop) - (areaBottom - at.bottom() - 1)) <=
                     content->layout()->spacing() + 2,
                 qPrintable(QStringLiteral("card %1..%2 in %3..%4")
                                .arg(at.top())
                                .arg(at.bottom())
                                .arg(areaTop)
                                .arg(areaBottom)));
    }

    void updateThenCloseThenUpdateAgain() {
        AddProductController* c = openAt(1280, QVariant::fromValue(stockProduct(25)));
        auto* stepper = FormPages::find<StepperField>(*env, u"quantityStepper"_s);
        // Three steps take 25 to 28, the figure the request has to carry. The body holds the new
        // total and not the change of 3.
        for (int i = 0; i < 3; ++i) FormPages::stepperButton(stepper, true)->click();
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        button->click();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        // The update itself: the page may read the catalogue again after it.
        QList<LoggedRequest> updates;
        for (const LoggedRequest& r : env->server()->requests())
            if (r.method == u"POST"_s && r.path.startsWith(u"/api/updateProduct/"_s))
                updates.append(r);
        // QCOMPARE leaves the test when it fails, so first() below is not reached with an empty
        // list.
        QCOMPARE(updates.size(), 1);
        const QJsonObject body = QJsonDocument::fromJson(updates.first().body).object();
        QCOMPARE(body.value(u"quantity"_s).toInt(), 28);
        QCOMPARE(body.value(u"productStatus"_s).toString(), u"In-Stock"_s);

        // The dialog's second button closes it and also empties the form, as the stepper at 0 and
        // the refusal of the next press show.
        DialogHost::topContent()->findChild<QAbstractButton*>(u"successDialogSecondary"_s)->click();
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(stepper->value(), 0);
        button->click();
        // There is no wait here: without a product the refusal has to come within the click
        // itself, before anything could go to the server.
        QCOMPARE(c->error(), u"No product selected"_s);
        QVERIFY(message()->isVisible());
        QCOMPARE(message()->text(), u"No product selected"_s);
    }

    // The stock changed by someone else while the page was open (sold at the till, restocked,
    // counted by another person, or changed after the user's own update that was stored though
    // its answer was lost): nothing is sent, the page says from what to what it changed and what
    // the stepper now holds (the user's steps on the new figure), and the next press sends that.
    void stockChangedWhileThePageWasOpen_data() {
        QTest::addColumn<bool>("ownUpdateFirst");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("steps");  // presses on plus (negative: minus)
        QTest::addColumn<int>("changedTo");
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("stepped");
        // Where the last known figure is certain, the expected value is the new stock plus the
        // user's steps: 4 + 2 = 6 here, then 20 + 2 = 22 and 30 - 2 = 28. In the last row the
        // steps may already be part of the stock, so they are not applied again and the stepper
        // takes 20 as it is.
        QTest::newRow("sold")
            << false << 7 << 2 << 4
            << u"The stock changed meanwhile from 7 to 4. Your change of +2 is applied to the new "
               "figure: the quantity now reads 6. Press Update stock to save it."_s
            << 6;
        QTest::newRow("restocked")
            << false << 7 << 2 << 20
            << u"The stock changed meanwhile from 7 to 20. Your change of +2 is applied to the "
               "new figure: the quantity now reads 22. Press Update stock to save it."_s
            << 22;
        QTest::newRow("counted by another person")
            << false << 27 << -2 << 30
            << u"The stock changed meanwhile from 27 to 30. Your change of -2 is applied to the "
               "new figure: the quantity now reads 28. Press Update stock to save it."_s
            << 28;
        // Whether the user's own update, its answer lost, was stored before the change is not
        // known: the last figure known is the one before it.
        QTest::newRow("raised after the user's own update, its answer lost")
            << true << 7 << 2 << 20
            << u"The stock changed meanwhile from 7 to 20. Whether your stock update was stored "
               "before that is not known. Nothing was sent again. The quantity now reads 20."_s
            << 20;
    }
    // Runs in up to three presses: the user's own update whose answer is lost, in one row only,
    // then the press that finds the changed stock and sends nothing, then the press that sends the
    // figure shown.
    void stockChangedWhileThePageWasOpen() {
        QFETCH(bool, ownUpdateFirst);
        QFETCH(int, start);
        QFETCH(int, steps);
        QFETCH(int, changedTo);
        QFETCH(QString, told);
        QFETCH(int, stepped);
        DevServer& server = *env->server();
        // The wrapper goes round the usual handler for the same path. Its last argument, true,
        // lets the update be stored before the answer is dropped, which the stock check after the
        // press confirms.
        if (ownUpdateFirst)
            server.override(
                u"POST"_s, u"/api/updateProduct/([^/]+)"_s,
                ServerState::lostAnswer(server.usual(u"POST"_s, u"/api/updateProduct/([^/]+)"_s),
                                        u"dropped"_s, true));
        AddProductController* c = openAt(1280, QVariant::fromValue(stockProduct(start)));
        auto* stepper = FormPages::find<StepperField>(*env, u"quantityStepper"_s);
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        QVERIFY(stepper && button);
        // The sign picks the button and the size gives the number of presses: -2 is two presses on
        // minus.
        for (int i = 0; i < std::abs(steps); ++i)
            WindowInput::click(FormPages::stepperButton(stepper, steps > 0));
        QCOMPARE(stepper->value(), start + steps);
        // Reads the server's log anew at each call, so counts taken before and after a press can
        // be compared.
        const auto updates = [&] { return server.requests(u"POST"_s, u"/api/updateProduct/"_s); };
        if (ownUpdateFirst) {
            WindowInput::click(button);
            // Idle alone could already be true before the press has taken effect, so the message
            // is waited for as well.
            QVERIFY(waitUntil([&] { return !c->isSubmitting() && message()->isVisible(); }));
            QCOMPARE(ServerState::stock(server, 1), start + steps);
            // From here on the server answers as usual. Otherwise the last press would lose its
            // answer too and no success dialog would open.
            server.clearOverrides();
        }
        // The log keeps earlier requests: this is 1 after the user's own update and 0 in the other
        // rows. The later checks count from here.
        const qsizetype sent = updates().size();
        // Changed on the server only, behind the page, and after the user's own update; done
        // earlier, that update would have met the changed figure first.
        ServerState::setStock(server, 1, changedTo);

        WindowInput::click(button);
        // Waits for the exact words, because after a lost answer a message is already visible from
        // the first press and visibility alone would end the wait too early.
        QVERIFY(waitUntil([&] { return !c->isSubmitting() && message()->text() == told; }));
        QCOMPARE(updates().size(), sent);
        QCOMPARE(stepper->value(), stepped);
        QCOMPARE(DialogHost::openCount(), 0);

        // The page now knows the new figure, so the same button sends without a further question,
        // and exactly one more request may appear.
        WindowInput::click(button);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(updates().size(), sent + 1);
        QCOMPARE(
            QJsonDocument::fromJson(updates().last().body).object().value(u"quantity"_s).toInt(),
            stepped);
    }

    // The note after a lost answer is long: the card makes room for it at every width, and the
    // stepper stays whole above it, its minus and plus in view and pressed through the window.
    void noteLeavesTheStepperWhole_data() {
        QTest::addColumn<QSize>("window");
        QTest::newRow("360x640") << QSize(360, 640);
        QTest::newRow("600x800") << QSize(600, 800);
        QTest::newRow("900x800") << QSize(900, 800);
        QTest::newRow("1100x800") << QSize(1100, 800);
        QTest::newRow("1280x800") << QSize(1280, 800);
        QTest::newRow("1366x768") << QSize(1366, 768);
    }
    void noteLeavesTheStepperWhole() {
        QFETCH(QSize, window);
        DevServer& server = *env->server();
        // The last argument is false: the update is not stored. The page cannot tell the
        // difference and shows the same note, which is all this test needs.
        server.override(
            u"POST"_s, u"/api/updateProduct/([^/]+)"_s,
            ServerState::lostAnswer(server.usual(u"POST"_s, u"/api/updateProduct/([^/]+)"_s),
                                    u"dropped"_s, false));
        AddProductController* c = openAt(window.width(), QVariant::fromValue(stockProduct(25)));
        // openAt() takes a width only. The height matters here, since a low window is where the
        // note would squeeze the stepper, so the layout has to settle again before it is measured.
        env->window()->resize(window);
        FormPages::settle();
        auto* stepper = FormPages::find<StepperField>(*env, u"quantityStepper"_s);
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        QVERIFY(stepper && button);
        WindowInput::click(button);
        QVERIFY(waitUntil([&] { return !c->isSubmitting() && message()->isVisible(); }));
        QCOMPARE(message()->text(), StockUpdate::kOutcomeUnknown);
        AppClient::settle();

        // A layout short of room gives a widget less than its size hint, and that would cut the
        // stepper's buttons.
        QVERIFY2(stepper->height() >= stepper->sizeHint().height(),
                 qPrintable(u"stepper %1 high of %2"_s.arg(stepper->height())
                                .arg(stepper->sizeHint().height())));
        // The note wraps, so the height it needs depends on the width it got. Anything below
        // heightForWidth() at that width would cut off its last lines.
        QVERIFY2(message()->height() >= message()->heightForWidth(message()->width()),
                 qPrintable(u"note %1 high of %2"_s.arg(message()->height())
                                .arg(message()->heightForWidth(message()->width()))));
        QVERIFY(message()->geometry().top() >= stepper->geometry().bottom());
        for (bool plus : {false, true})
            QVERIFY(WindowInput::wholeInView(FormPages::stepperButton(stepper, plus)));
        QVERIFY(WindowInput::wholeInView(button));
        // The form stays usable after a lost answer: a press through the window still reaches the
        // plus button and takes 25 to 26.
        WindowInput::click(FormPages::stepperButton(stepper, true));
        QCOMPARE(stepper->value(), 26);
    }

    // On a phone-wide window the message box is as wide as its text: a short refusal stays
    // that narrow, and the long note after a lost answer takes the form's whole width rather
    // than wrapping into a narrow column.
    void messageAsWideAsItsText_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("lost");
        // Each width is tried with the long and the short text, which gives six rows.
        for (const int width : {360, 600, 640}) {
            QTest::addRow("%d, lost answer", width) << width << true;
            QTest::addRow("%d, no product", width) << width << false;
        }
    }
    // The stepper's width stands for the width of the form. A text that fits on one line within it
    // must leave the box narrow, and a longer one must fill it.
    void messageAsWideAsItsText() {
        QFETCH(int, width);
        QFETCH(bool, lost);
        DevServer& server = *env->server();
        if (lost)
            server.override(
                u"POST"_s, u"/api/updateProduct/([^/]+)"_s,
                ServerState::lostAnswer(server.usual(u"POST"_s, u"/api/updateProduct/([^/]+)"_s),
                                        u"dropped"_s, false));
        AddProductController* c = openAt(width, QVariant::fromValue(stockProduct(25)));
        auto* stepper = FormPages::find<StepperField>(*env, u"quantityStepper"_s);
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        QVERIFY(stepper && button);
        WindowInput::click(button);
        // The refusal needs a form without a product. The first press stores normally, closing its
        // dialog empties the form, and the second press is then turned down.
        if (!lost) {
            QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
            QVERIFY(AppClient::clickInDialog(u"successDialogSecondary"_s));
            WindowInput::click(button);
        }
        QVERIFY(waitUntil([&] { return !c->isSubmitting() && message()->isVisible(); }));
        AppClient::settle();
        QLabel* note = message();
        const QString text = note->text();
        QCOMPARE(text, lost ? StockUpdate::kOutcomeUnknown : u"No product selected"_s);
        // The width the text would take on a single line, whatever way the label wraps it now.
        const int line = note->fontMetrics().horizontalAdvance(text);
        const QMargins frame = note->contentsMargins();
        const int framed = line + frame.left() + frame.right();
        // With a line of 150 and margins of 12 on both sides, framed is 174. In a form 300 wide
        // the box may then be at most 214 wide; a framed width of 300 or more has to fill the form
        // instead.
        if (framed < stepper->width()) {
            QVERIFY2(note->width() <= framed + 40,
                     qPrintable(u"%1 wide for a line of %2"_s.arg(note->width()).arg(framed)));
        } else {
            QVERIFY2(note->width() >= stepper->width() - 1,
                     qPrintable(
                         u"%1 wide in a form %2 wide"_s.arg(note->width()).arg(stepper->width())));
        }
        QVERIFY(WindowInput::wholeInView(note));
        QVERIFY2(note->height() >= note->heightForWidth(note->width()),
                 qPrintable(u"note %1 high of %2"_s.arg(note->height())
                                .arg(note->heightForWidth(note->width()))));
    }

    // A refusal pressed for again and again shows once: after "Close" the form holds no product,
    // and seven presses of "Update stock" leave one "No product selected" message, nothing queued
    // behind it for the pages that follow.
    void refusalPressedAgainShowsOnce() {
        openAt(1280, QVariant::fromValue(stockProduct(25)));
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        QVERIFY(button);
        WindowInput::click(button);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QVERIFY(AppClient::clickInDialog(u"successDialogSecondary"_s));
        QCOMPARE(DialogHost::openCount(), 0);
        // Drops what the successful update may have shown, so the count below is about the
        // refusals alone.
        Snackbar::clearAll();
        for (int i = 0; i < 7; ++i) WindowInput::click(button);
        QCOMPARE(message()->text(), u"No product selected"_s);
        QCOMPARE(Snackbar::currentMessage(), u"No product selected"_s);
        QCOMPARE(Snackbar::queuedCount(), 0);
        // Closing the one on show would bring up the next if any were waiting, so an empty screen
        // afterwards confirms that the queue held nothing.
        Snackbar::closeCurrent();
        QVERIFY(!Snackbar::isShowing());
    }

    // The answer to a stock update is lost after it went out, whether the server stored it or
    // not. The next press reads the product again: the user's own stored update is told as
    // theirs and nothing more is sent; one that was not stored is sent, once. The stock never
    // ends doubled, and the list shows the figure read, even when a read of the whole list sent
    // before the update answers only after the product was read again.
    void lostAnswerIsNeverDoubled_data() {
        QTest::addColumn<QString>("loss");
        QTest::addColumn<bool>("stores");
        QTest::addColumn<bool>("lateList");
        QTest::newRow("dropped, stored") << "dropped" << true << false;
        QTest::newRow("cut, stored") << "cut" << true << false;
        QTest::newRow("303, stored") << "303" << true << false;
        QTest::newRow("dropped, not stored") << "dropped" << false << false;
        QTest::newRow("cut, stored, list answered late") << "cut" << true << true;
    }
    // The expected ending is the same in each row: a stock of 28 and one update stored. The rows
    // differ in whether the first or the second press stored it.
    void lostAnswerIsNeverDoubled() {
        QFETCH(QString, loss);
        QFETCH(bool, stores);
        QFETCH(bool, lateList);
        DevServer& server = *env->server();
        server.override(
            u"POST"_s, u"/api/updateProduct/([^/]+)"_s,
            ServerState::lostAnswer(server.usual(u"POST"_s, u"/api/updateProduct/([^/]+)"_s), loss,
                                    stores));
        AddProductController* c = openAt(1280, QVariant::fromValue(stockProduct(25)));
        InventoryController* inventory = FormPages::openInventory();
        AnswerGate gate;
        if (lateList) {
            // The list is read while the stock is 25; its answer is held until the end.
            QVERIFY(waitUntil([&] { return !inventory->isLoading(); }));
            server.override(u"GET"_s, u"/api/products"_s,
                            gate.hold(server.usual(u"GET"_s, u"/api/products"_s)));
            // Counted before the fetch, so the wait below ends on this very request and not on one
            // the inventory page sent earlier.
            const qsizetype reads = server.requests(u"GET"_s, u"/api/products"_s).size();
            inventory->fetchProducts();
            QVERIFY(waitUntil(
                [&] { return server.requests(u"GET"_s, u"/api/products"_s).size() > reads; }));
        }
        auto* stepper = FormPages::find<StepperField>(*env, u"quantityStepper"_s);
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        QVERIFY(stepper && button);
        for (int i = 0; i < 3; ++i) WindowInput::click(FormPages::stepperButton(stepper, true));
        const auto updates = [&] { return server.requests(u"POST"_s, u"/api/updateProduct/"_s); };

        WindowInput::click(button);
        QVERIFY(waitUntil([&] { return !c->isSubmitting() && message()->isVisible(); }));
        QCOMPARE(message()->text(), StockUpdate::kOutcomeUnknown);
        QCOMPARE(updates().size(), 1);
        // Proves the row's premise before the second press: the server holds 28 if the update was
        // stored and still 25 if it was not.
        QCOMPARE(ServerState::stock(server, 1), stores ? 28 : 25);
        // The second press has to get real answers to its read and its update. The list answer
        // already held stays behind the gate until it is released.
        server.clearOverrides();

        WindowInput::click(button);
        if (stores) {
            QVERIFY(waitUntil([&] { return !c->isSubmitting() && message()->isVisible(); }));
            QCOMPARE(
                message()->text(),
                u"Your stock update was stored: the stock is now 28. Nothing was sent again."_s);
            QCOMPARE(stepper->value(), 28);
            QCOMPARE(updates().size(), 1);
            QCOMPARE(DialogHost::openCount(), 0);
            if (lateList) {
                // Released only after the product was read again: the late list comes from before
                // the update and must not put the old figure back over 28.
                gate.release();
                QVERIFY(waitUntil([&] { return !inventory->isLoading(); }));
            }
            // The fallback of -1 keeps a product without a quantity from passing as a match.
            QCOMPARE(inventory->getProductById(u"1"_s)->quantity.value_or(-1), 28);
        } else {
            QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
            QCOMPARE(updates().size(), 2);
            // The second request names the total again and not the step, so it carries 28 just as
            // the first one did.
            QCOMPARE(QJsonDocument::fromJson(updates().last().body)
                         .object()
                         .value(u"quantity"_s)
                         .toInt(),
                     28);
        }
        // Holds for both outcomes. Steps applied twice would have ended at 31.
        QCOMPARE(ServerState::stock(server, 1), 28);
    }

    // The product was deleted while the page was open: nothing is sent, the page says so and
    // the product leaves the inventory list.
    void productDeletedWhileThePageWasOpen() {
        AddProductController* c = openAt(1280, QVariant::fromValue(stockProduct(25)));
        InventoryController* inventory = FormPages::openInventory();
        // The product has to be in the list first, or its absence at the end would prove nothing.
        QVERIFY(waitUntil([&] { return inventory->getProductById(u"1"_s).has_value(); }));
        // Only the read of this single product answers 404. The list itself is not replaced, so
        // the product can leave it only because of what the page learned here.
        env->server()->override(u"GET"_s, u"/api/product/1"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::error(404, u"Product not found"_s);
        });
        WindowInput::click(FormPages::find<FormSubmitButton>(*env, u"submitButton"_s));
        QVERIFY(waitUntil([&] { return !c->isSubmitting() && message()->isVisible(); }));
        QCOMPARE(message()->text(),
                 u"This product no longer exists: it was deleted meanwhile. Nothing was sent."_s);
        QVERIFY(env->server()->requests(u"POST"_s, u"/api/updateProduct/"_s).isEmpty());
        QVERIFY(!inventory->getProductById(u"1"_s));
    }

    // A drawer tap while the update is on its way asks first; left anyway, the update's failure
    // is still told, over the page that shows then.
    void leavingDuringTheUpdateAsksAndItsFailureIsStillTold() {
        AnswerGate gate;
        env->server()->override(u"POST"_s, u"/api/updateProduct/.*"_s,
                                gate.hold([](const DevRequest&, DemoState&) {
                                    return DevResponse::error(500, u"Server Error"_s);
                                }));
        // Matches the quantity handed to the page. With another figure the press would report a
        // change and never send the update this test holds back.
        ServerState::setStock(*env->server(), 1, 10);
        FormPages::show(*env, 1280);
        // This test does not use openAt(), because the stock page has to stand over the inventory
        // list here and not alone.
        Navigator::instance().offAllNamed(u"/inventory"_s);
        Navigator::instance().toNamed(kRoute, QVariant::fromValue(stockProduct(10)));
        FormPages::settle();
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        QVERIFY(button);
        WindowInput::click(button);
        // Only a request that has reached the server counts as on its way; tapping the drawer
        // sooner could leave the page before anything was sent.
        QVERIFY(waitUntil([&] {
            return !env->server()->requests(u"POST"_s, u"/api/updateProduct/"_s).isEmpty();
        }));

        QVERIFY(AppClient::tapRow(u"Dashboard"_s));
        QVERIFY(
            waitUntil([] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()); }));
        QCOMPARE(AppClient::dialogText(u"confirmDialogTitle"_s),
                 u"A stock update is still being saved."_s);
        // The question alone must not move the user: the route changes only after the confirm
        // button below.
        QCOMPARE(Navigator::instance().currentRoute(), kRoute);
        QVERIFY(AppClient::clickInDialog(u"confirmDialogConfirm"_s));
        QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/dashboard"_s; }));

        // Cleared before the answer is let go, so the message waited for next can only come from
        // the failed update.
        Snackbar::clearAll();
        gate.release();
        QVERIFY(waitUntil([] { return Snackbar::isShowing(); }));
        // Only the start is compared: the name tells which product is meant now that its page is
        // gone, and the reason follows after the colon.
        QVERIFY2(Snackbar::latestMessage().startsWith(
                     u"The stock update of Coca-Cola 50cl was not saved: "_s),
                 qPrintable(Snackbar::latestMessage()));
    }

    // The server's refusal is shown in its own words, and the user's step is kept: 10 less one
    // stays at 9, and the form stays in stock mode, so the update can be pressed again.
    void failureKeepsTheQuantity() {
        env->server()->override(u"POST"_s, u"/api/updateProduct/.*"_s,
                                [](const DevRequest&, DemoState&) {
                                    return DevResponse::error(422, u"Stock is locked"_s);
                                });
        AddProductController* c = openAt(1280, QVariant::fromValue(stockProduct(10)));
        auto* stepper = FormPages::find<StepperField>(*env, u"quantityStepper"_s);
        FormPages::stepperButton(stepper, false)->click();
        FormPages::find<FormSubmitButton>(*env, u"submitButton"_s)->click();
        // The error is waited for along with the idle state, since the controller is idle before
        // the press as well.
        QVERIFY(waitUntil([&] { return !c->isSubmitting() && !c->error().isEmpty(); }));
        QCOMPARE(message()->text(), u"Stock is locked"_s);
        QCOMPARE(stepper->value(), 9);
        QVERIFY(c->isUpdateStockMode());
    }

    // The stock page over a form that edits the same product still loads the stock.
    void loadsOverAnEdit() {
        FormPages::show(*env, 1280);
        Navigator::instance().offAllNamed(u"/noPermission"_s);
        // The controller exists before the stock page opens and already holds product 1 for
        // editing, with a quantity of 3.
        AddProductController* c = AddProductController::findOrRegister();
        c->loadForEdit(stockProduct(3));
        // Same id but another quantity: if the page took a matching id to mean that the product is
        // already loaded, the controller would still hold 3 and not 40.
        Navigator::instance().toNamed(kRoute, QVariant::fromValue(stockProduct(40)));
        FormPages::settle();
        QCOMPARE(c->stockProductId(), std::optional<QString>(u"1"_s));
        QCOMPARE(c->qty(), 40);
    }
};

}  // namespace tst_update_product

// The class has Q_OBJECT inside a .cpp, so the .moc include below is needed for its meta-object;
// without it the program does not link.
OVRA_TEST_MAIN(tst_update_product::TestUpdateProduct)
#include "tst_update_product.moc"
