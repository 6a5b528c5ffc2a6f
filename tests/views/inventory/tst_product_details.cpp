/*
 * Opens the product details page in a real window and checks what it shows and does for different
 * arguments, product data and widths. openDetails() does the shared setup: it signs in, may
 * replace the server's answers, registers the controller and navigates; the small finders after it
 * then read only visible widgets. The page and the tests share one InventoryController, so a
 * status change clicked on the page can be checked in the controller's product list. Replaced
 * answers have to be in place before the controller loads that list. Widths 600, 900 and 1280
 * stand for the mobile, tablet and desktop layouts.
 */
#include "controllers/inventory/inventory_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/status_pill.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/product_details/layout/product_details_view.h"
#include "views/inventory/product_details/widgets/product_details_parts.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tst_product_details {

using namespace Qt::StringLiterals;

namespace {
// Base product that the tests alter one key at a time. Its creation time is late in the UTC day on
// purpose of the date row: a shift to a zone one hour ahead would already show 2024-03-06.
QJsonObject rice() {
    return {{"id", 1},
            {"itemName", "Rice"},
            {"category", "Grains"},
            {"unitPrice", 99.5},
            {"quantity", 4},
            {"minLevel", 2},
            {"barcode", "RB-1"},
            {"productStatus", "In-Stock"},
            {"isActive", true},
            {"created_at", "2024-03-05T23:30:00Z"},
            {"description", "Long grain"}};
}

// The array is captured by value, so the handler can answer long after the caller's array is gone.
DevServer::Handler productsAnswer(const QJsonArray& products) {
    return [products](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"data", products}});
    };
}

// The slash at the end of the prefix keeps reads of the list, /api/products, out of the count.
int detailReads(DevServer* server) {
    int n = 0;
    for (const LoggedRequest& r : server->requests())
        if (r.method == "GET"_L1 && r.path.startsWith("/api/product/"_L1)) ++n;
    return n;
}

struct Opened {
    ProductDetailsView* view = nullptr;
};

// Signs in, optionally answers the list and the detail reads from `products`, and opens the
// details page at a width with an argument.
ProductDetailsView* openDetails(TestEnv& env, int width, const QVariant& argument,
                                const std::optional<QJsonArray>& products,
                                bool registerFirst = true) {
    env.signInAs(DemoState::kAdminEmail);
    if (products) {
        // Set before the controller is registered below, so that the list it loads is already the
        // given one.
        env.server()->override(u"GET"_s, u"/api/products"_s, productsAnswer(*products));
        // The server has no fresh copies: the page shows the list's.
        env.server()->override(u"GET"_s, u"/api/product/.*"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::error(404, u"Not found"_s);
        });
    }
    // With registerFirst false this is left to the page itself. Otherwise the list is waited for,
    // so the page opens with its products already there.
    if (registerFirst) {
        InventoryController* inv = InventoryController::findOrRegister();
        waitUntil([inv] { return !inv->isLoading() && !inv->products().isEmpty(); });
    }
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 900);
    env.window()->show();
    Navigator::instance().toNamed(u"/inventory/product_details"_s, argument);
    // The view found here belongs to env's window, so the pointer is good only as long as env
    // lives. It stays null if no visible view turns up before the wait ends.
    ProductDetailsView* view = nullptr;
    waitUntil([&] {
        for (auto* candidate : env.window()->findChildren<ProductDetailsView*>())
            if (candidate->isVisible()) view = candidate;
        // Waits for the full window width too, so that callers do not look at the page before it
        // has been laid out at the size they asked for.
        return view != nullptr && view->width() == env.window()->width();
    });
    return view;
}

