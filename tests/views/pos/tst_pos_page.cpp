#include "controllers/inventory/inventory_controller.h"
#include "controllers/leave_guard.h"
#include "controllers/pos/pos_test_fixture.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/primary_button.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/focus_ring.h"
#include "platform/widgets/lottie_view.h"
#include "platform/widgets/mail_link.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/receipt_printer.h"
#include "platform/widgets/snackbar.h"
#include "platform/widgets/tool_tip_text.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/dialog_clock.h"
#include "support/lasting_message.h"
#include "support/server_answers.h"
#include "support/settle.h"
#include "support/test_images.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/pos/layout/pos_desktop.h"
#include "views/pos/pospage.h"
#include "views/pos/widget/held_sales_dialog.h"
#include "views/pos/widget/payment_success_dialog.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_cart_section.h"
#include "views/pos/widget/pos_category_button.h"
#include "views/pos/widget/pos_product_grid.h"
#include "views/pos/widget/pos_style.h"
#include "views/pos/widget/posproductcard.h"

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QBuffer>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace tst_pos_page {

using namespace Qt::Literals::StringLiterals;

namespace {
using TestLayout::settle;

// Opens "/pos" in a window of the given width and returns the shown body, its products reloaded.
PosBody* openPos(PosFixture& f, int width) {
    Navigator::instance().setRoutes(AppRoutes::routes());
    f.env.window()->resize(width, 900);
    f.env.window()->show();
    const qsizetype loads = f.requestsTo(u"/api/products"_s).size();
    Navigator::instance().offAllNamed(u"/pos"_s);
    // Opening the page reloads the products: wait for it, so that it does not land mid-test.
    waitUntil(
        [&] { return f.requestsTo(u"/api/products"_s).size() > loads && !f.pos->isLoading(); });
    settle();
    auto* page = qobject_cast<PosPage*>(Navigator::instance().currentPage());
    return page ? page->currentWidget()->findChild<PosBody*>() : nullptr;
}

// The desktop till with one "Fanta Orange" in the cart, on the payment step: "Complete Payment"
// shows and can be pressed.
PosBody* openPaymentStep(PosFixture& f) {
    PosBody* body = openPos(f, 1280);
    if (!body) return nullptr;
    f.pos->addToCart(f.productById(u"2"_s));
    f.pos->goToPaymentStep();
    if (!waitUntil([&] { return body->cart()->width() == 366; })) return nullptr;
    settle();
    return body;
}

// The till at `width` in the active window, as a cashier at the keyboard finds it.
PosBody* openActivePos(PosFixture& f, int width) {
    PosBody* body = openPos(f, width);
    if (!body) return nullptr;
    body->window()->activateWindow();
    return QTest::qWaitForWindowActive(body->window()) ? body : nullptr;
}

// The active desktop till with "Fanta Orange" scanned into the cart and "Continue" clicked:
// "Complete Payment" shows.
PosBody* scanToPaymentStep(PosFixture& f) {
    PosBody* body = openActivePos(f, 1280);
    if (!body) return nullptr;
    WindowInput::scan(body->window(), u"5449000011527"_s);
    if (!waitUntil([&] { return body->cart()->width() == 366; })) return nullptr;
    settle();
    WindowInput::click(body->cart()->continueButton());
    settle();
    return body->cart()->completeButton()->isVisible() ? body : nullptr;
}

// Clicks `target` through the window once it takes input: shown, enabled, in the active window
// and not covered (what lies at its centre is it or inside it, so no dialog's barrier is over
// it); a kit button also once it can be pressed. False when it never does.
bool pressWhenReady(QWidget* target) {
    const QPointer<QWidget> w = target;
    const bool ready = waitUntil([&w] {
        if (!w || !w->isVisible() || !w->isEnabled() || !w->window()->isActiveWindow())
            return false;
        if (auto* button = qobject_cast<PrimaryButton*>(w.data()); button && !button->isPressable())
            return false;
        QWidget* top = w->window();
        QWidget* hit = top->childAt(w->mapTo(top, w->rect().center()));
        return hit && (hit == w || w->isAncestorOf(hit));
    });
    if (ready) WindowInput::click(w);
    return ready;
}

// Sales are recorded (as sale 3), each answer held until `gate` lets it go.
void holdSales(PosFixture& f, const AnswerGate& gate) {
    f.env.server()->override(
        u"POST"_s, u"/api/createTransaction"_s, gate.hold([](const DevRequest&, DemoState&) {
            return DevResponse::raw(201, R"({"data":{"id":3}})", u"application/json"_s);
        }));
}

std::optional<PosProductGrid::Card> cardFor(PosBody* body, const QString& name) {
    for (const PosProductGrid::Card& card : body->grid()->visibleCards())
        if (card.name == name) return card;
    return std::nullopt;
}

// The name on the till's category button.
ElidedLabel* categoryLabel(PosBody* body) {
    return body->categoryButton()->findChild<ElidedLabel*>(u"posCategoryLabel"_s);
}

// Clicks the grid where a person would: at a point of its viewport.
void clickGrid(PosBody* body, const QPoint& at) {
    WindowInput::click(body->grid()->viewport(), at);
}

template <class W>
W* child(QWidget* in, const QString& name) {
    return in->findChild<W*>(name);
}

// Times of the window system for the input below, in ms: ahead of any the tests gave before, so
// that only the input given close times here can make a double click or a burst.
ulong inputClock = 1ul << 31;

// A press and release of the left button at `inWindow` of `window`, `at` ms by the window
// system's clock: clicks close in time and place make a double click, as on the window system.
void clickAt(QWidget* window, QPoint inWindow, ulong at) {
    QWindow* handle = window->windowHandle();
    const QPointF local(inWindow);
    const QPointF global(window->mapToGlobal(inWindow));
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        handle, at, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        handle, at + 10, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    QCoreApplication::processEvents();
}

// A scanner's burst (digits, then Enter) while `popup` holds the keyboard: the window system hands
// every key to the popup's window, also after the first one closed it, until it has let the
// keyboard go, and a fast scanner's keys come before that. The event loop turns between keys, so
// a popup that deletes itself on closing is gone before the next key; a key for a window that no
// longer exists is lost, as on the window system.
void scanAtPopup(QWidget* popup, const QString& code) {
    inputClock += 1000;
    const QPointer<QWindow> handle = popup->windowHandle();
    const auto key = [&handle](int k, const QString& text) {
        if (handle) {
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
                handle, inputClock, QEvent::KeyPress, k, Qt::NoModifier, text);
            QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
                handle, inputClock, QEvent::KeyRelease, k, Qt::NoModifier, text);
        }
        inputClock += 5;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    for (const QChar c : code) key(int(c.unicode()), QString(c));
    key(Qt::Key_Return, u"\r"_s);
}
}  // namespace

class TestPosPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { DialogHost::closeAll(); }

    void columnsFollowTheRowAndTheCart_data() {
        QTest::addColumn<double>("row");
        QTest::addColumn<bool>("cart");
        QTest::addColumn<int>("columns");
        QTest::newRow("1200, empty cart") << 1200.0 << false << 5;
        QTest::newRow("1200, cart shown") << 1200.0 << true << 3;
        QTest::newRow("narrow: at least one") << 200.0 << false << 1;
        QTest::newRow("narrow with cart") << 500.0 << true << 1;
        QTest::newRow("very wide: at most ten") << 2600.0 << false << 10;
    }
    void columnsFollowTheRowAndTheCart() {
        QFETCH(double, row);
        QFETCH(bool, cart);
        QFETCH(int, columns);
        QCOMPARE(PosProductGrid::columnsFor(row, cart), columns);
    }

    void layoutsByWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("categoryButton");
        QTest::newRow("mobile") << 600 << int(PosBody::Kind::Mobile) << false;
        QTest::newRow("tablet") << 900 << int(PosBody::Kind::Tablet) << true;
        QTest::newRow("desktop") << 1280 << int(PosBody::Kind::Desktop) << true;
    }
    void layoutsByWidth() {
        QFETCH(int, width);
        QFETCH(int, kind);
        QFETCH(bool, categoryButton);
        PosFixture f;
        QVERIFY(f.loaded);
        f.env.server()->clearLog();
        PosBody* body = openPos(f, width);
        QVERIFY(body);
        QCOMPARE(int(body->kind()), kind);
        QCOMPARE(body->categoryButton() != nullptr, categoryButton);
        QCOMPARE(body->searchField()->placeholderText(), u"Search by name or barcode..."_s);
        // Opening the page reloads the products (not the categories).
        QVERIFY(waitUntil([&] { return f.requestsTo(u"/api/products"_s).size() == 1; }));
        QVERIFY(f.requestsTo(u"/api/category"_s).isEmpty());
        // Every product fits on screen here, each on one card.
        QVERIFY(waitUntil([&] { return body->grid()->visibleCards().size() == 5; }));
    }

    void cardShowsTheProductAndAddsIt() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        std::optional<PosProductGrid::Card> nut = cardFor(body, u"Cola Nut"_s);
        QVERIFY(nut);
        QCOMPARE(nut->shownName, u"Cola Nut"_s);
        QCOMPARE(nut->category, u"(Snacks)"_s);
        QCOMPARE(nut->price, u"\u20A6150"_s);  // 149.5, rounded
        QCOMPARE(nut->stock, u"0 units left"_s);
        QCOMPARE(nut->picture, NetworkImage::State::Empty);  // no picture: the placeholder
        QCOMPARE(cardFor(body, u"Rice 10kg"_s)->stock, u"0 units left"_s);  // no quantity
        QCOMPARE(cardFor(body, u"Sugar"_s)->price, u"\u20A6900"_s);

        const double row = body->grid()->parentWidget()->width();
        QCOMPARE(body->grid()->columns(), PosProductGrid::columnsFor(row, false));
        QCOMPARE(body->cart()->targetWidth(), 0);
        clickGrid(body, nut->addButton.center());
        settle();  // the cart opens: fewer columns, the card moves
        nut = cardFor(body, u"Cola Nut"_s);
        QVERIFY(nut);
        clickGrid(body, nut->addButton.center());  // out of stock, still added
        QCOMPARE(f.cartLines(), QStringList{"4x2"});
        QCOMPARE(body->cart()->targetWidth(), 366);
        QCOMPARE(body->grid()->columns(), PosProductGrid::columnsFor(row, true));
        QVERIFY(body->grid()->columns() < PosProductGrid::columnsFor(row, false));
    }

    // Only a press and a release on one card's "Add to Cart" add it; the rest of a card, the
    // space between cards and a press carried to another card's button add nothing.
    void onlyTheButtonAdds_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("release");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("button") << "button"
                                << "button" << QStringList{"1x1"};
        QTest::newRow("picture") << "picture"
                                 << "picture" << QStringList();
        QTest::newRow("name") << "name"
                              << "name" << QStringList();
        QTest::newRow("between cards") << "gap"
                                       << "gap" << QStringList();
        QTest::newRow("carried to another button") << "button"
                                                   << "other" << QStringList();
    }
    void onlyTheButtonAdds() {
        QFETCH(QString, press);
        QFETCH(QString, release);
        QFETCH(QStringList, lines);
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        const std::optional<PosProductGrid::Card> cola = cardFor(body, u"Coca-Cola 50cl"_s);
        const std::optional<PosProductGrid::Card> fanta = cardFor(body, u"Fanta Orange"_s);
        QVERIFY(cola && fanta);
        QCOMPARE(fanta->rect.top(), cola->rect.top());  // side by side
        const QHash<QString, QPoint> at{
            {u"button"_s, cola->addButton.center()},
            {u"picture"_s, cola->rect.topLeft() + QPoint(30, 30)},
            {u"name"_s, cola->nameArea.center()},
            {u"gap"_s,
             QPoint((cola->rect.right() + fanta->rect.left()) / 2, cola->addButton.center().y())},
            {u"other"_s, fanta->addButton.center()},
        };
        QWidget* viewport = body->grid()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at.value(press));
        QTest::mouseMove(viewport, at.value(release));
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at.value(release));
        QCOMPARE(f.cartLines(), lines);
    }

    // The grid is one stop of the keyboard: arrows move between cards, Enter and Space add the
    // card in focus.
    void keyboardAddsTheCardInFocus() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        PosProductGrid* grid = body->grid();
        QApplication::setActiveWindow(f.env.window());
        QVERIFY(QTest::qWaitForWindowActive(f.env.window(), 15000));
        grid->setFocus(Qt::TabFocusReason);
        QVERIFY(waitUntil([&] { return grid->hasFocus(); }));
        QCOMPARE(grid->currentIndex(), 0);
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(f.cartLines(), QStringList{"2x2"});
        QTest::keyClick(grid, Qt::Key_End);
        QTest::keyClick(grid, Qt::Key_Right);  // stays on the last
        QTest::keyClick(grid, Qt::Key_Enter);
        QCOMPARE(f.cartLines(), (QStringList{"2x2", "5x1"}));
        QTest::keyClick(grid, Qt::Key_Home);
        QTest::keyClick(grid, Qt::Key_Left);  // stays on the first
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(f.cartLines(), (QStringList{"2x2", "5x1", "1x1"}));

        // A new search starts again at its first card.
        f.pos->searchProducts(u"sugar"_s);
        QCOMPARE(grid->currentIndex(), 0);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(f.cartLines(), (QStringList{"2x2", "5x2", "1x1"}));
    }

    // A name too long for its card is cut, the category beside it stays whole, and the whole
    // name shows on hover; a name that fits has no tool tip.
    void longNamesAreCutAndShowWholeOnHover() {
        PosFixture f;
        QVERIFY(f.loaded);
        const QString longName = u"Golden Penny Semovita Premium Wheat Meal 10kg Family Pack"_s;
        f.changeStored(3, {{u"itemName"_s, longName}});
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        QVERIFY(waitUntil([&] { return cardFor(body, longName).has_value(); }));
        const PosProductGrid::Card rice = *cardFor(body, longName);
        QVERIFY(rice.shownName.endsWith(QChar(0x2026)));
        QVERIFY(longName.startsWith(rice.shownName.chopped(1)));
        QCOMPARE(rice.category, u"(Groceries)"_s);
        QVERIFY(rice.rect.contains(rice.categoryArea));
        QVERIFY(!rice.categoryArea.intersects(rice.nameArea));
        QVERIFY(rice.categoryArea.width() >=
                QFontMetrics(PosProductCard::smallFont()).horizontalAdvance(rice.category));

        QWidget* viewport = body->grid()->viewport();
        QHelpEvent over(QEvent::ToolTip, rice.nameArea.center(),
                        viewport->mapToGlobal(rice.nameArea.center()));
        QApplication::sendEvent(viewport, &over);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), ToolTipText::plain(longName));

        const PosProductGrid::Card sugar = *cardFor(body, u"Sugar"_s);
        QCOMPARE(sugar.shownName, u"Sugar"_s);
        QHelpEvent overShort(QEvent::ToolTip, sugar.nameArea.center(),
                             viewport->mapToGlobal(sugar.nameArea.center()));
        QApplication::sendEvent(viewport, &overShort);
        QVERIFY(waitUntil([] { return !QToolTip::isVisible(); }));
    }

    // Pictures are fetched for the cards in view only, painted over the card when they come, and
    // a picture that cannot be loaded leaves the grey area.
    void picturesLoadForCardsInView() {
        PosFixture f;
        QVERIFY(f.loaded);
        constexpr int kProducts = 60;
        const QByteArray png = filledPng(40, 20, Qt::red, QImage::Format_RGB32);
        f.env.server()->withState([&](DemoState& s) {
            QJsonArray products;
            for (int i = kProducts; i >= 1; --i) {
                QJsonObject p = PosTestData::product(i, u"Item %1"_s.arg(i), u"Groceries"_s, 100,
                                                     QJsonValue::Null);
                // The first has a picture the server does not have.
                const QString path =
                    i == 1 ? u"storage/products/gone.png"_s : u"storage/products/p%1.png"_s.arg(i);
                p.insert(u"images"_s, QJsonArray{path});
                if (i != 1) s.catalogue.uploads.insert(path, png);
                products.append(p);
            }
            s.catalogue.products = products;
            return 0;
        });
        awaitTask(f.pos->fetchProducts());
        QCOMPARE(f.pos->filteredCount(), kProducts);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        PosProductGrid* grid = body->grid();
        auto settled = [&] {
            for (const PosProductGrid::Card& c : grid->visibleCards())
                if (c.picture == NetworkImage::State::Loading) return false;
            return true;
        };
        auto fetched = [&] {
            QSet<QString> out;
            for (const LoggedRequest& r : f.env.server()->requests())
                if (r.path.startsWith(u"/storage/products/"_s)) out << r.path.section(u'/', -1);
            return out;
        };
        QVERIFY(waitUntil(settled));
        const QList<PosProductGrid::Card> first = grid->visibleCards();
        QVERIFY(first.size() < kProducts);
        QSet<QString> expected;
        for (const PosProductGrid::Card& c : first)
            expected << (c.productId == u"1"_s ? u"gone.png"_s : u"p%1.png"_s.arg(c.productId));
        QCOMPARE(fetched(), expected);
        QCOMPARE(first.first().picture, NetworkImage::State::Failed);
        QCOMPARE(first.at(1).picture, NetworkImage::State::Loaded);

        // What is painted: the red picture on a loaded card, the grey area on the failed one.
        const QImage shown = grid->viewport()->grab().toImage();
        const QRect failedPicture = first.first().rect.adjusted(1, 1, -1, 0);
        QCOMPARE(shown.pixelColor(failedPicture.left() + 12, failedPicture.top() + 12),
                 QColor(0xEA, 0xEC, 0xF0));
        QCOMPARE(shown.pixelColor(first.at(1).rect.left() + 30, first.at(1).rect.top() + 70),
                 QColor(Qt::red));

        // Scrolled to the end: the last cards' pictures come, and only theirs.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QVERIFY(waitUntil(
            [&] { return grid->visibleCards().last().productId == QString::number(kProducts); }));
        QVERIFY(waitUntil(settled));
        for (const PosProductGrid::Card& c : grid->visibleCards())
            expected << u"p%1.png"_s.arg(c.productId);
        QCOMPARE(fetched(), expected);
        QVERIFY(expected.size() < kProducts);
    }

    // After a sale the cards show the stock the controller took off.
    void stockFollowsASale() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        QCOMPARE(cardFor(body, u"Fanta Orange"_s)->stock, u"10 units left"_s);
        f.pos->addToCart(f.productById(u"2"_s));
        f.pos->updateQuantity(u"2"_s, 3);
        QVERIFY(awaitTask(f.pos->createTransaction()));
        QCOMPARE(cardFor(body, u"Fanta Orange"_s)->stock, u"7 units left"_s);
    }

    void cartPanelFollowsTheCart() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        PosCartSection* cart = body->cart();
        f.pos->addToCart(f.productById(u"4"_s));
        f.pos->updateQuantity(u"4"_s, 2);
        f.pos->addToCart(f.productById(u"3"_s));
        f.pos->updateQuantity(u"3"_s, 3);
        QCOMPARE(cart->headerText(), u"Cart (5)"_s);
        QCOMPARE(cart->totalText(), u"\u20A6331"_s);  // 2 x 149.5 + 3 x 10.5 = 330.5, rounded
        QCOMPARE(cart->lines().size(), 2);
        QCOMPARE(cart->lines().first()->quantityText(), u"2"_s);
        QCOMPARE(cart->lines().first()->unitPriceText(), u"\u20A6150"_s);

        // The summary shows the real subtotal.
        child<QToolButton>(cart, u"posCartSummaryToggle"_s)->click();
        const QList<Cartdetailrow*> rows = cart->findChildren<Cartdetailrow*>();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0)->label(), u"Subtotal"_s);
        QCOMPARE(rows.at(0)->value(), u"\u20A6330.50"_s);
        QCOMPARE(rows.at(1)->value(), u"\u20A60.00"_s);
        QVERIFY(rows.at(0)->isVisibleTo(cart));

        // Step 2: the chips; exactly one chosen.
        cart->continueButton()->click();
        QCOMPARE(f.pos->checkoutStep(), 2);
        QVERIFY(!cart->continueButton()->isVisibleTo(cart));
        QVERIFY(cart->completeButton()->isVisibleTo(cart));
        QVERIFY(rows.at(0)->isVisibleTo(cart));  // the summary stays open
        QVERIFY(!child<QToolButton>(cart, u"posCartSummaryToggle"_s)->isVisibleTo(cart));
        const QList<PaymentChip*> chips = cart->chips();
        QCOMPARE(chips.size(), 3);
        QVERIFY(chips.at(0)->isSelected());
        chips.at(2)->click();
        chips.at(2)->click();
        QCOMPARE(f.pos->paymentMethod(), u"transfer"_s);
        QVERIFY(!chips.at(0)->isSelected() && chips.at(2)->isSelected());

        // Minus at 1 removes the line; removing the last line closes the panel.
        PosCartLine* rice = cart->lines().at(1);
        f.pos->updateQuantity(u"3"_s, 1);
        child<QToolButton>(rice, u"posCartMinus"_s)->click();
        QCOMPARE(f.cartLines(), QStringList{"4x2"});
        child<QToolButton>(cart->lines().first(), u"posCartLineRemove"_s)->click();
        QCOMPARE(cart->targetWidth(), 0);
    }

    // Lines of products that left the cart serve the products added next: such a line shows and
    // acts on its new product only.
    void linesOfANewSaleShowOnlyTheirProducts() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        PosCartSection* cart = body->cart();
        for (const QString& id : {u"4"_s, u"3"_s}) f.pos->addToCart(f.productById(id));
        settle();
        QCOMPARE(cart->lines().size(), 2);
        f.pos->clearCart();
        settle();
        QCOMPARE(cart->lines().size(), 0);

        const Product& first = f.productById(u"1"_s);
        const Product& second = f.productById(u"5"_s);
        f.pos->addToCart(first);
        f.pos->addToCart(second);
        settle();
        const QList<PosCartLine*> lines = cart->lines();
        QCOMPARE(lines.size(), 2);
        const QList<const Product*> shown{&first, &second};
        for (int i = 0; i < 2; ++i) {
            QVERIFY(lines[i]->isVisible());
            QCOMPARE(lines[i]->productId(), shown[i]->id);
            QCOMPARE(child<ElidedLabel>(lines[i], u"posCartLineName"_s)->text(),
                     shown[i]->itemName);
            QCOMPARE(lines[i]->quantityText(), u"1"_s);
            QCOMPARE(lines[i]->unitPriceText(), PosStyle::wholeNaira(shown[i]->unitPrice));
            // What a screen reader reads of the painted figures.
            QCOMPARE(lines[i]->accessibleDescription(),
                     u"1 \u00D7 "_s + PosStyle::wholeNaira(shown[i]->unitPrice));
        }
        QCOMPARE(cart->headerText(), u"Cart (2)"_s);
        // The controls act on the products shown now.
        child<QToolButton>(lines[1], u"posCartPlus"_s)->click();
        QCOMPARE(f.cartLines(), (QStringList{u"1x1"_s, u"5x2"_s}));
        child<QToolButton>(lines[0], u"posCartMinus"_s)->click();
        QCOMPARE(f.cartLines(), QStringList{u"5x2"_s});
        settle();
        QCOMPARE(cart->lines(), QList<PosCartLine*>{lines[1]});
        QCOMPARE(lines[1]->quantityText(), u"2"_s);
        QCOMPARE(lines[1]->accessibleDescription(),
                 u"2 \u00D7 "_s + PosStyle::wholeNaira(second.unitPrice));
    }

    // The count, the total and a line's quantity show whole however wide they grow: the panel
    // keeps their room from one scan to the next, and it must widen for a longer figure.
    void figuresShowWholeAtAnyWidth_data() {
        QTest::addColumn<int>("quantity");
        QTest::newRow("one") << 1;
        QTest::newRow("a dozen") << 12;
        QTest::newRow("wider than the panel expects") << 123456789;
    }
    void figuresShowWholeAtAnyWidth() {
        QFETCH(int, quantity);
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        PosCartSection* cart = body->cart();
        f.pos->addToCart(f.productById(u"3"_s));
        settle();
        f.pos->addToCart(f.productById(u"4"_s));
        f.pos->updateQuantity(u"4"_s, quantity);
        settle();

        QCOMPARE(cart->headerText(), u"Cart (%1)"_s.arg(quantity + 1));
        QCOMPARE(cart->totalText(), PosStyle::wholeNaira(f.pos->totalPrice()));
        for (const QString& name : {u"posCartTitle"_s, u"posCartTotal"_s}) {
            auto* label = child<QLabel>(cart, name);
            QVERIFY(label);
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
            QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(name));
        }

        // The quantity sits between minus and plus, with 6 pixels on each side.
        PosCartLine* line = cart->lines().at(1);
        QCOMPARE(line->quantityText(), QString::number(quantity));
        auto* minus = child<QToolButton>(line, u"posCartMinus"_s);
        auto* plus = child<QToolButton>(line, u"posCartPlus"_s);
        const QFontMetrics metrics(KitFont::plexSans(13, QFont::DemiBold));
        const int room = plus->x() - (minus->x() + minus->width()) - 12;
        QVERIFY2(room >= qMax(22, metrics.horizontalAdvance(line->quantityText())),
                 qPrintable(QString::number(room)));
        QVERIFY(line->rect().contains(plus->geometry()));

        // Back to one, the line looks as a new line does.
        f.pos->updateQuantity(u"4"_s, 1);
        settle();
        QCOMPARE(line->quantityText(), u"1"_s);
        QCOMPARE(
            plus->x() - (minus->x() + minus->width()),
            child<QToolButton>(cart->lines().at(0), u"posCartPlus"_s)->x() -
                (child<QToolButton>(cart->lines().at(0), u"posCartMinus"_s)->x() + minus->width()));
    }

    void completePaymentRefusesPressesWhileRecording() {
        PosFixture f;
        QVERIFY(f.loaded);
        AnswerGate recording;
        holdSales(f, recording);
        PosBody* body = openPaymentStep(f);
        QVERIFY(body);
        PrimaryButton* complete = body->cart()->completeButton();
        QVERIFY(complete->isPressable());
        QVERIFY(WindowInput::click(complete));
        QVERIFY(f.pos->isProcessing());
        QVERIFY(!complete->isPressable());
        QVERIFY(WindowInput::pressAnyway(complete));
        recording.release();
        QVERIFY(waitUntil([&] { return DialogHost::openCount() == 1; }));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
        QVERIFY(f.pos->cartItems().isEmpty());
    }

    // Three clicks 60 ms apart on "Complete Payment": one sale. The clicks of the burst that
    // come after the answer land beside "Payment successful" and leave it open, so that the
    // offer to print is seen; a click after a pause closes it, and nothing else. The next
    // customer's first product opens at the first step, with its total and "Continue".
    void tripleClickOnCompletePayment_data() {
        QTest::addColumn<int>("answerAfter");  // the sale's answer comes after this click
        QTest::newRow("answer after the first click") << 1;
        QTest::newRow("answer after the second click") << 2;
    }
    void tripleClickOnCompletePayment() {
        QFETCH(int, answerAfter);
        PosFixture f;
        QVERIFY(f.loaded);
        AnswerGate recording;
        holdSales(f, recording);
        PosBody* body = scanToPaymentStep(f);
        QVERIFY(body);
        QWidget* window = body->window();
        PosCartSection* cart = body->cart();
        const QPoint at =
            cart->completeButton()->mapTo(window, cart->completeButton()->rect().center());

        inputClock += 1000;
        for (int click = 1; click <= 3; ++click) {
            clickAt(window, at, inputClock);
            inputClock += 60;
            if (click == answerAfter) {
                recording.release();
                QVERIFY(waitUntil([] {
                    return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) != nullptr;
                }));
            }
        }
        settle();
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
        QVERIFY(qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()));
        QVERIFY(f.pos->cartItems().isEmpty());
        QCOMPARE(f.pos->checkoutStep(), 1);
        inputClock += 1000;
        clickAt(window, at, inputClock);  // beside the dialog, after a pause
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);

        WindowInput::scan(window, u"5449000000996"_s);  // Coca-Cola 50cl, 300
        QCOMPARE(f.cartLines(), QStringList{"1x1"});
        QVERIFY(waitUntil([&] { return cart->width() == 366; }));
        settle();
        QCOMPARE(f.pos->checkoutStep(), 1);
        QVERIFY(cart->continueButton()->isVisible());
        QVERIFY(!cart->completeButton()->isVisible());
        QCOMPARE(cart->totalText(), PosStyle::wholeNaira(300));
    }

    // Enter, Enter on "Complete Payment" (or Space, Space, or a click and at once a key): the
    // first records the sale, the next comes as "Payment successful" opens and presses nothing
    // there, nor do more keys each soon after the one before: the message stays, to be read, and
    // no receipt is printed. A deliberate key after a pause presses the focused "Print".
    void aQuickKeyAfterCompletePaymentPrintsNothing_data() {
        QTest::addColumn<QString>("first");    // what records the sale
        QTest::addColumn<QList<int>>("next");  // keys, each 150 ms after the one before
        const QList<int> enter{Qt::Key_Return};
        const QList<int> space{Qt::Key_Space};
        QTest::newRow("Enter, Enter") << u"Enter"_s << enter;
        QTest::newRow("keypad Enter twice") << u"keypad Enter"_s << QList<int>{Qt::Key_Enter};
        QTest::newRow("Space, Space") << u"Space"_s << space;
        QTest::newRow("click, Enter") << u"click"_s << enter;
        QTest::newRow("click, Space") << u"click"_s << space;
        QTest::newRow("Enter, then three more")
            << u"Enter"_s << QList<int>{Qt::Key_Return, Qt::Key_Return, Qt::Key_Return};
    }
    void aQuickKeyAfterCompletePaymentPrintsNothing() {
        QFETCH(QString, first);
        QFETCH(QList<int>, next);
        DialogClock::Held clock;
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = scanToPaymentStep(f);
        QVERIFY(body);
        QWidget* window = body->window();
        PrimaryButton* complete = body->cart()->completeButton();
        int printed = 0;
        ReceiptPrinter::setPrintHookForTests([&](const QByteArray&, const QString&) { ++printed; });
        const auto press = [window](int key) {
            WindowInput::pressKeyAt(window, DialogClock::now(), key,
                                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        };

        if (first == u"click"_s) {
            WindowInput::click(complete);
        } else {
            QVERIFY(WindowInput::tabTo(complete));
            press(first == u"Space"_s   ? Qt::Key_Space
                  : first == u"Enter"_s ? Qt::Key_Return
                                        : Qt::Key_Enter);
        }
        QVERIFY(waitUntil([] {
            return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) != nullptr;
        }));
        const QPointer<QWidget> shown = DialogHost::topContent();
        for (const int key : next) {
            DialogClock::pass(150);
            press(key);
        }
        settle();
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(DialogHost::topContent(), shown.data());
        QCOMPARE(printed, 0);
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);

        DialogClock::pause();
        press(next.first());
        ReceiptPrinter::setPrintHookForTests({});
        QCOMPARE(printed, 1);
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
    }

    // Return held down on "Complete Payment" records the sale and goes on repeating over
    // "Payment successful": no repeat presses "Print", also one the window system leaves
    // unmarked (an X server's repeat is a release and a press with one time stamp). Nor does a
    // second key pressed soon after the first, or before the message showed, that a busy machine
    // hands over only after the double-click interval: keys are timed by when they were pressed.
    // The message stays, nothing is printed; after a pause Return prints and Escape closes it.
    void aHeldOrLateKeyAfterCompletePaymentPrintsNothing_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("then");
        const int print = Qt::Key_Return;
        const int close = Qt::Key_Escape;
        QTest::newRow("Return held, a repeat unmarked; Return") << u"held"_s << print;
        QTest::newRow("Return held, a repeat unmarked; Escape") << u"held"_s << close;
        QTest::newRow("Space, Space handed over late; Return") << u"Space, late"_s << print;
        QTest::newRow("Space, Space handed over late; Escape") << u"Space, late"_s << close;
        QTest::newRow("Return, Return handed over late; Return") << u"Return, late"_s << print;
        QTest::newRow("Space, Space pressed before the message showed, handed over late; Return")
            << u"Space, before"_s << print;
    }
    void aHeldOrLateKeyAfterCompletePaymentPrintsNothing() {
        QFETCH(QString, keys);
        QFETCH(int, then);
        DialogClock::Held clock;
        PosFixture f;
        QVERIFY(f.loaded);
        AnswerGate recording;
        holdSales(f, recording);
        PosBody* body = scanToPaymentStep(f);
        QVERIFY(body);
        QWidget* window = body->window();
        int printed = 0;
        ReceiptPrinter::setPrintHookForTests([&](const QByteArray&, const QString&) { ++printed; });
        const int key = keys.startsWith(u"Space"_s) ? Qt::Key_Space : Qt::Key_Return;
        QVERIFY(WindowInput::tabTo(body->cart()->completeButton()));

        // The first key records the sale; the server answers 50 ms later (300 ms, after the
        // second key), and "Payment successful" opens.
        const ulong first = DialogClock::now();
        const bool held = keys == u"held"_s;
        if (held)
            WindowInput::sendKey(window, QEvent::KeyPress, key, first);
        else
            WindowInput::pressKeyAt(window, first, key);
        QVERIFY(f.pos->isProcessing());
        DialogClock::pass(keys.endsWith(u"before"_s) ? 300 : 50);
        recording.release();
        QVERIFY(waitUntil([] {
            return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) != nullptr;
        }));
        const QPointer<QWidget> shown = DialogHost::topContent();

        if (held) {
            // The window system repeats the key from 250 ms on, every 33 ms, as releases and
            // presses marked as repeats, but for one well after the interval; let go at 1.2 s.
            DialogClock::pass(200);
            for (int repeat = 0; repeat < 29 && shown; ++repeat) {
                for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress})
                    WindowInput::sendKey(window, type, key, DialogClock::now(), repeat != 12);
                DialogClock::pass(33);
            }
            WindowInput::sendKey(window, QEvent::KeyRelease, key, DialogClock::now());
        } else {
            // The second key, 150 ms after the first, comes a second after the message opened.
            DialogClock::pass(1000);
            WindowInput::pressKeyAt(window, first + 150, key);
        }
        settle();
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(DialogHost::topContent(), shown.data());
        QCOMPARE(printed, 0);
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);

        DialogClock::pause();
        WindowInput::pressKeyAt(window, DialogClock::now(), then);
        settle();
        ReceiptPrinter::setPrintHookForTests({});
        QCOMPARE(printed, then == Qt::Key_Return ? 1 : 0);
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
    }

    // Presses refused while a sale is recorded show one message, renewed by each refusal (the
    // last one's words) rather than queued after it, and it goes when the sale's answer comes:
    // nothing of it shows under "Payment successful" or comes up after the sale.
    void refusalsShowOneMessageGoneWithTheAnswer() {
        PosFixture f;
        QVERIFY(f.loaded);
        AnswerGate recording;
        holdSales(f, recording);
        PosBody* body = scanToPaymentStep(f);
        QVERIFY(body);
        QWidget* window = body->window();
        PosCartSection* cart = body->cart();
        WindowInput::click(cart->completeButton());
        QVERIFY(f.pos->isProcessing());
        Snackbar::clearAll();

        // The refusal told last, alone: none waits behind it, and what shows (unless it has gone
        // with its time on a slow machine) is that refusal.
        const auto oneRefusal = [](const QString& message) {
            return Snackbar::latestTitle() == u"Sale in progress"_s &&
                   Snackbar::latestMessage() == message && Snackbar::queuedCount() == 0 &&
                   (!Snackbar::isShowing() || Snackbar::currentMessage() == message);
        };
        WindowInput::click(child<QToolButton>(cart->lines().at(0), u"posCartPlus"_s));
        QVERIFY(oneRefusal(PosController::kCartBelongsToSale));
        WindowInput::scan(window, u"5449000000996"_s);
        QVERIFY(oneRefusal(PosController::scanRefusedWhileRecording(u"5449000000996"_s)));
        WindowInput::click(child<QPushButton>(body, u"posNewSale"_s));
        QVERIFY(oneRefusal(PosController::kCartBelongsToSale));
        WindowInput::scan(window, u"ABC-123"_s);
        QVERIFY(oneRefusal(PosController::scanRefusedWhileRecording(u"ABC-123"_s)));

        recording.release();
        QVERIFY(waitUntil([] {
            return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) != nullptr;
        }));
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(Snackbar::queuedCount(), 0);
        QCOMPARE(f.cartLines(), QStringList());
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
    }

    // The cashier's till is the bottom page: back from Invoices it is shown again, not opened,
    // and it reads the catalogue again all the same: a stock changed and a product deleted
    // meanwhile show.
    void cashiersTillIsReadAgainOnReturn() {
        using namespace AppClient;
        Client client;
        DevServer& server = *client.env.server();
        server.withState([](DemoState& s) {
            s.catalogue.products = PosTestData::products();
            s.catalogue.categories = PosTestData::categories();
            return 0;
        });
        PosController* pos = client.withTill();
        client.signedInAs(DemoState::kCashierEmail, u"/pos"_s);
        QVERIFY(waitUntil([pos] { return !pos->isLoading() && pos->products().size() == 5; }));
        const auto shownBody = [] {
            AppClient::settle();
            return visibleChild<PosBody>(top(), {});
        };
        QVERIFY(shownBody());
        QCOMPARE(cardFor(shownBody(), u"Fanta Orange"_s)->stock, u"10 units left"_s);
        QVERIFY(cardFor(shownBody(), u"Cola Nut"_s));

        QVERIFY(tapRow(u"Invoices"_s));
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoicepage"_s);
        // The pages' reads are done: the till's next one is its own.
        auto* invoices = InvoiceController::find();
        auto* inventory = Registry::instance().find<InventoryController>();
        QVERIFY(invoices && inventory);
        QVERIFY(waitUntil([&] {
            return !invoices->isLoading() && !inventory->isLoading() && !pos->isLoading();
        }));
        server.withState([](DemoState& s) {
            const qsizetype fanta = PosTestData::storedRow(s, 2);
            QJsonObject p = s.catalogue.products.at(fanta).toObject();
            p.insert(u"quantity"_s, 25);
            s.catalogue.products.replace(fanta, p);
            s.catalogue.products.removeAt(PosTestData::storedRow(s, 4));
            return 0;
        });
        QVERIFY(tapRow(u"Pos"_s));
        QCOMPARE(Navigator::instance().currentRoute(), u"/pos"_s);
        QVERIFY(waitUntil([pos] { return !pos->isLoading() && pos->products().size() == 4; }));
        PosBody* body = shownBody();
        QVERIFY(body);
        QCOMPARE(cardFor(body, u"Fanta Orange"_s)->stock, u"25 units left"_s);
        QVERIFY(!cardFor(body, u"Cola Nut"_s));
    }

    // The connection drops after the sale was sent: the message that the sale may have been
    // recorded stays, over the cart, until "OK" (no timer runs on it or its host, so ten seconds
    // on it is still there); then the cart and "Complete Payment" are as they were, and a press
    // asks before it records one more sale.
    void unknownSaleOutcomeStaysUntilDismissed() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPaymentStep(f);
        QVERIFY(body);
        f.env.server()->answerNothing(u"POST"_s, u"/api/createTransaction"_s);
        PrimaryButton* complete = body->cart()->completeButton();
        QVERIFY(WindowInput::click(complete));
        QVERIFY(waitUntil([&] { return DialogHost::openCount() == 1 && !f.pos->isProcessing(); }));
        const QPointer<QWidget> message = DialogHost::topContent();
        QCOMPARE(lastingMessage(), PosController::kSaleOutcomeUnknown);
        QVERIFY(!Snackbar::isShowing());
        // A cashier who looked away for a while, then tapped beside the message, still finds it.
        QTest::qWait(10500);
        QVERIFY(WindowInput::pressAnyway(f.env.window(), QPoint(4, 4)));
        QVERIFY(message && message->isVisible());
        QCOMPARE(DialogHost::openCount(), 1);
        auto* ok = message->findChild<QPushButton*>(u"confirmDialogConfirm"_s);
        QCOMPARE(ok->text(), u"OK"_s);
        QVERIFY(WindowInput::click(ok));
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
        QCOMPARE(f.pos->cartItems().size(), 1);
        QCOMPARE(f.pos->checkoutStep(), 2);

        // The same cart is asked about before it goes again.
        f.env.server()->clearOverrides();
        QVERIFY(complete->isPressable());
        QVERIFY(WindowInput::click(complete));
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
        QVERIFY(WindowInput::click(
            DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s)));
        QVERIFY(waitUntil([] {
            return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) != nullptr;
        }));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 2);
    }

    // At the till as a cashier works it: "Mop and Bucket Set" scanned, "Continue", "Cash",
    // "Complete Payment"; the server records the sale and its answer is lost; "OK" on the
    // message. More is rung up on the same cart through the window (another product scanned,
    // perhaps with the Mop line removed, the same one scanned again, "+" on its line):
    // "Complete Payment" asks first, naming the sale that was sent (its total, its lines, the
    // time it left) and what "Charge again" records now. "Don't send" sends nothing; "Charge
    // again" sends the cart as it now is, once.
    void aLostSaleIsAskedAboutAfterMoreIsRungUp_data() {
        QTest::addColumn<QString>("more");
        QTest::addColumn<bool>("removeMop");
        QTest::addColumn<QStringList>("cart");
        QTest::addColumn<QString>("now");  // what "Charge again" records, as the question says
        QTest::addColumn<bool>("chargeAgain");
        const QString ariel = u"6154006074282"_s;
        const QString mop = u"6154006179011"_s;
        for (const bool chargeAgain : {false, true}) {
            const char* answer = chargeAgain ? "charge again" : "don't send";
            QTest::addRow("Ariel scanned, the Mop line removed, %s", answer)
                << ariel << true << QStringList{"1x1"} << u"₦3300 (Ariel Detergent 900g × 1)"_s
                << chargeAgain;
            QTest::addRow("Ariel scanned, the Mop line kept, %s", answer)
                << ariel << false << QStringList{"2x1", "1x1"}
                << u"₦17800 (Mop and Bucket Set × 1, Ariel Detergent 900g × 1)"_s << chargeAgain;
        }
        QTest::newRow("Mop scanned again, don't send")
            << mop << false << QStringList{"2x2"} << u"₦29000 (Mop and Bucket Set × 2)"_s << false;
        QTest::newRow("+ on its line, don't send") << u"+"_s << false << QStringList{"2x2"}
                                                   << u"₦29000 (Mop and Bucket Set × 2)"_s << false;
    }
    void aLostSaleIsAskedAboutAfterMoreIsRungUp() {
        QFETCH(QString, more);
        QFETCH(bool, removeMop);
        QFETCH(QStringList, cart);
        QFETCH(QString, now);
        QFETCH(bool, chargeAgain);
        PosFixture f;
        QVERIFY(f.loaded);
        f.changeStored(2, {{"itemName", "Mop and Bucket Set"},
                           {"unitPrice", "14500.00"},
                           {"barcode", "6154006179011"}});
        f.changeStored(1, {{"itemName", "Ariel Detergent 900g"},
                           {"unitPrice", "3300.00"},
                           {"barcode", "6154006074282"}});
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        PosCartSection* panel = body->cart();
        WindowInput::scan(window, u"6154006179011"_s);
        QVERIFY(pressWhenReady(panel->continueButton()));
        PaymentChip* cash = nullptr;
        for (PaymentChip* chip : panel->findChildren<PaymentChip*>())
            if (chip->value() == u"cash"_s) cash = chip;
        QVERIFY(cash);
        QVERIFY(pressWhenReady(cash));
        const auto sales = [&f] {
            return f.env.server()->withState(
                [](DemoState& s) { return int(s.sales.transactions.size()); });
        };
        const int before = sales();
        ServerAnswers::loseAfterStoring(f.env.server(), u"POST"_s, u"/api/createTransaction"_s,
                                        ServerAnswers::Lost::Dropped);
        const QTime pressedAt = QTime::currentTime();
        QVERIFY(pressWhenReady(panel->completeButton()));
        QVERIFY(waitUntil([] { return !lastingMessage().isEmpty(); }));
        const QTime toldAt = QTime::currentTime();
        QCOMPARE(lastingMessage(), PosController::kSaleOutcomeUnknown);
        QCOMPARE(sales(), before + 1);
        QVERIFY(pressWhenReady(
            DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s)));  // OK
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        f.env.server()->clearOverrides();

        if (more == u"+"_s) {
            QVERIFY(waitUntil([&] { return panel->lines().size() == 1; }));
            QVERIFY(
                pressWhenReady(panel->lines().constFirst()->findChild<QWidget*>(u"posCartPlus"_s)));
        } else {
            WindowInput::scan(window, more);
        }
        QVERIFY(waitUntil([&] { return f.pos->totalItems() == 2; }));
        if (removeMop) {
            QVERIFY(waitUntil([&] { return panel->lines().size() == 2; }));
            QVERIFY(pressWhenReady(
                panel->lines().constFirst()->findChild<QWidget*>(u"posCartLineRemove"_s)));
            QVERIFY(waitUntil([&] { return f.pos->cartItems().size() == 1; }));
        }
        QCOMPARE(f.cartLines(), cart);
        QVERIFY(pressWhenReady(panel->completeButton()));
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        QWidget* question = DialogHost::topContent();
        QCOMPARE(question->findChild<QLabel*>(u"confirmDialogTitle"_s)->text(),
                 u"This sale may have been recorded"_s);
        // The sale that was sent, named as it was sent, whatever the cart holds now.
        const QString asked = question->findChild<QLabel*>(u"confirmDialogMessage"_s)->text();
        const QString words =
            u"A sale of ₦14500 (Mop and Bucket Set × 1) was sent at %1 and no answer came back, "
            "so it may already be recorded. Check the sales history before charging again.\n"
            "\"Charge again\" records this cart as a new sale: %2."_s;
        QVERIFY2(asked == words.arg(pressedAt.toString(u"HH:mm"_s), now) ||
                     asked == words.arg(toldAt.toString(u"HH:mm"_s), now),
                 qPrintable(asked));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);

        if (!chargeAgain) {
            QVERIFY(pressWhenReady(question->findChild<QPushButton*>(u"confirmDialogCancel"_s)));
            QVERIFY(waitUntil(
                [] { return Snackbar::latestMessage() == PosController::kSaleNotSentAgain; }));
            QCOMPARE(DialogHost::openCount(), 0);
            QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
            QCOMPARE(sales(), before + 1);
            QCOMPARE(f.cartLines(), cart);
            return;
        }
        QCOMPARE(question->findChild<QPushButton*>(u"confirmDialogConfirm"_s)->text(),
                 u"Charge again"_s);
        QVERIFY(pressWhenReady(question->findChild<QPushButton*>(u"confirmDialogConfirm"_s)));
        QVERIFY(waitUntil([] {
            return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) != nullptr;
        }));
        // The cart as it is now, once.
        const QList<LoggedRequest> sent = f.requestsTo(u"/api/createTransaction"_s);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sales(), before + 2);
        QStringList lines;
        const QJsonObject sale = QJsonDocument::fromJson(sent.constLast().body).object();
        for (const QJsonValue& item : sale.value(u"items"_s).toArray())
            lines << u"%1x%2"_s.arg(item[u"product_id"_s].toInteger())
                         .arg(item[u"quantity"_s].toInteger());
        QCOMPARE(lines, cart);
        QCOMPARE(sale.value(u"totalAmount"_s).toDouble(), removeMop ? 3300.0 : 17800.0);
        QVERIFY(f.pos->cartItems().isEmpty());
    }

    void successDialogPrintsOrSharesThenCloses_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<int>("width");
        QTest::newRow("print, 1280") << true << 1280;
        QTest::newRow("share, 1280") << false << 1280;
        QTest::newRow("print, 380") << true << 380;
    }
    void successDialogPrintsOrSharesThenCloses() {
        QFETCH(bool, print);
        QFETCH(int, width);
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, width);
        QVERIFY(body);
        f.pos->addToCart(f.productById(u"1"_s));
        f.pos->addToCart(f.productById(u"1"_s));
        awaitTask(f.pos->printTotal());
        auto* dialog = qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        // Its box and both buttons lie inside a window narrower than the box's own width.
        QWidget* window = body->window();
        settle();
        for (QWidget* part : {dialog->findChild<QWidget*>(u"paymentSuccessBox"_s),
                              static_cast<QWidget*>(dialog->printButton()),
                              static_cast<QWidget*>(dialog->shareButton())}) {
            QVERIFY(part);
            const QRect inWindow(part->mapTo(window, QPoint(0, 0)), part->size());
            QVERIFY2(window->rect().contains(inWindow),
                     qPrintable(u"%1 at %2,%3 %4x%5"_s.arg(part->objectName())
                                    .arg(inWindow.x())
                                    .arg(inWindow.y())
                                    .arg(inWindow.width())
                                    .arg(inWindow.height())));
        }
        QCOMPARE(dialog->width(), std::min(PaymentSuccessDialog::kWidth, window->width() - 16));
        QVERIFY(dialog->animation()->isLoaded());
        QVERIFY(waitUntil([&] { return dialog->animation()->currentFrame() > 0; }));  // it plays

        int dialogsWhenPrinted = -1;
        QByteArray pdf;
        QUrl mail;
        ReceiptPrinter::setPrintHookForTests([&](const QByteArray& bytes, const QString&) {
            dialogsWhenPrinted = DialogHost::openCount();
            pdf = bytes;
        });
        MailLink::setOpenerForTests([&](const QUrl& url) {
            dialogsWhenPrinted = DialogHost::openCount();
            mail = url;
            return true;
        });
        (print ? dialog->printButton() : dialog->shareButton())->click();
        ReceiptPrinter::setPrintHookForTests({});
        MailLink::setOpenerForTests({});
        QCOMPARE(dialogsWhenPrinted, 0);  // closed first
        QCOMPARE(DialogHost::openCount(), 0);
        if (print)
            QVERIFY(pdf.startsWith("%PDF"));
        else
            QVERIFY(mail.toEncoded().contains("Total%3A%20%E2%82%A6600.00"));
    }

    void heldSalesDialog() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        auto* hold = child<QPushButton>(body, u"posHoldSale"_s);

        // An empty cart: the dialog opens, nothing is parked, no message.
        hold->click();
        QVERIFY(!Snackbar::isShowing());
        auto* dialog = qobject_cast<HeldSalesDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QWidget*>(u"heldSalesEmpty"_s));
        DialogHost::closeAll();
        QVERIFY(!body->heldBadge()->isVisibleTo(body));

        f.pos->addToCart(f.productById(u"1"_s));
        f.pos->addToCart(f.productById(u"2"_s));
        f.pos->updateQuantity(u"2"_s, 4);
        f.pos->addToCart(f.productById(u"3"_s));
        hold->click();  // parks the cart first
        QCOMPARE(Snackbar::latestTitle(), u"Sale Held"_s);
        settle();
        dialog = qobject_cast<HeldSalesDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        QCOMPARE(body->heldBadge()->text(), u"1"_s);
        QVERIFY(body->heldBadge()->isVisibleTo(body));
        HeldSaleItem* item = dialog->findChild<HeldSaleItem*>();
        QVERIFY(item);
        QCOMPARE(item->titleText(), u"Sale #"_s + f.pos->heldSales().first().id.right(6));
        QCOMPARE(item->countText(), u"3 item(s)"_s);
        QCOMPARE(item->totalText(), u"\u20A6611"_s);  // 300 + 4 x 75 + 10.5

        // Continue: back in the cart, out of the list, dialog closed.
        child<QPushButton>(item, u"heldSaleContinue"_s)->click();
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(f.cartLines(), (QStringList{"1x1", "2x4", "3x1"}));
        QVERIFY(f.pos->heldSales().isEmpty());
        QVERIFY(!body->heldBadge()->isVisibleTo(body));

        // Cancel: the dialog stays, the row goes.
        hold->click();
        settle();
        dialog = qobject_cast<HeldSalesDialog*>(DialogHost::topContent());
        child<QPushButton>(dialog->findChild<HeldSaleItem*>(), u"heldSaleCancel"_s)->click();
        settle();
        QCOMPARE(DialogHost::openCount(), 1);
        QCOMPARE(Snackbar::latestTitle(), u"Sale Cancelled"_s);
        QVERIFY(dialog->findChild<QWidget*>(u"heldSalesEmpty"_s));
    }

    void heldSaleDates_data() {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon")
            << QDateTime(QDate(2025, 3, 5), QTime(14, 7)) << "Mar 5, 2025 - 2:07 PM";
        QTest::newRow("midnight") << QDateTime(QDate(2025, 12, 31), QTime(0, 0))
                                  << "Dec 31, 2025 - 12:00 AM";
        QTest::newRow("noon") << QDateTime(QDate(2026, 1, 1), QTime(12, 0))
                              << "Jan 1, 2026 - 12:00 PM";
        QTest::newRow("morning") << QDateTime(QDate(2025, 7, 9), QTime(9, 30))
                                 << "Jul 9, 2025 - 9:30 AM";
    }
    void heldSaleDates() {
        QFETCH(QDateTime, at);
        QFETCH(QString, text);
        QCOMPARE(HeldSalesDialog::formatDateTime(at), text);
    }

    void heldSaleNumberKeepsLeadingZeros() {
        HeldSale sale;
        sale.id = u"1700000000123"_s.left(7) + u"000123"_s;
        sale.createdAt = QDateTime::currentDateTime();
        HeldSaleItem item(sale);
        QCOMPARE(item.titleText(), u"Sale #000123"_s);
    }

    void searchFieldScansAndIsClearedByTheController() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 900);
        QVERIFY(body);
        QLineEdit* field = body->searchField();
        QTest::keyClicks(field, u"fanta"_s);
        QCOMPARE(f.pos->searchQuery(), u"fanta"_s);
        QVERIFY(waitUntil([&] { return body->grid()->visibleCards().size() == 1; }));
        field->setText(u"5449000011527"_s);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(f.cartLines(), QStringList{"2x1"});
        QCOMPARE(field->text(), QString());
        QVERIFY(waitUntil([&] { return body->grid()->visibleCards().size() == 5; }));
    }

    // A scanner's burst that the machine is too busy to take in as it comes: the till's pause
    // runs out after part of the code, while the rest of its keys still wait. The part is kept,
    // the rest follows it in the field, and the whole code lands in the cart once.
    void aScanCutByAStallLandsWhole() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        QVERIFY(WindowInput::waitForKeys(window));
        const QString code = u"5449000011527"_s;  // Fanta Orange
        ulong at = 5000000;
        const auto key = [&](int k) {
            WindowInput::sendKey(window, QEvent::KeyPress, k, at);
            WindowInput::sendKey(window, QEvent::KeyRelease, k, at);
            at += 5;
        };
        QSignalSpy pause(f.pos->findChild<QTimer*>(u"posScanTimer"_s), &QTimer::timeout);
        for (const QChar c : code.left(7)) key(c.unicode());
        // The machine stalls: the pause runs out before the burst's next key is taken in.
        QTest::qSleep(PosController::kScanIdleMs * 4 / 3);
        QVERIFY(pause.wait(15000));
        QCOMPARE(body->searchField()->text(), code.left(7));
        for (const QChar c : code.mid(7)) key(c.unicode());
        key(Qt::Key_Return);
        QCOMPARE(f.cartLines(), QStringList{"2x1"});
        QCOMPARE(Snackbar::latestMessage(), u"Fanta Orange added to cart"_s);
        QCOMPARE(body->searchField()->text(), QString());
    }

    void categoryMenuChoosesAndDismissingResets() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        body->openCategoryMenu();
        auto* menu = QApplication::activePopupWidget()
                         ? qobject_cast<QMenu*>(QApplication::activePopupWidget())
                         : nullptr;
        QVERIFY(menu);
        QStringList entries;
        for (QAction* a : menu->actions()) entries << a->text();
        QCOMPARE(entries, (QStringList{"All Categories", "Beverages", "Groceries"}));
        menu->actions().at(2)->trigger();
        menu->close();
        QVERIFY(waitUntil([&] { return f.pos->selectedCategoryId() == u"11"_s; }));
        QCOMPARE(body->categoryButton()->label(), u"Groceries"_s);

        body->openCategoryMenu();
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        menu->close();  // dismissed without a choice
        QVERIFY(waitUntil([&] { return !f.pos->selectedCategoryId(); }));
        QCOMPARE(body->categoryButton()->label(), u"All Categories"_s);
    }

    // A scan while the category menu is open closes the menu, as a tap beside it does (all
    // categories), and lands in the cart, at both widths that have the menu.
    // Keys typed faster than the menu closes keep coming to the menu after the first closed it:
    // every one of them lands in the field, in order.
    void scanLandsWhileTheCategoryMenuIsOpen_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<bool>("fast");  // the keys reach the menu faster than it closes
        QTest::newRow("desktop") << 1280 << true << false;
        QTest::newRow("tablet") << 900 << false << false;
        QTest::newRow("desktop, keys faster than the menu closes") << 1280 << true << true;
        QTest::newRow("tablet, keys faster than the menu closes") << 900 << false << true;
    }
    void scanLandsWhileTheCategoryMenuIsOpen() {
        QFETCH(int, width);
        QFETCH(bool, desktop);
        QFETCH(bool, fast);
        PosFixture f;
        QVERIFY(f.loaded);
        f.pos->selectCategory(u"11"_s);  // Groceries: the scanned product is not in the grid
        PosBody* body = openActivePos(f, width);
        QVERIFY(body);
        QCOMPARE(body->kind(), desktop ? PosBody::Kind::Desktop : PosBody::Kind::Tablet);
        QWidget* window = body->window();
        QVERIFY(waitUntil([&] { return body->searchField()->hasFocus(); }));
        WindowInput::click(body->categoryButton());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);

        if (fast)
            scanAtPopup(menu, u"5449000011527"_s);
        else
            WindowInput::scan(window, u"5449000011527"_s);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.cartLines(), QStringList{"2x1"});
        QCOMPARE(Snackbar::latestTitle(), u"Added"_s);
        QCOMPARE(body->searchField()->text(), QString());
        QVERIFY(waitUntil([&] { return !f.pos->selectedCategoryId(); }));
        QVERIFY(waitUntil([&] { return body->searchField()->hasFocus(); }));
        WindowInput::scan(window, u"5449000011527"_s);
        QCOMPARE(f.cartLines(), QStringList{"2x2"});
    }

    // A category's "&" shows as written in the menu and on the button, not as a shortcut mark.
    void ampersandsShowAsWritten() {
        PosFixture f;
        f.env.server()->withState([](DemoState& s) {
            s.catalogue.categories.append(PosTestData::category(13, u"Health & Pharmacy"_s, true));
            return 0;
        });
        awaitTask(f.pos->fetchCategories());
        PosBody* body = openPos(f, 1280);
        QVERIFY(body);
        body->openCategoryMenu();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* health = menu->actions().last();
        QCOMPARE(health->text(), u"Health && Pharmacy"_s);  // "&&" draws one "&"
        QVERIFY(QKeySequence::mnemonic(health->text()).isEmpty());
        health->trigger();
        menu->close();
        QVERIFY(waitUntil([&] { return f.pos->selectedCategoryId() == u"13"_s; }));
        settle();
        QCOMPARE(categoryLabel(body)->shownText(), u"Health & Pharmacy"_s);
    }

    // A category name of 200 characters is cut at its end on the button, which stays within its
    // row beside the whole search field with its chevron showing; the whole name shows on hover.
    void longCategoryIsCutOnItsButton_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("900") << 900;
        QTest::newRow("1100") << 1100;
        QTest::newRow("1440") << 1440;
    }
    void longCategoryIsCutOnItsButton() {
        QFETCH(int, width);
        PosFixture f;
        QVERIFY(f.loaded);
        QString name;
        while (name.size() < 200) name += u"Assorted Frozen Chops & <b>Pastries</b> From Abroad "_s;
        name.truncate(200);
        f.env.server()->withState([&](DemoState& s) {
            s.catalogue.categories.append(PosTestData::category(13, name, true));
            return 0;
        });
        awaitTask(f.pos->fetchCategories());
        PosBody* body = openPos(f, width);
        QVERIFY(body);
        f.pos->selectCategory(u"13"_s);
        settle();
        QPushButton* button = body->categoryButton();

        // Within the row (as wide as the grid's), right of the whole search field, and no wider
        // than the kit allows.
        const QRect inRow = button->geometry();
        const QRect gridRow = body->grid()->parentWidget()->geometry();
        QCOMPARE(button->parentWidget(), body->grid()->parentWidget()->parentWidget());
        QVERIFY2(inRow.left() >= gridRow.left() && inRow.right() <= gridRow.right(),
                 qPrintable(u"button from %1 to %2 in a row from %3 to %4"_s.arg(inRow.left())
                                .arg(inRow.right())
                                .arg(gridRow.left())
                                .arg(gridRow.right())));
        QCOMPARE(body->searchField()->width(), 350);
        QVERIFY(body->searchField()->geometry().right() < inRow.left());
        QVERIFY(inRow.width() <= PosCategoryButton::kMaxWidth);

        ElidedLabel* label = categoryLabel(body);
        QVERIFY(label);
        QCOMPARE(label->text(), name);
        const QString shown = label->shownText();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(name.startsWith(shown.chopped(1)));
        QVERIFY(shown.size() > 2);
        QVERIFY(button->rect().contains(QRect(label->mapTo(button, QPoint()), label->size())));
        auto* arrow = button->findChild<QWidget*>(u"posCategoryArrow"_s);
        QVERIFY(arrow && arrow->isVisible());
        QVERIFY(button->rect().contains(QRect(arrow->mapTo(button, QPoint()), arrow->size())));

        // Hovering or pressing the name is hovering or pressing the button.
        const QPoint onName = label->mapTo(button, label->rect().center());
        QCOMPARE(button->window()->childAt(button->mapTo(button->window(), onName)), button);
        QHelpEvent over(QEvent::ToolTip, onName, button->mapToGlobal(onName));
        QApplication::sendEvent(button, &over);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), ToolTipText::plain(name));
        QToolTip::hideText();

        // A name that fits shows whole.
        f.pos->selectCategory(std::nullopt);
        settle();
        QCOMPARE(label->shownText(), u"All Categories"_s);
    }

    // At every width a whole card shows: where the cart leaves no room beside it for one, the
    // cart goes under the grid.
    void cardsAreNeverSqueezedBesideTheCart_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("600") << 600 << true;
        QTest::newRow("900") << 900 << false;
        QTest::newRow("1280") << 1280 << false;
    }
    void cardsAreNeverSqueezedBesideTheCart() {
        QFETCH(int, width);
        QFETCH(bool, stacked);
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openPos(f, width);
        QVERIFY(body);
        f.pos->addToCart(f.productById(u"1"_s));
        settle();
        QVERIFY(waitUntil(
            [&] { return body->cartSection()->width() > 0 || body->cartSection()->isStacked(); }));
        settle();
        QCOMPARE(body->cartSection()->isStacked(), stacked);
        QVERIFY(waitUntil([&] { return !body->grid()->visibleCards().isEmpty(); }));
        for (const PosProductGrid::Card& card : body->grid()->visibleCards())
            QVERIFY2(card.rect.width() >= 200, qPrintable(QString::number(card.rect.width())));
        const QRect grid = body->grid()->geometry();
        const QRect cart = body->cartSection()->geometry();
        QVERIFY(!grid.intersects(cart));
        if (stacked) QVERIFY(cart.top() >= grid.bottom());
    }

    // A scan (its digits and Enter, fast, at the window) after each step at the till lands in
    // the cart: the scan field has the focus back; the success dialog and the held sales close
    // and hand the scan on (the held sales also when opened from the keyboard); part of a name
    // left in the field (kept as the search) does not spoil the code typed after it, and "Add to
    // Cart" on a card it found ends that search as a scan does.
    void scanAfterEachStepLandsInTheCart_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("Add to Cart") << u"add"_s << QStringList{"1x1"} << QStringList{"1x1", "2x1"};
        QTest::newRow("+") << u"plus"_s << QStringList{"1x2"} << QStringList{"1x2", "2x1"};
        QTest::newRow("-") << u"minus"_s << QStringList{"1x1"} << QStringList{"1x1", "2x1"};
        QTest::newRow("delete") << u"delete"_s << QStringList{"3x1"} << QStringList{"3x1", "2x1"};
        QTest::newRow("completed sale, dialog showing")
            << u"sale"_s << QStringList{} << QStringList{"2x1"};
        QTest::newRow("success dialog closed by a tap outside")
            << u"tapOutside"_s << QStringList{} << QStringList{"2x1"};
        QTest::newRow("held sales showing") << u"held"_s << QStringList{} << QStringList{"2x1"};
        QTest::newRow("held sales showing, opened with the keyboard")
            << u"heldFromKeyboard"_s << QStringList{} << QStringList{"2x1"};
        QTest::newRow("held sales showing, a held sale cancelled with the keyboard")
            << u"heldCancelled"_s << QStringList{} << QStringList{"2x1"};
        QTest::newRow("search kept")
            << u"kept"_s << QStringList{"1x1"} << QStringList{"1x1", "2x1"};
        QTest::newRow("search kept, then Add to Cart")
            << u"keptAdd"_s << QStringList{"1x1", "4x1"} << QStringList{"1x1", "4x1", "2x1"};
    }
    void scanAfterEachStepLandsInTheCart() {
        QFETCH(QString, step);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        QVERIFY(waitUntil([&] { return body->searchField()->hasFocus(); }));

        // Taps as a cashier without the scanner makes them.
        const auto tapAdd = [&](const QString& name) {
            const std::optional<PosProductGrid::Card> card = cardFor(body, name);
            if (card) WindowInput::click(body->grid()->viewport(), card->addButton.center());
            settle();
            return card.has_value();
        };
        const auto tapLine = [&](int row, const QString& button) {
            QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
            settle();
            PosCartLine* line = body->cart()->lines().value(row);
            QVERIFY(line);
            WindowInput::click(child<QToolButton>(line, button));
            settle();
        };
        QVERIFY(tapAdd(u"Coca-Cola 50cl"_s));
        if (step == u"plus") {
            tapLine(0, u"posCartPlus"_s);
        } else if (step == u"minus") {
            tapLine(0, u"posCartPlus"_s);
            tapLine(0, u"posCartMinus"_s);
        } else if (step == u"delete") {
            QVERIFY(tapAdd(u"Rice 10kg"_s));
            tapLine(0, u"posCartLineRemove"_s);
        } else if (step == u"sale" || step == u"tapOutside") {
            QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
            settle();
            WindowInput::click(body->cart()->continueButton());
            settle();
            WindowInput::click(body->cart()->completeButton());
            QVERIFY(
                waitUntil([&] { return DialogHost::openCount() == 1 && !f.pos->isProcessing(); }));
            settle();
            if (step == u"tapOutside") {
                WindowInput::click(window, QPoint(4, 4));  // the barrier, outside the dialog
                QCOMPARE(DialogHost::openCount(), 0);
            }
        } else if (step.startsWith(u"held"_s)) {
            auto* hold = child<QPushButton>(body, u"posHoldSale"_s);
            if (step == u"heldFromKeyboard"_s) {
                QVERIFY(WindowInput::tabTo(hold));
                WindowInput::pressKey(window, Qt::Key_Return);
            } else {
                WindowInput::click(hold);
            }
            settle();
            auto* dialog = qobject_cast<HeldSalesDialog*>(DialogHost::topContent());
            QVERIFY(dialog);
            if (step == u"heldCancelled"_s) {
                // Its button goes with the sale: the dialog keeps the keys, and the next Enter
                // cancels nothing more.
                QVERIFY(WindowInput::tabTo(child<QPushButton>(dialog, u"heldSaleCancel"_s)));
                WindowInput::pressKey(window, Qt::Key_Return);
                settle();
                QVERIFY(f.pos->heldSales().isEmpty());
                QWidget* focused = QApplication::focusWidget();
                QVERIFY(focused == dialog || dialog->isAncestorOf(focused));
                WindowInput::pressKey(window, Qt::Key_Return);
                QCOMPARE(DialogHost::topContent(), dialog);
            }
        } else if (step.startsWith(u"kept"_s)) {
            auto* scanTimer = f.pos->findChild<QTimer*>(u"posScanTimer"_s);
            WindowInput::type(window, u"Cola"_s, 200);  // a person's pace
            QVERIFY(waitUntil([&] { return !scanTimer->isActive(); }));
            settle();
            QCOMPARE(body->searchField()->text(), u"Cola"_s);
            QVERIFY(waitUntil([&] { return body->grid()->visibleCards().size() == 2; }));
            if (step == u"keptAdd"_s) {
                QVERIFY(tapAdd(u"Cola Nut"_s));
                QCOMPARE(body->searchField()->text(), QString());
                QCOMPARE(f.pos->searchQuery(), QString());
                QVERIFY(waitUntil([&] { return body->grid()->visibleCards().size() == 5; }));
            }
        }
        QCOMPARE(f.cartLines(), before);

        WindowInput::scan(window, u"5449000011527"_s);
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(f.cartLines(), after);
        QCOMPARE(Snackbar::latestTitle(), u"Added"_s);
        QCOMPARE(body->searchField()->text(), QString());
        QVERIFY(waitUntil([&] { return body->searchField()->hasFocus(); }));
    }

    // A control reached with the keyboard keeps the focus after it acted, so that it can be
    // pressed again; the scan field has it back once the control has gone with the emptied cart.
    void keyboardKeepsItsPlaceAtTheCart() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        f.pos->addToCart(f.productById(u"1"_s));
        QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
        settle();
        auto* plus = child<QToolButton>(body->cart()->lines().value(0), u"posCartPlus"_s);
        QVERIFY(WindowInput::tabTo(plus));
        WindowInput::pressKey(window, Qt::Key_Space);
        WindowInput::pressKey(window, Qt::Key_Return);
        settle();
        QCOMPARE(f.cartLines(), QStringList{"1x3"});
        QVERIFY(plus->hasFocus());

        QVERIFY(WindowInput::tabTo(child<QPushButton>(body->cart(), u"posCartClear"_s)));
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(f.pos->cartItems().isEmpty());
        QVERIFY(waitUntil([&] { return body->searchField()->hasFocus(); }));
    }

    // While the message that the sale may have been recorded shows, a scan is not added, and
    // the message says so from the first key; the scan's Enter does not dismiss it, even with
    // the focus on "OK", and the code is named as not added. After "OK" a scan lands again.
    void scanWhileTheUnknownOutcomeShowsIsRefused_data() {
        QTest::addColumn<bool>("focusOnOk");
        QTest::newRow("focus on the message") << false;
        QTest::newRow("focus on OK") << true;
    }
    void scanWhileTheUnknownOutcomeShowsIsRefused() {
        QFETCH(bool, focusOnOk);
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        f.pos->addToCart(f.productById(u"2"_s));
        f.pos->goToPaymentStep();
        QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
        settle();
        f.env.server()->answerNothing(u"POST"_s, u"/api/createTransaction"_s);
        WindowInput::click(body->cart()->completeButton());
        QVERIFY(waitUntil([&] { return DialogHost::openCount() == 1 && !f.pos->isProcessing(); }));
        settle();
        QCOMPARE(lastingMessage(), PosController::kSaleOutcomeUnknown);
        QWidget* message = DialogHost::topContent();
        auto* ok = message->findChild<QPushButton*>(u"confirmDialogConfirm"_s);
        auto* note = message->findChild<QLabel*>(u"confirmDialogTypedNote"_s);
        QVERIFY(note);
        QVERIFY(!note->isVisible());
        if (focusOnOk) QVERIFY(WindowInput::tabTo(ok, 4));

        WindowInput::type(window, u"5"_s);
        QVERIFY(note->isVisible());
        QCOMPARE(note->text(), ConfirmActionDialog::kTypedNotTaken);
        QVERIFY(note->height() >= note->heightForWidth(note->width()));  // room made for it
        keepRender(window, u"scan-refused-"_s + QTest::currentDataTag());
        WindowInput::scan(window, u"5449000011527"_s);
        QCOMPARE(lastingMessage(), PosController::kSaleOutcomeUnknown);
        QCOMPARE(f.cartLines(), QStringList{"2x1"});
        QCOMPARE(Snackbar::latestMessage(), PosController::scanKeptByDialog(u"5449000011527"_s));
        QCOMPARE(body->searchField()->text(), QString());

        WindowInput::click(ok);
        QCOMPARE(DialogHost::openCount(), 0);
        WindowInput::scan(window, u"5449000011527"_s);
        QCOMPARE(f.cartLines(), QStringList{"2x2"});
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
    }

    // A scanner's code over a dialog of the till that keeps what is typed answers nothing: its
    // Enter presses no button, the dialog stays, the cart is as it was and the code is named as
    // not added. Once the dialog is answered (the question whether to charge a cart that may have
    // been sold, the message that it may have been) or has gone with the sale's answer (the
    // question before leaving while the sale is recorded), the same scan lands in the cart.
    // The same where the window system never makes the till's window the active one (an X
    // display without a window manager, as on many kiosk tills): the keys still reach it.
    void scanOverATillQuestionIsRefusedByName_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("active");
        for (const bool active : {true, false}) {
            const char* window = active ? "" : ", window not active";
            QTest::addRow("charge again?%s", window)
                << u"question"_s << QStringList{"2x2"} << active;
            QTest::addRow("the sale may have been recorded%s", window)
                << u"message"_s << QStringList{"2x2"} << active;
            QTest::addRow("leave while the sale is recorded%s", window)
                << u"leave"_s << QStringList{"2x1"} << active;
        }
    }
    void scanOverATillQuestionIsRefusedByName() {
        QFETCH(QString, dialog);
        QFETCH(QStringList, after);
        QFETCH(bool, active);
        PosFixture f;
        QVERIFY(f.loaded);
        AnswerGate recording;
        if (dialog == u"leave"_s)
            holdSales(f, recording);
        else
            f.env.server()->answerNothing(u"POST"_s, u"/api/createTransaction"_s);
        PosBody* body = scanToPaymentStep(f);
        QVERIFY(body);
        QWidget* window = body->window();
        WindowInput::click(body->cart()->completeButton());
        if (dialog == u"leave"_s) {
            QVERIFY(f.pos->isProcessing());
            QVERIFY(!LeaveGuard::clearToLeave(LeaveGuard::kSignOutAnyway, [] {}));
        } else {
            QVERIFY(
                waitUntil([&] { return DialogHost::openCount() == 1 && !f.pos->isProcessing(); }));
            QCOMPARE(lastingMessage(), PosController::kSaleOutcomeUnknown);
        }
        if (dialog == u"question"_s) {
            WindowInput::click(
                DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s));
            QCOMPARE(DialogHost::openCount(), 0);
            f.env.server()->clearOverrides();
            WindowInput::click(body->cart()->completeButton());
            QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
            auto* title = DialogHost::topContent()->findChild<QLabel*>(u"confirmDialogTitle"_s);
            QCOMPARE(title->text(), PosController::kSaleQuestionTitle);
        }
        settle();
        const QPointer<QWidget> shown = DialogHost::topContent();
        QVERIFY(shown);
        if (!active) {
            QWindowSystemInterface::handleWindowActivated<
                QWindowSystemInterface::SynchronousDelivery>(nullptr);
            QVERIFY(!QApplication::activeWindow() && !QApplication::focusWidget());
        }

        WindowInput::scan(window, u"5449000011527"_s);
        settle();
        QCOMPARE(DialogHost::topContent(), shown.data());
        QCOMPARE(DialogHost::openCount(), 1);
        QCOMPARE(f.cartLines(), QStringList{"2x1"});
        QCOMPARE(Snackbar::latestMessage(), PosController::scanKeptByDialog(u"5449000011527"_s));
        // (The held sale reaches the server in its own time.)
        QVERIFY(waitUntil([&] { return f.requestsTo(u"/api/createTransaction"_s).size() == 1; }));

        if (dialog == u"leave"_s) {
            recording.release();
            QVERIFY(waitUntil([] {
                return qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()) != nullptr;
            }));
        } else {
            const QString answer =
                dialog == u"question"_s ? u"confirmDialogCancel"_s : u"confirmDialogConfirm"_s;
            WindowInput::click(shown->findChild<QPushButton*>(answer));
            QCOMPARE(DialogHost::openCount(), 0);
        }
        settle();
        WindowInput::scan(window, u"5449000011527"_s);
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(f.cartLines(), after);
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
    }

    // A checkout at the keyboard: Tab to "Continue", Enter, Enter. "Continue" hands its focus
    // to "Complete Payment", so that the second Enter records the sale, not a line deleted;
    // while the sale is being recorded, a further Enter reaches no control (no line deleted, no
    // second sale). The server records the whole cart and its whole total.
    void keyboardCheckoutRecordsTheWholeCart() {
        PosFixture f;
        QVERIFY(f.loaded);
        AnswerGate recording;
        holdSales(f, recording);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        for (const QString& id : {u"1"_s, u"1"_s, u"2"_s, u"5"_s})
            f.pos->addToCart(f.productById(id));
        QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
        settle();
        PosCartSection* cart = body->cart();
        QVERIFY(WindowInput::tabTo(cart->continueButton()));
        WindowInput::pressKey(window, Qt::Key_Return);
        QCOMPARE(f.pos->checkoutStep(), 2);
        QVERIFY(cart->completeButton()->hasFocus());
        QVERIFY(FocusRing::shownOver(cart->completeButton()));

        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(f.pos->isProcessing());
        WindowInput::pressKey(window, Qt::Key_Return);
        QCOMPARE(f.cartLines(), (QStringList{"1x2", "2x1", "5x1"}));
        recording.release();
        QVERIFY(waitUntil([&] { return !f.pos->isProcessing(); }));
        const QList<LoggedRequest> sales = f.requestsTo(u"/api/createTransaction"_s);
        QCOMPARE(sales.size(), 1);
        const QJsonObject sale = QJsonDocument::fromJson(sales.first().body).object();
        QCOMPARE(sale.value(u"totalAmount"_s).toDouble(), 2 * 300.0 + 75.0 + 900.0);
        QCOMPARE(sale.value(u"items"_s).toArray().size(), 3);
    }

    // The sale's answer never comes: after the message is dismissed from the keyboard, the
    // focus is in the scan field, not on "Complete Payment", so that the next Enter does not
    // send the same sale again.
    void keyboardCheckoutAfterAnUnknownOutcomeSendsNothingMore() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        for (const QString& id : {u"1"_s, u"2"_s}) f.pos->addToCart(f.productById(id));
        QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
        settle();
        f.env.server()->answerNothing(u"POST"_s, u"/api/createTransaction"_s);
        PosCartSection* cart = body->cart();
        QVERIFY(WindowInput::tabTo(cart->continueButton()));
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(cart->completeButton()->hasFocus());
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return DialogHost::openCount() == 1 && !f.pos->isProcessing(); }));
        settle();
        QCOMPARE(lastingMessage(), PosController::kSaleOutcomeUnknown);
        QVERIFY(WindowInput::tabTo(
            DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s), 4));
        WindowInput::pressKey(window, Qt::Key_Return);
        QCOMPARE(DialogHost::openCount(), 0);

        WindowInput::pressKey(window, Qt::Key_Return);
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(!f.pos->isProcessing());  // a press would have started the sale at once
        settle();
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
        QVERIFY(body->searchField()->hasFocus());
        QCOMPARE(f.cartLines(), (QStringList{"1x1", "2x1"}));
    }

    // While a sale is being recorded its cart is that sale's: "New Sale", "Hold Sale", "Clear",
    // "+" and a scan are each refused in words, and nothing is parked, changed or kept for the
    // next customer. Recorded: the cart is gone, Held Sales holds no copy, one sale was sent.
    // Its answer dropped: the lasting message; the cart parked afterwards and resumed comes
    // back at its first step with the message again, and nothing more is sent.
    void aCartWaitsForItsSale_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("answered");
        for (const char* press : {"New Sale", "Hold Sale", "Clear", "+", "scan"}) {
            QTest::addRow("%s, recorded", press) << QString::fromLatin1(press) << true;
            QTest::addRow("%s, answer dropped", press) << QString::fromLatin1(press) << false;
        }
    }
    void aCartWaitsForItsSale() {
        QFETCH(QString, press);
        QFETCH(bool, answered);
        PosFixture f;
        QVERIFY(f.loaded);
        AnswerGate recording;
        f.env.server()->override(u"POST"_s, u"/api/createTransaction"_s,
                                 recording.hold([answered](const DevRequest&, DemoState&) {
                                     return answered ? DevResponse::raw(201, R"({"data":{"id":3}})",
                                                                        u"application/json"_s)
                                                     : DevResponse::unanswered();
                                 }));
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        PosCartSection* cart = body->cart();
        WindowInput::scan(window, u"5449000011527"_s);  // Fanta Orange
        WindowInput::scan(window, u"ABC-123"_s);        // Cola Nut
        QVERIFY(waitUntil([&] { return cart->width() == 366; }));
        settle();
        WindowInput::click(cart->continueButton());
        WindowInput::click(cart->completeButton());
        QVERIFY(f.pos->isProcessing());
        const QStringList lines{"2x1", "4x1"};
        QCOMPARE(f.cartLines(), lines);
        Snackbar::clearAll();

        if (press == u"scan"_s)
            WindowInput::scan(window, u"5449000011527"_s);
        else if (press == u"+"_s)
            WindowInput::click(child<QToolButton>(cart->lines().at(0), u"posCartPlus"_s));
        else if (press == u"Clear"_s)
            WindowInput::click(child<QPushButton>(cart, u"posCartClear"_s));
        else
            WindowInput::click(child<QPushButton>(
                body, press == u"New Sale"_s ? u"posNewSale"_s : u"posHoldSale"_s));
        settle();
        QCOMPARE(Snackbar::latestTitle(), u"Sale in progress"_s);
        QCOMPARE(Snackbar::latestMessage(),
                 press == u"scan"_s ? PosController::scanRefusedWhileRecording(u"5449000011527"_s)
                                    : PosController::kCartBelongsToSale);
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(f.cartLines(), lines);
        QVERIFY(f.pos->heldSales().isEmpty());
        QCOMPARE(body->searchField()->text(), QString());
        QCOMPARE(f.pos->checkoutStep(), 2);

        recording.release();
        QVERIFY(waitUntil([&] { return !f.pos->isProcessing() && DialogHost::openCount() == 1; }));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
        QVERIFY(f.pos->heldSales().isEmpty());
        if (answered) {
            QVERIFY(qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent()));
            QVERIFY(f.pos->cartItems().isEmpty());
            return;
        }
        QCOMPARE(lastingMessage(), PosController::kSaleOutcomeUnknown);
        QCOMPARE(f.cartLines(), lines);
        WindowInput::click(
            DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s));
        QCOMPARE(DialogHost::openCount(), 0);

        WindowInput::click(child<QPushButton>(body, u"posNewSale"_s));
        QCOMPARE(f.pos->heldSales().size(), 1);
        WindowInput::click(child<QPushButton>(body, u"posHoldSale"_s));
        settle();
        auto* held = qobject_cast<HeldSalesDialog*>(DialogHost::topContent());
        QVERIFY(held);
        WindowInput::click(
            child<QPushButton>(held->findChild<HeldSaleItem*>(), u"heldSaleContinue"_s));
        QVERIFY(waitUntil([] { return lastingMessage() == PosController::kSaleOutcomeUnknown; }));
        QCOMPARE(f.cartLines(), lines);
        QCOMPARE(f.pos->checkoutStep(), 1);
        settle();
        QVERIFY(cart->continueButton()->isVisibleTo(cart));
        QVERIFY(!cart->completeButton()->isVisibleTo(cart));
        QCOMPARE(f.requestsTo(u"/api/createTransaction"_s).size(), 1);
    }

    // A cart emptied at the payment step, whichever way: the next customer's cart opens on its
    // first step with its total and "Continue", and "Complete Payment" is one step further; the
    // method chosen stays.
    void anEmptiedCartStartsTheNextAtItsTotal_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Clear") << u"Clear"_s;
        QTest::newRow("New Sale") << u"New Sale"_s;
        QTest::newRow("Hold Sale") << u"Hold Sale"_s;
        QTest::newRow("the last line deleted") << u"delete"_s;
        QTest::newRow("- at quantity 1") << u"minus"_s;
        QTest::newRow("sale recorded") << u"sale"_s;
    }
    void anEmptiedCartStartsTheNextAtItsTotal() {
        QFETCH(QString, way);
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        PosCartSection* cart = body->cart();
        WindowInput::scan(window, u"ABC-123"_s);  // Cola Nut
        QVERIFY(waitUntil([&] { return cart->width() == 366; }));
        settle();
        WindowInput::click(cart->continueButton());
        WindowInput::click(cart->chips().at(1));  // POS
        QCOMPARE(f.pos->paymentMethod(), u"pos"_s);
        settle();

        if (way == u"Clear"_s)
            WindowInput::click(child<QPushButton>(cart, u"posCartClear"_s));
        else if (way == u"New Sale"_s)
            WindowInput::click(child<QPushButton>(body, u"posNewSale"_s));
        else if (way == u"Hold Sale"_s)
            WindowInput::click(child<QPushButton>(body, u"posHoldSale"_s));  // the scan closes it
        else if (way == u"delete"_s)
            WindowInput::click(child<QToolButton>(cart->lines().at(0), u"posCartLineRemove"_s));
        else if (way == u"minus"_s)
            WindowInput::click(child<QToolButton>(cart->lines().at(0), u"posCartMinus"_s));
        else
            WindowInput::click(cart->completeButton());
        QVERIFY(waitUntil([&] { return f.pos->cartItems().isEmpty(); }));
        settle();
        const qsizetype salesBefore = f.requestsTo(u"/api/createTransaction"_s).size();

        WindowInput::scan(window, u"5449000011527"_s);  // Fanta Orange, 75
        WindowInput::scan(window, u"5449000000996"_s);  // Coca-Cola 50cl, 300
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(f.cartLines(), (QStringList{"2x1", "1x1"}));
        QVERIFY(waitUntil([&] { return cart->width() == 366; }));
        settle();
        QCOMPARE(f.pos->checkoutStep(), 1);
        QVERIFY(cart->continueButton()->isVisible());
        QVERIFY(!cart->completeButton()->isVisible());
        QCOMPARE(cart->totalText(), PosStyle::wholeNaira(375));
        QCOMPARE(f.pos->paymentMethod(), u"pos"_s);

        WindowInput::click(cart->continueButton());
        WindowInput::click(cart->completeButton());
        QVERIFY(waitUntil(
            [&] { return f.requestsTo(u"/api/createTransaction"_s).size() > salesBefore; }));
        const QJsonObject sale =
            QJsonDocument::fromJson(f.requestsTo(u"/api/createTransaction"_s).at(salesBefore).body)
                .object();
        QCOMPARE(sale.value(u"totalAmount"_s).toDouble(), 375.0);
        QCOMPARE(sale.value(u"paymentMethod"_s).toString(), u"pos"_s);
        QVERIFY(waitUntil([&] { return !f.pos->isProcessing(); }));
    }

    // Tab goes through the cart as it reads: "Clear", each line's delete, minus and plus in the
    // order of the lines (also lines added later, or a line reused for another product), then
    // the footer.
    void cartTabOrderFollowsThePanel() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        f.pos->addToCart(f.productById(u"1"_s));
        QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
        for (const QString& id : {u"2"_s, u"5"_s}) f.pos->addToCart(f.productById(id));
        f.pos->removeFromCart(u"1"_s);
        f.pos->addToCart(f.productById(u"3"_s));  // into the line product 1 left
        settle();
        PosCartSection* cart = body->cart();
        QCOMPARE(f.cartLines(), (QStringList{"2x1", "5x1", "3x1"}));

        QList<QWidget*> expected{child<QPushButton>(cart, u"posCartClear"_s)};
        for (PosCartLine* line : cart->lines()) {
            QCOMPARE(line->isVisible(), true);
            for (const QString& name :
                 {u"posCartLineRemove"_s, u"posCartMinus"_s, u"posCartPlus"_s})
                expected << child<QToolButton>(line, name);
        }
        expected << child<QToolButton>(cart, u"posCartSummaryToggle"_s) << cart->continueButton();
        QVERIFY(WindowInput::tabTo(expected.first()));
        QList<QWidget*> reached{QApplication::focusWidget()};
        for (qsizetype i = 1; i < expected.size(); ++i) {
            WindowInput::pressKey(body->window(), Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        const auto names = [cart](const QList<QWidget*>& widgets) {
            QStringList out;
            for (QWidget* w : widgets) {
                auto* line = qobject_cast<PosCartLine*>(w ? w->parentWidget() : nullptr);
                out << (w ? w->objectName() : u"none"_s) +
                           (line ? u"@"_s + QString::number(cart->lines().indexOf(line))
                                 : QString());
            }
            return out;
        };
        QCOMPARE(names(reached), names(expected));
    }

    // Enter on a line's delete reached with Tab removes that line alone: the focus goes back to
    // the scan field, not on to the next line's delete.
    void keyboardDeleteLeavesTheOtherLines() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        for (const QString& id : {u"1"_s, u"2"_s, u"5"_s}) f.pos->addToCart(f.productById(id));
        QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
        settle();
        QVERIFY(WindowInput::tabTo(
            child<QToolButton>(body->cart()->lines().value(0), u"posCartLineRemove"_s)));
        WindowInput::pressKey(window, Qt::Key_Return);
        QCOMPARE(f.cartLines(), (QStringList{"2x1", "5x1"}));
        QVERIFY(waitUntil([&] { return body->searchField()->hasFocus(); }));
        WindowInput::pressKey(window, Qt::Key_Return);
        settle();
        QCOMPARE(f.cartLines(), (QStringList{"2x1", "5x1"}));
    }

    // The success dialog: Escape closes it as a tap outside does; Enter presses its focused
    // button.
    void successDialogKeys() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        f.pos->addToCart(f.productById(u"1"_s));
        awaitTask(f.pos->printTotal());
        QCOMPARE(DialogHost::openCount(), 1);
        WindowInput::pressKey(window, Qt::Key_Escape);
        QCOMPARE(DialogHost::openCount(), 0);
        QVERIFY(waitUntil([&] { return body->searchField()->hasFocus(); }));

        f.pos->addToCart(f.productById(u"1"_s));
        awaitTask(f.pos->printTotal());
        auto* dialog = qobject_cast<PaymentSuccessDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        int printed = 0;
        ReceiptPrinter::setPrintHookForTests([&](const QByteArray&, const QString&) { ++printed; });
        QVERIFY(WindowInput::tabTo(dialog->printButton(), 4));  // Tab stays in the dialog
        WindowInput::pressKey(window, Qt::Key_Return);
        ReceiptPrinter::setPrintHookForTests({});
        QCOMPARE(printed, 1);
        QCOMPARE(DialogHost::openCount(), 0);
    }

    // Escape closes the held sales as a tap outside does, also once a sale's "Cancel" pressed
    // from the keyboard has gone with its sale, and also where the keys come to a window the
    // window system keeps inactive.
    void heldSalesCloseWithEscape_data() {
        QTest::addColumn<bool>("cancelOne");
        QTest::addColumn<bool>("active");
        QTest::newRow("at once") << false << true;
        QTest::newRow("after a held sale was cancelled") << true << true;
        QTest::newRow("after a held sale was cancelled, window not active") << true << false;
    }
    void heldSalesCloseWithEscape() {
        QFETCH(bool, cancelOne);
        QFETCH(bool, active);
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        auto* hold = child<QPushButton>(body, u"posHoldSale"_s);
        if (cancelOne) {
            for (const QString& id : {u"1"_s, u"3"_s}) {
                f.pos->addToCart(f.productById(id));
                WindowInput::click(hold);
                DialogHost::closeAll();
            }
            QCOMPARE(f.pos->heldSales().size(), 2);
        }
        WindowInput::click(hold);
        auto* dialog = qobject_cast<HeldSalesDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        if (cancelOne) {
            settle();
            QVERIFY(WindowInput::tabTo(child<QPushButton>(dialog, u"heldSaleCancel"_s)));
            if (!active) {
                QWindowSystemInterface::handleWindowActivated<
                    QWindowSystemInterface::SynchronousDelivery>(nullptr);
            }
            WindowInput::pressKey(window, Qt::Key_Return);
            settle();
            QCOMPARE(f.pos->heldSales().size(), 1);
        }
        WindowInput::pressKey(window, Qt::Key_Escape);
        QCOMPARE(DialogHost::openCount(), 0);
        QVERIFY(waitUntil([&] { return window->focusWidget() == body->searchField(); }));
    }

    // A keyboard checkout sees where it is: the cart panel's controls show a ring when Tab
    // reaches them, and none when tapped.
    void cartControlsShowTheKeyboardFocus() {
        PosFixture f;
        QVERIFY(f.loaded);
        PosBody* body = openActivePos(f, 1280);
        QVERIFY(body);
        QWidget* window = body->window();
        f.pos->addToCart(f.productById(u"1"_s));
        QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
        settle();
        PosCartSection* cart = body->cart();
        PosCartLine* line = cart->lines().value(0);
        QList<QWidget*> stepOne{child<QPushButton>(cart, u"posCartClear"_s),
                                child<QToolButton>(line, u"posCartLineRemove"_s),
                                child<QToolButton>(line, u"posCartMinus"_s),
                                child<QToolButton>(line, u"posCartPlus"_s),
                                child<QToolButton>(cart, u"posCartSummaryToggle"_s),
                                cart->continueButton()};
        const auto ringShowsOn = [&](QWidget* control) {
            const QImage plain = control->grab().toImage();
            if (!WindowInput::tabTo(control)) return false;
            keepRender(cart, u"cart-focus-"_s + control->objectName() + u"-"_s +
                                 control->property("text").toString());
            return FocusRing::shownOver(control) && control->grab().toImage() != plain;
        };
        for (QWidget* control : stepOne)
            QVERIFY2(ringShowsOn(control), qPrintable(control->objectName()));
        WindowInput::pressKey(window, Qt::Key_Return);  // "Continue"
        settle();
        QCOMPARE(f.pos->checkoutStep(), 2);
        QList<QWidget*> stepTwo{child<QToolButton>(cart, u"posPaymentBack"_s)};
        for (PaymentChip* chip : cart->chips()) stepTwo << chip;
        stepTwo << cart->completeButton();
        for (QWidget* control : stepTwo)
            QVERIFY2(ringShowsOn(control), qPrintable(control->objectName()));

        // A tap shows none and takes no focus.
        WindowInput::click(cart->chips().at(1));
        QCOMPARE(f.pos->paymentMethod(), u"pos"_s);
        QVERIFY(!FocusRing::shownOver(cart->chips().at(1)));
        QVERIFY(!cart->chips().at(1)->hasFocus());
    }

    void lottiePlaysTheBundledAnimation() {
        LottieView view(PaymentSuccessDialog::kAnimation);
        QVERIFY(view.isLoaded());
        QCOMPARE(view.frameCount(), 60);
        view.resize(140, 140);
        view.setFrame(59);
        const QImage last = view.currentImage();
        QCOMPARE(last.size(), QSize(140, 140));
        QVERIFY(qAlpha(last.pixel(70, 42)) > 200);  // the disc is drawn
        QCOMPARE(qAlpha(last.pixel(1, 1)), 0);
        LottieView missing(u":/assets/lottie/none.json"_s);
        QVERIFY(!missing.isLoaded());
    }
};

}  // namespace tst_pos_page

OVRA_TEST_MAIN(tst_pos_page::TestPosPage)
#include "tst_pos_page.moc"