// Finds a field by its fieldLabel property and reads its text label, or its status pill if it has
// no such label. The "<missing>" result keeps a field that is not shown apart from one shown
// empty, which some rows expect.
QString fieldValue(QWidget* view, const QString& label) {
    for (QWidget* field : view->findChildren<QWidget*>(u"detailsField"_s)) {
        if (!field->isVisible() || field->property("fieldLabel").toString() != label) continue;
        if (auto* value = field->findChild<QLabel*>(u"detailsFieldValue"_s)) return value->text();
        if (auto* pill = field->findChild<StatusPill*>()) return pill->text();
    }
    return u"<missing>"_s;
}

// Gives a null string when no message is visible; that compares equal to the "" which the argument
// rows use for no message.
QString message(QWidget* view) {
    for (auto* label : view->findChildren<QLabel*>(u"detailsMessage"_s))
        if (label->isVisible()) return label->text();
    return {};
}

QString visibleName(QWidget* view) {
    for (auto* label : view->findChildren<QLabel*>(u"productDetailsName"_s))
        if (label->isVisible()) return label->text();
    return {};
}

// Returns null when no such button is visible. The waits call it afresh on each pass instead of
// keeping a pointer, so they also hold if the page replaces its button.
QPushButton* button(QWidget* view, const QString& name) {
    for (auto* b : view->findChildren<QPushButton*>(name))
        if (b->isVisible()) return b;
    return nullptr;
}
}  // namespace

// The tests that open the page each build their own TestEnv as a local, so every data row starts
// with new server state. statusPillColours() calls a plain function and needs none.
class TestProductDetails : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void argument_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<QString>("expectedMessage");
        // How many reads of a single product the page may send: one when the argument names a
        // usable id, none when there is nothing to ask for.
        QTest::addColumn<int>("reads");
        // Has the id of the listed product but another name. If the page showed its argument
        // instead of looking the id up, the name would be "Stale copy" and not "Rice".
        Product stale;
        stale.id = u"1"_s;
        stale.itemName = u"Stale copy"_s;
        for (int width : {600, 900, 1280}) {
            QTest::addRow("%d, id as text", width) << width << QVariant(u"1"_s) << "" << 1;
            QTest::addRow("%d, a product: the list's copy", width)
                << width << QVariant::fromValue(stale) << "" << 1;
            // Product 1 exists, yet the number 1 is not taken as its id: only text or a Product
            // selects one.
            QTest::addRow("%d, a number", width)
                << width << QVariant(1) << "No product selected" << 0;
            QTest::addRow("%d, nothing", width)
                << width << QVariant() << "No product selected" << 0;
            // Text does count as a selection, so the message differs from the rows above, but
            // letters lead to no read on the server.
            QTest::addRow("%d, letters", width)
                << width << QVariant(u"abc"_s) << "Product not found" << 0;
        }
    }
    void argument() {
        QFETCH(int, width);
        QFETCH(QVariant, argument);
        QFETCH(QString, expectedMessage);
        QFETCH(int, reads);
        TestEnv env(true);
        ProductDetailsView* view = openDetails(env, width, argument, QJsonArray{rice()});
        QVERIFY(view);
        // The read starts after the first frame: wait for what it leads to, not for a while.
        waitUntil([&] {
            return detailReads(env.server()) == reads && !view->controller()->isLoadingDetails() &&
                   message(view) == expectedMessage;
        });
        // Repeats the conditions of the wait one by one, so that a failure shows which of them was
        // not met.
        QCOMPARE(detailReads(env.server()), reads);
        QVERIFY(!view->controller()->isLoadingDetails());
        QCOMPARE(message(view), expectedMessage);
        // The server answers the single read with 404 here, so "Rice" can only come from the list,
        // and the failed read must not replace it with a message.
        if (expectedMessage.isEmpty()) {
            QCOMPARE(view->shown(), ProductDetailsView::Shown::Product);
            QCOMPARE(visibleName(view), u"Rice"_s);
        }
    }

    void freshCopyArrivesFromTheServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The list lacks product 12; the server has it.
        env.server()->override(u"GET"_s, u"/api/products"_s, productsAnswer({rice()}));
        ProductDetailsView* view = openDetails(env, 1280, QVariant(u"12"_s), std::nullopt);
        QVERIFY(waitUntil([&] { return view->shown() == ProductDetailsView::Shown::Product; }));
        // The list held only product 1 before, so finding 12 at the front shows that the fetched
        // copy was put into the controller's list ahead of the others.
        QCOMPARE(view->controller()->products().first().id, u"12"_s);
        QCOMPARE(visibleName(view), view->controller()->products().first().itemName);
    }

    void opensWithoutARegisteredController() {
        TestEnv env(true);
        // Makes sure the starting point is real: if a controller were registered already, the
        // check after opening would prove nothing.
        QVERIFY(!Registry::instance().find<InventoryController>());
        ProductDetailsView* view =
            openDetails(env, 1280, QVariant(u"1"_s), QJsonArray{rice()}, false);
        QVERIFY(view);
        QVERIFY(Registry::instance().find<InventoryController>());
        QVERIFY(waitUntil([&] { return view->shown() == ProductDetailsView::Shown::Product; }));
    }

    void fieldValues_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QJsonObject>("change");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        // Marker value: fieldValues() removes a key that carries it. This lets a row tell an
        // absent key from one that is empty or 0.
        const QJsonValue gone = QJsonValue(u"<remove>"_s);
        for (int width : {600, 900, 1280}) {
            // Of the base price 99.5, so the second decimal has to be filled in.
            QTest::addRow("%d, price: two decimals of the real value", width)
                << width << QJsonObject{} << "Price" << u"₦99.50"_s;
            QTest::addRow("%d, date as sent", width) << width << QJsonObject{} << "Date Added"
                                                     << "2024-03-05";
            QTest::addRow("%d, low stock limit", width)
                << width << QJsonObject{} << "Low Stock Limit"
                << "2 Units";
            QTest::addRow("%d, status", width) << width << QJsonObject{} << "Status"
                                               << "In-Stock";
        }
        // Rounded to two decimals and written without thousands separators: 1234567.891 becomes
        // 1234567.89.
        QTest::newRow("price without grouping")
            << 1280 << QJsonObject{{"unitPrice", 1234567.891}} << "Price" << u"₦1234567.89"_s;
        QTest::newRow("whole price")
            << 1280 << QJsonObject{{"unitPrice", 1500}} << "Price" << u"₦1500.00"_s;
        // A limit of 0 reads the same as no limit at all; both this row and the next expect a
        // dash.
        QTest::newRow("min level 0") << 1280 << QJsonObject{{"minLevel", 0}} << "Low Stock Limit"
                                     << "-";
        QTest::newRow("min level absent")
            << 600 << QJsonObject{{"minLevel", gone}} << "Low Stock Limit"
            << "-";
        // Unlike the limit, a missing quantity is shown as 0, and a negative one keeps its sign.
        QTest::newRow("quantity absent") << 1280 << QJsonObject{{"quantity", gone}} << "Quantity"
                                         << "0 Units";
        QTest::newRow("negative quantity") << 900 << QJsonObject{{"quantity", -3}} << "Quantity"
                                           << "-3 Units";
        // The barcode fills two fields that treat an empty one differently: Barcode shows a dash,
        // SKU stays empty. SKU shows a dash only when the key is absent.
        QTest::newRow("empty barcode: Barcode") << 1280 << QJsonObject{{"barcode", ""}} << "Barcode"
                                                << "-";
        QTest::newRow("empty barcode: SKU") << 1280 << QJsonObject{{"barcode", ""}} << "SKU"
                                            << "";
        QTest::newRow("no barcode: SKU") << 600 << QJsonObject{{"barcode", gone}} << "SKU"
                                         << "-";
        QTest::newRow("no creation time")
            << 1280 << QJsonObject{{"created_at", gone}} << "Date Added"
            << "-";
        // An empty category gets no dash, and since the expected value is "" and not "<missing>",
        // the field itself must still be there.
        QTest::newRow("empty category stays empty")
            << 1280 << QJsonObject{{"category", ""}} << "Category"
            << "";
    }
    void fieldValues() {
        QFETCH(int, width);
        QFETCH(QJsonObject, change);
        QFETCH(QString, label);
        QFETCH(QString, value);
        QJsonObject product = rice();
        // Applies the row to a copy of the base product: insert() overwrites a key that exists, so
        // {"quantity": -3} replaces the 4 and leaves the rest alone.
        for (auto it = change.begin(); it != change.end(); ++it) {
            if (it.value() == QJsonValue(u"<remove>"_s))
                product.remove(it.key());
            else
                product.insert(it.key(), it.value());
        }
        TestEnv env(true);
        ProductDetailsView* view = openDetails(env, width, QVariant(u"1"_s), QJsonArray{product});
        // Checked first, so a page that shows only a message fails here and not as a missing
        // field.
        QCOMPARE(view->shown(), ProductDetailsView::Shown::Product);
        QCOMPARE(fieldValue(view, label), value);
    }

    void emptyDescription() {
        QJsonObject product = rice();
        product.insert("description", "");
        TestEnv env(true);
        ProductDetailsView* view = openDetails(env, 1280, QVariant(u"1"_s), QJsonArray{product});
        // Stays null if no description label is visible, which then fails against the dash.
        QString description;
        for (auto* label : view->findChildren<QLabel*>(u"detailsDescription"_s))
            if (label->isVisible()) description = label->text();
        QCOMPARE(description, u"-"_s);
    }

    void statusPillColours_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QRgb>("foreground");
        QTest::newRow("In-Stock: green") << "In-Stock" << QRgb(0xFF039855);
        QTest::newRow("Low Stock: amber") << "Low Stock" << QRgb(0xFFB54708);
        // Contains "in" as well as "low", so it fixes the precedence: low wins over in, and the
        // pill is amber, not green.
        QTest::newRow("in and low: amber") << "running low in store" << QRgb(0xFFB54708);
        QTest::newRow("Out of Stock: red") << "Out of Stock" << QRgb(0xFFB42318);
        QTest::newRow("none of them: blue") << "Pre-order" << QRgb(0xFF0635D1);
        QTest::newRow("empty: blue") << "" << QRgb(0xFF0635D1);
    }
    void statusPillColours() {
        QFETCH(QString, status);
        QFETCH(QRgb, foreground);
        // Compares the full value including alpha, which is why the expected colours start with
        // FF.
        QCOMPARE(detailsPillLook(status).foreground.rgba(), foreground);
    }

    void toggleFromDetails_data() {
        QTest::addColumn<bool>("deactivated");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("activate, confirmed") << true << true;
        QTest::newRow("disable, confirmed") << false << true;
        QTest::newRow("disable, cancelled") << false << false;
    }
    void toggleFromDetails() {
        QFETCH(bool, deactivated);
        QFETCH(bool, confirm);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InventoryController* inv = InventoryController::findOrRegister();
        QVERIFY(waitUntil([inv] { return !inv->isLoading() && !inv->products().isEmpty(); }));
        // Uses the server's own products and picks the first in the wanted state, so the row does
        // not depend on a fixed id.
        const auto it =
            std::find_if(inv->products().begin(), inv->products().end(),
                         [&](const Product& p) { return p.isDeactivated == deactivated; });
        QVERIFY(it != inv->products().end());
        // Copied out now, because the iterator points into the controller's list and that list can
        // change once the page opens.
        const QString id = it->id;
        ProductDetailsView* view = openDetails(env, 1280, QVariant(id), std::nullopt);
        QVERIFY(waitUntil([&] { return view->shown() == ProductDetailsView::Shown::Product; }));
        // The button names the action, not the state: a deactivated product offers Activate.
        QCOMPARE(button(view, u"detailsToggle"_s)->text(),
                 deactivated ? u"Activate"_s : u"Disable"_s);

        WindowInput::click(button(view, u"detailsToggle"_s));
        QVERIFY(
            waitUntil([] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()); }));
        auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
        WindowInput::click(dialog->findChild<QPushButton*>(confirm ? u"confirmDialogConfirm"_s
                                                                   : u"confirmDialogCancel"_s));
        // The product ends deactivated exactly when the two flags differ. Active and confirmed
        // gives true, so Activate is offered next; deactivated and confirmed gives false, so
        // Disable; active and cancelled also gives false and stays at Disable.
        const QString after = (deactivated != confirm) ? u"Activate"_s : u"Disable"_s;
        QVERIFY(waitUntil([&] {
            QPushButton* b = button(view, u"detailsToggle"_s);
            // The loads must be over too, so that the controller's product is not read while a
            // refresh is still running.
            return b && b->text() == after && !inv->isLoading() && !inv->isLoadingDetails();
        }));
        QCOMPARE(inv->getProductById(id)->isDeactivated, deactivated != confirm);
    }

    // While a status change sent from the page is on its way (its answer held), the button does
    // not offer it again, on every layout: a click opens no second confirmation and sends
    // nothing, so the product ends as the user chose. Once the answer is in, it offers the other
    // change.
    void toggleHeldBackWhileOnItsWay_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("mobile") << 600;
        QTest::newRow("tablet") << 900;
        QTest::newRow("desktop") << 1280;
    }
    void toggleHeldBackWhileOnItsWay() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InventoryController* inv = InventoryController::findOrRegister();
        QVERIFY(waitUntil([inv] { return !inv->isLoading() && !inv->products().isEmpty(); }));
        const auto it = std::find_if(inv->products().begin(), inv->products().end(),
                                     [](const Product& p) { return !p.isDeactivated; });
        QVERIFY(it != inv->products().end());
        const QString id = it->id;
        AnswerGate gate;
        // The same pattern fetches the usual handler and overrides it, so the status change is
        // still handled as normal and only passes through the gate.
        const QString route = u"/api/toggleProductStatus/([^/]+)"_s;
        env.server()->override(u"PUT"_s, route, gate.hold(env.server()->usual(u"PUT"_s, route)));
        ProductDetailsView* view = openDetails(env, width, QVariant(id), std::nullopt);
        // Waits for the detail read to finish as well, so that a disabled button later on can be
        // put down to the status change alone.
        QVERIFY(waitUntil([&] {
            return view->shown() == ProductDetailsView::Shown::Product && !inv->isLoadingDetails();
        }));
        // Asked with the path up to the id, so it counts status changes of any product.
        const auto toggles = [&] {
            return env.server()->requests(u"PUT"_s, u"/api/toggleProductStatus/"_s).size();
        };

        WindowInput::click(button(view, u"detailsToggle"_s));
        QVERIFY(
            waitUntil([] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()); }));
        WindowInput::click(
            DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s));
        // The request must have arrived and the dialog must be gone before the button is looked
        // at; otherwise the dialog still open would spoil the openCount() check below.
        QVERIFY(waitUntil([&] { return toggles() == 1; }));
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        QPushButton* held = button(view, u"detailsToggle"_s);
        QVERIFY(held);
        // The text has not flipped yet: the page waits for the answer and does not assume the
        // change will succeed.
        QCOMPARE(held->text(), u"Disable"_s);
        QVERIFY(!held->isEnabled());
        // The press reaches the held-back button, which does nothing with it.
        QCOMPARE(WindowInput::pressAnyway(held), held);
        QCOMPARE(DialogHost::openCount(), 0);

        gate.release();
        // Text and enabled state are checked together, as the button has to offer the opposite
        // change and be usable again.
        QVERIFY(waitUntil([&] {
            QPushButton* b = button(view, u"detailsToggle"_s);
            return b && b->text() == u"Activate"_s && b->isEnabled() && !inv->isLoading() &&
                   !inv->isLoadingDetails();
        }));
        // Counted only after everything has settled, so a request sent late by the press on the
        // disabled button would show up here.
        QCOMPARE(toggles(), 1);
        QVERIFY(inv->getProductById(id)->isDeactivated);
    }

    void buttonsOpenRoutes_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("route");
        QTest::newRow("edit") << 1280 << "detailsEdit"
                              << "/inventory/edit_product";
        QTest::newRow("update") << 900 << "detailsUpdate"
                                << "/inventory/update_product";
        QTest::newRow("breadcrumb") << 1280 << "breadcrumbInventory"
                                    << "/inventory";
    }
    void buttonsOpenRoutes() {
        QFETCH(int, width);
        QFETCH(QString, button);
        QFETCH(QString, route);
        TestEnv env(true);
        ProductDetailsView* view = openDetails(env, width, QVariant(u"1"_s), QJsonArray{rice()});
        // The fetched string called button hides the function of that name, so the namespace has
        // to be spelled out.
        WindowInput::click(tst_product_details::button(view, button));
        // Read without a wait, so the click must have changed the route by the time it returns.
        QCOMPARE(Navigator::instance().currentRoute(), route);
        // The edit and update pages get the product itself as their argument; the inventory page
        // needs none, so nothing is checked for it.
        if (route != "/inventory")
            QCOMPARE(Navigator::instance().arguments().value<Product>().itemName, u"Rice"_s);
    }

    void mobileBackArrowOpensInventory() {
        TestEnv env(true);
        ProductDetailsView* view = openDetails(env, 600, QVariant(u"1"_s), QJsonArray{rice()});
        QVERIFY(view->frame());
        // At this width the breadcrumb must not exist at all, not even hidden, which leaves the
        // arrow as the way back.
        QVERIFY(!view->findChild<QPushButton*>(u"breadcrumbInventory"_s));
        QAbstractButton* back = nullptr;
        // Searches the frame, not the view, and goes by "back" in the object name in any case.
        // Hidden buttons are passed over.
        for (auto* b : view->frame()->findChildren<QAbstractButton*>())
            if (b->isVisible() && b->objectName().contains(u"back"_s, Qt::CaseInsensitive))
                back = b;
        QVERIFY(back);
        WindowInput::click(back);
        QCOMPARE(Navigator::instance().currentRoute(), u"/inventory"_s);
    }

    // Pins the breakpoint from both sides: 900 is the first width with two columns, and 899 is
    // still the tablet layout but stacked.
    void tabletArrangement_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sideBySide");
        QTest::newRow("900: side by side") << 900 << true;
        QTest::newRow("899: stacked") << 899 << false;
    }
    void tabletArrangement() {
        QFETCH(int, width);
        QFETCH(bool, sideBySide);
        TestEnv env(true);
        ProductDetailsView* view = openDetails(env, width, QVariant(u"1"_s), QJsonArray{rice()});
        QCOMPARE(view->kind(), ProductDetailsView::Kind::Tablet);
        QCOMPARE(view->isWide(), sideBySide);
        QWidget* left = nullptr;
        QWidget* right = nullptr;
        for (auto* w : view->findChildren<QWidget*>(u"detailsLeftCard"_s))
            if (w->isVisible()) left = w;
        for (auto* w : view->findChildren<QWidget*>(u"detailsCard"_s))
            if (w->isVisible()) right = w;
        QVERIFY(left && right);
        // Both corners are mapped to the view, since positions relative to different parents could
        // not be compared.
        const QPoint l = left->mapTo(view, QPoint(0, 0));
        const QPoint r = right->mapTo(view, QPoint(0, 0));
        // Side by side means equal tops with the right card further right. Stacked means different
        // tops, and the second card must not start to the right of the first.
        QCOMPARE(l.y() == r.y(), sideBySide);
        QCOMPARE(r.x() > l.x(), sideBySide);
    }
};

}  // namespace tst_product_details

OVRA_TEST_MAIN(tst_product_details::TestProductDetails)
#include "tst_product_details.moc"
