/*
 * Opens the inventory list in a real window against an in-process test server and checks its
 * table, row menus, filters, pager and messages. Most page tests open the list through one of two
 * helpers: one replaces the products answer with a fixed list or a failure, the other uses the
 * server's own demo data. They then act through widgets or the page's controller and compare the
 * screen with the controller and the server's request log. Navigator, registry, snackbars and the
 * API address are shared, so tests clear or restore them where a later check depends on it. A few
 * tests call the pill, picture and letter helpers directly, without a page.
 */
#include "controllers/inventory/inventory_controller.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/pager_numbers.h"
#include "custom/widgets/row_actions_menu.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/tablerowshell.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/await_task.h"
#include "support/server_state.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/layout/inventory_list_layout.h"
#include "views/inventory/widgets/inventory_filter_bar.h"
#include "views/inventory/widgets/inventory_pager.h"
#include "views/inventory/widgets/inventory_table.h"
#include "views/inventory/widgets/product_cell.h"
#include "views/inventory/widgets/product_pills.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryFile>
#include <QWidgetAction>
#include <QtTest>

namespace tst_inventory_page {

using namespace Qt::StringLiterals;

namespace {
// Builds one product as the server would send it. It has no vendor, barcode or quantity, so tests
// that need those add them. The price ends in .5 to show how the table rounds, and the time is
// late in the UTC day so that a shift of the date by time zone would be noticed.
QJsonObject item(int id, const QString& name, bool active = true) {
    return {{"id", id},
            {"itemName", name},
            {"category", "General"},
            {"unitPrice", 99.5},
            {"productStatus", "In-Stock"},
            {"isActive", active},
            {"created_at", "2024-03-05T23:30:00Z"}};
}

// Ids and names both count from 1, so the product with id 9 is "Item 9". A count of 0 gives an
// empty list.
QJsonArray numbered(int count) {
    QJsonArray list;
    for (int i = 1; i <= count; ++i) list.append(item(i, u"Item %1"_s.arg(i)));
    return list;
}

// The list is captured by value, since the handler is called long after this function has
// returned.
DevServer::Handler productsAnswer(const QJsonArray& products) {
    return [products](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"data", products}});
    };
}

// Opens "/inventory" at a window width, the products answered from `products` (or a failure).
InventoryListLayout* openInventory(TestEnv& env, int width,
                                   const std::optional<QJsonArray>& products) {
    // The products answer is put in place before the page is opened, so that the first load
    // already gets it. Passing no list makes that load fail with a 500, while an empty list is a
    // successful answer without products; the two lead to different states of the table.
    env.signInAs(DemoState::kAdminEmail);
    if (products)
        env.server()->override(u"GET"_s, u"/api/products"_s, productsAnswer(*products));
    else
        env.server()->override(u"GET"_s, u"/api/products"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::error(500, u"Database unavailable"_s);
        });
    Navigator::instance().setRoutes(AppRoutes::routes());
    // The width is set before navigation because the page picks its variant from it: the tests use
    // 600 for mobile, 900 for tablet and 1280 for desktop.
    env.window()->resize(width, 800);
    env.window()->show();
    Navigator::instance().toNamed(u"/inventory"_s);
    InventoryListLayout* page = nullptr;
    // Visibility is checked because findChildren also returns pages that are hidden. Waiting for
    // both products and categories lets callers read the filters and the table at once. The result
    // is null when no visible page turned up.
    waitUntil([&] {
        for (auto* candidate : env.window()->findChildren<InventoryListLayout*>())
            if (candidate->isVisible()) page = candidate;
        return page && page->controller() && !page->controller()->isLoading() &&
               !page->controller()->isLoadingCategories();
    });
    return page;
}

// Opens "/inventory" at a window width over the demo business's own products.
InventoryListLayout* openDemoInventory(TestEnv& env, int width) {
    // No products override here: changes made by a test are stored in the demo data, and a reload
    // shows their effect. Tests of status changes and deletions depend on that.
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 800);
    env.window()->show();
    Navigator::instance().toNamed(u"/inventory"_s);
    InventoryListLayout* page = nullptr;
    waitUntil([&] {
        for (auto* candidate : env.window()->findChildren<InventoryListLayout*>())
            if (candidate->isVisible()) page = candidate;
        // Waits for at least one row as well, since these tests go straight to a product on the
        // first page.
        return page && page->controller() && !page->controller()->isLoading() &&
               page->table()->rowCount() > 0;
    });
    return page;
}

// The row of the table that shows product `id`; -1 when none does.
int rowOf(InventoryTable* table, const QString& id, InventoryController* controller) {
    // Row i of the table shows entry i of the controller's current page, so the index in that list
    // is the row. The loop is bounded by both sizes because table and controller may differ for a
    // moment during a reload.
    const QList<Product> shown = controller->pagedProducts();
    for (int i = 0; i < table->rowCount() && i < shown.size(); ++i)
        if (shown.at(i).id == id) return i;
    return -1;
}

// Opens the row's menu with a click and clicks `entry` in it, as a person does; false when the
// menu does not offer it.
bool chooseInRowMenu(RowActionsMenu* control, const QString& entry) {
    // Scrolled into view first, as a person does on a narrow window.
    if (!WindowInput::bringIntoView(control)) return false;
    WindowInput::click(control);
    KitMenu* menu = control->menu();
    // A control without a menu, or one whose menu does not appear after the click, counts as not
    // offering the entry.
    if (!menu || !waitUntil([menu] { return menu->isVisible(); })) return false;
    for (QAction* action : menu->actions()) {
        // The entries are widget actions, so the click has to land on the widget that draws them.
        // Other kinds of action, such as separators, are passed over.
        auto* shown = qobject_cast<QWidgetAction*>(action);
        if (!shown || action->text() != entry) continue;
        WindowInput::click(shown->defaultWidget());
        return true;
    }
    // The entry was not found, so the open menu is closed; left open, it would catch the clicks of
    // the next step.
    menu->close();
    return false;
}

// Confirms the question the entry asked, as a person does.
bool confirm() {
    // Waits for exactly one dialog before clicking, because the question opens some time after the
    // menu entry was clicked. False means that no question came or that its button could not be
    // clicked.
    if (!waitUntil([] { return DialogHost::openCount() == 1; })) return false;
    return AppClient::clickInDialog(u"confirmDialogConfirm"_s);
}

// Reads the entries from the control itself, so the menu does not have to be opened to know what
// it would offer.
QStringList entryLabels(RowActionsMenu* menu) {
    QStringList labels;
    for (const auto& shown : menu->shownEntries()) labels << shown.label;
    return labels;
}

QStringList filterLabels(FilterButton* button) {
    QStringList labels;
    for (const auto& entry : button->entries()) labels << entry.label;
    return labels;
}

// The cell as it shows on screen against the same text, or the same pill, drawn by a widget
// made just now: a row refilled in place must not show anything of what it held before.
QImage shownImage(QWidget* widget) {
    // Both sides of a comparison pass through here and get the same pixel format, so QImage's
    // equality is decided by the pixels and not by how they are stored.
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage drawnAfresh(QWidget* cell) {
    // Draws a new label or pill with the text, colours, font, palette and size of the given cell.
    // A leftover from the cell's earlier contents can then show up in the cell alone, and the two
    // images differ.
    QWidget holder;  // a child is drawn on a clear ground, as the cell is grabbed
    QWidget* fresh = nullptr;
    if (auto* text = qobject_cast<ElidedLabel*>(cell)) {
        fresh = new ElidedLabel(text->text(), &holder);
    } else if (auto* pill = qobject_cast<StatusPill*>(cell)) {
        fresh = new StatusPill(pill->text(), pill->background(), pill->foreground(), &holder);
    } else {
        // A null image for any other kind of widget: it equals no real grab, so an unsupported
        // cell makes the comparison fail instead of passing unnoticed.
        return {};
    }
    // Font and palette are copied by hand because the new widget hangs under a plain holder and
    // would otherwise inherit from that, not from the table.
    fresh->setFont(cell->font());
    fresh->setPalette(cell->palette());
    fresh->resize(cell->size());
    return shownImage(fresh);
}

QString cellText(Tablerowshell* row, int cell) {
    // Finds a text by where it stands: the label whose centre lies in the given column. Labels
    // nested deeper, such as the product's name inside its own cell, are left out by looking at
    // direct children alone.
    const QList<ElidedLabel*> labels = row->findChildren<ElidedLabel*>(Qt::FindDirectChildrenOnly);
    for (ElidedLabel* label : labels)
        if (row->cellColumn(cell).contains(label->geometry().center())) return label->text();
    // Differs from an empty text, so a check for an empty cell fails when the column holds no
    // label at all.
    return u"<none>"_s;
}
}  // namespace

// Page tests create their own TestEnv as a local variable, so window, server and sign-in end with
// each test function run. The "_data" functions supply the rows for the test function of the same
// name.
class TestInventoryPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's own fonts and look: what is cut or whole depends on the fonts' widths.
    void initTestCase() { MyApp::applyTheme(); }
    void rowMenuFollowsProductState_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("deactivated");
        QTest::addColumn<QStringList>("entries");
        const QStringList active{"View product", "Edit product", "Update stock",
                                 "Deactivate product", "Delete product"};
        const QStringList disabled{"View product", "Edit product", "Update stock",
                                   "Activate product", "Delete product"};
        // Three widths by two states make six rows. The expected entries do not depend on the
        // width; just the fourth one changes, between "Deactivate product" and "Activate product".
        for (int width : {600, 900, 1280}) {
            QTest::addRow("%d, active", width) << width << false << active;
            QTest::addRow("%d, deactivated", width) << width << true << disabled;
        }
    }
    void rowMenuFollowsProductState() {
        QFETCH(int, width);
        QFETCH(bool, deactivated);
        QFETCH(QStringList, entries);
        TestEnv env(true);
        InventoryListLayout* page =
            openInventory(env, width, QJsonArray{item(1, "Rice", !deactivated)});
        QVERIFY(page);
        QCOMPARE(page->table()->rowCount(), 1);
        QCOMPARE(entryLabels(page->table()->rowMenu(0)), entries);
        // The pill and the menu must agree: a product marked "Disabled" is the one that offers
        // activation.
        auto* statusPill = page->table()->row(0)->findChild<StatusPill*>(u"statusPill"_s);
        QCOMPARE(statusPill->text(), deactivated ? u"Disabled"_s : u"Active"_s);
    }

    // The pages expect different arguments: the details page gets just the id as text, while the
    // two editing pages get the whole product.
    void rowMenuOpensPages_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("productArgument");
        QTest::newRow("view: the id as text") << "View product"
                                              << "/inventory/product_details" << false;
        QTest::newRow("edit: the product") << "Edit product"
                                           << "/inventory/edit_product" << true;
        QTest::newRow("update stock: the product") << "Update stock"
                                                   << "/inventory/update_product" << true;
    }
    void rowMenuOpensPages() {
        QFETCH(QString, entry);
        QFETCH(QString, route);
        QFETCH(bool, productArgument);
        TestEnv env(true);
        InventoryListLayout* page = openInventory(env, 1280, QJsonArray{item(7, "Rice")});
        // Opens the menu in code and triggers the action directly; clicking the entries as a user
        // would is done by chooseInRowMenu().
        KitMenu* menu = page->table()->rowMenu(0)->openMenu();
        QStringList seen;
        // All labels are gathered, also after the match, so that a failure can print what the menu
        // really offered.
        for (QAction* action : menu->actions()) {
            seen << action->text();
            if (action->text() == entry) action->trigger();
        }
        QVERIFY2(seen.contains(entry), qPrintable(seen.join(u", "_s)));
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(), route, 15000);
        QCOMPARE(Navigator::instance().depth(), 2);  // opened over the list
        const QVariant argument = Navigator::instance().arguments();
        if (productArgument) {
            QCOMPARE(argument.value<Product>().id, u"7"_s);
            QCOMPARE(argument.value<Product>().itemName, u"Rice"_s);
        } else {
            // The type is compared as well as the value, because toString() would turn a number 7
            // into "7" too.
            QCOMPARE(argument.typeId(), int(QMetaType::QString));
            QCOMPARE(argument.toString(), u"7"_s);
        }
    }

    void bodyStates_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("button");
        using S = InventoryTable::BodyState;
        // A failed load looks the same at all three widths, so one loop covers it. The empty
        // states below differ between desktop and the narrower variants.
        for (int width : {600, 900, 1280}) {
            QTest::addRow("%d, failed load", width)
                << width << "error" << int(S::Error) << "We couldn't load products"
                << "Retry";
        }
        QTest::newRow("desktop, no products")
            << 1280 << "empty" << int(S::Empty) << "No products yet"
            << "";
        QTest::newRow("desktop, filtered to nothing")
            << 1280 << "filtered" << int(S::Empty) << "No results found"
            << "Clear filters";
        // Tablet and mobile have no empty-state message in these cases: the body stays in its rows
        // state with zero rows. The empty title tells the test to stop after checking that.
        QTest::newRow("tablet, no products: rows only") << 900 << "empty" << int(S::Rows) << ""
                                                        << "";
        QTest::newRow("mobile, filtered to nothing: rows only")
            << 600 << "filtered" << int(S::Rows) << ""
            << "";
    }
    // Builds the scenario, checks what the table shows in place of rows, and then uses the offered
    // button to recover. "error" passes no product list, "empty" an empty one, and "filtered"
    // loads three products and searches for something none of them matches.
    void bodyStates() {
        QFETCH(int, width);
        QFETCH(QString, scenario);
        QFETCH(int, state);
        QFETCH(QString, title);
        QFETCH(QString, button);
        TestEnv env(true);
        std::optional<QJsonArray> products;
        if (scenario == "empty") products = QJsonArray{};
        if (scenario == "filtered") products = numbered(3);
        InventoryListLayout* page = openInventory(env, width, products);
        QVERIFY(page);
        if (scenario == "filtered")
            page->filterBar()->searchField()->setText(u"nothing like this"_s);
        InventoryTable* table = page->table();
        QCOMPARE(int(table->bodyState()), state);
        // True in every scenario: a failed load, no products and a search without hits all leave
        // the table with no rows.
        QCOMPARE(table->rowCount(), 0);
        if (title.isEmpty()) return;
        // A failed load shows the lists' shared failure panel, and nothing of the empty states.
        auto* failure = table->findChild<LoadFailurePanel*>();
        QVERIFY(failure);
        // The panel exists in every scenario that gets this far, so its visibility is what tells a
        // failure from an empty list.
        QCOMPARE(failure->isVisible(), scenario == "error");
        QCOMPARE(table->findChild<QLabel*>(u"inventoryStateTitle"_s)->isVisible(),
                 scenario != "error");
        QPushButton* action = nullptr;
        if (scenario == "error") {
            QCOMPARE(failure->title(), title);
            QCOMPARE(failure->failure(), u"Database unavailable"_s);
            action = failure->retryButton();
        } else {
            QCOMPARE(table->findChild<QLabel*>(u"inventoryStateTitle"_s)->text(), title);
            action = table->findChild<QPushButton*>(u"inventoryStateButton"_s);
        }
        // The button is present even when it has nothing to offer and is merely hidden then, as
        // for a business without products.
        QCOMPARE(action->isVisible(), !button.isEmpty());
        if (button.isEmpty()) return;
        QCOMPARE(action->text(), button);

        // The button mends it: "Retry" reloads, "Clear filters" empties search and filters.
        env.server()->override(u"GET"_s, u"/api/products"_s, productsAnswer(numbered(3)));
        // The server answers with three products from here on. For "Retry" that is what the new
        // load gets; for "Clear filters" it matches what was loaded before, so both end with three
        // rows.
        WindowInput::click(action);
        QVERIFY(
            waitUntil([&] { return !page->controller()->isLoading() && table->rowCount() == 3; }));
        QCOMPARE(table->bodyState(), InventoryTable::BodyState::Rows);
        // Trivially so after "Retry"; after "Clear filters" it shows that the search text went
        // away and not just its effect on the rows.
        QVERIFY(page->controller()->searchQuery().isEmpty());
    }

    void rowCells() {
        TestEnv env(true);
        // Holds just an id, a name, a category and a price, to show what the cells make of missing
        // values. Its whole price of 1500 appears unchanged next to the rounded 99.5.
        QJsonObject bare{
            {"id", 2}, {"itemName", "bare"}, {"category", "Misc"}, {"unitPrice", 1500}};
        InventoryListLayout* page = openInventory(env, 1280, QJsonArray{item(1, "Rice"), bare});
        Tablerowshell* full = page->table()->row(0);
        Tablerowshell* empty = page->table()->row(1);
        QCOMPARE(cellText(full, 5), u"₦100"_s);  // 99.5 rounds half away from zero
        QCOMPARE(cellText(full, 6), u"2024-03-05"_s);
        QCOMPARE(cellText(empty, 0), QString());  // no vendor
        QCOMPARE(cellText(empty, 1), QString());  // no barcode
        QCOMPARE(cellText(empty, 3), u"0"_s);     // no quantity
        QCOMPARE(cellText(empty, 5), u"₦1500"_s);
        QCOMPARE(cellText(empty, 6), QString());  // no creation date
        // No status at all is shown as out of stock, not as an empty pill.
        QCOMPARE(empty->findChild<StatusPill*>(u"stockPill"_s)->text(), u"Out of Stock"_s);
        QVERIFY(empty->findChild<ProductCell*>()->showsAvatar());
    }

    // Rows are kept from page to page and refilled: nothing of a product shown before stays on
    // the row (cells, pills, picture, tick, menu entries and what the menu acts on).
    void rowsRefilledShowOnlyTheirNewProduct() {
        TestEnv env(true);
        // Every field that can leave something on a row is set here: vendor, barcode, quantity,
        // stock status, deactivation, picture and date. The second product lacks all of these, so
        // whatever remains of the first would be visible when the row is reused.
        const QJsonObject full{{"id", 1},
                               {"itemName", "Rice"},
                               {"vendor", "Mama Foods"},
                               {"barcode", "RC-1"},
                               {"category", "Grains"},
                               {"quantity", 12},
                               {"unitPrice", 2500},
                               {"productStatus", "Low Stock"},
                               {"isActive", false},
                               {"images", QJsonArray{"uploads/products/rice.png"}},
                               {"created_at", "2024-03-05T10:00:00Z"}};
        const QJsonObject bare{
            {"id", 2}, {"itemName", "bare"}, {"category", "Misc"}, {"unitPrice", 1500}};
        InventoryListLayout* page =
            openInventory(env, 1280, QJsonArray{full, bare, item(3, "Beans")});
        InventoryTable* table = page->table();
        QCOMPARE(table->rowCount(), 3);
        Tablerowshell* first = table->row(0);
        QCOMPARE(first->findChild<ProductCell*>()->source(), ProductCell::Source::Network);
        // Ticks product 1. The tick should follow the product, so it must vanish while the row
        // shows product 2 and return with product 1.
        WindowInput::click(table->rowTick(0));
        QVERIFY(table->rowTick(0)->isTicked());

        // Rows not needed yet are made ahead while the page idles, never more than a page holds;
        // a refill makes none, and shows only the rows it fills.
        const auto rowsMade = [&] {
            // Counts every row widget, hidden ones included, to tell the making of new rows from
            // the mere showing of existing ones.
            return table->findChildren<Tablerowshell*>(u"inventoryRow"_s).size();
        };
        const auto rowsOnScreen = [&] {
            qsizetype n = 0;
            for (Tablerowshell* row : table->findChildren<Tablerowshell*>(u"inventoryRow"_s))
                n += row->isVisible();
            return n;
        };
        // Read by the check below at the time it runs, so it has to be set anew just before each
        // search that is followed by that check.
        qsizetype madeBefore = 0;
        // Expects the list narrowed to product 2 and compares every part of the first row with
        // what that product should show. It returns nothing, as the QCOMPARE and QVERIFY macros
        // leave the enclosing function with a plain return.
        auto checkBare = [&] {
            QCOMPARE(rowsMade(), madeBefore);
            QVERIFY(rowsMade() <= InventoryController::pageSize);
            QCOMPARE(table->rowCount(), 1);
            QCOMPARE(rowsOnScreen(), 1);
            QCOMPARE(table->row(0), first);  // the same row, refilled
            // Spare row widgets still exist at this point, yet row() hands out just those that
            // show a product.
            QCOMPARE(table->row(1), nullptr);
            QCOMPARE(table->rowProductId(0), u"2"_s);
            QCOMPARE(cellText(first, 0), QString());
            QCOMPARE(cellText(first, 1), QString());
            QCOMPARE(cellText(first, 2), u"Misc"_s);
            QCOMPARE(cellText(first, 3), u"0"_s);
            QCOMPARE(cellText(first, 5), u"₦1500"_s);
            QCOMPARE(cellText(first, 6), QString());
            QCOMPARE(first->findChild<StatusPill*>(u"stockPill"_s)->text(), u"Out of Stock"_s);
            QCOMPARE(first->findChild<StatusPill*>(u"statusPill"_s)->text(), u"Active"_s);
            auto* cell = first->findChild<ProductCell*>();
            QVERIFY(cell->showsAvatar());
            QCOMPARE(cell->source(), ProductCell::Source::Avatar);
            QCOMPARE(cell->findChild<ElidedLabel*>(u"productName"_s)->text(), u"bare"_s);
            QVERIFY(!table->rowTick(0)->isTicked());
            QVERIFY(entryLabels(table->rowMenu(0)).contains(u"Deactivate product"_s));
        };
        madeBefore = rowsMade();
        // Setting the text filters the table at once, so the check can follow without a wait. That
        // leaves no idle time in which spare rows could be made and change the count.
        page->filterBar()->searchField()->setText(u"bare"_s);
        checkBare();

        // Back to the full list: the first row is the full product again, ticked as it was.
        page->filterBar()->searchField()->setText(QString());
        QCOMPARE(table->rowCount(), 3);
        // The spare rows are made while the event loop is idle, which this wait allows. The total
        // then reaches a full page although just three rows are visible.
        QVERIFY(waitUntil([&] { return rowsMade() == qsizetype(InventoryController::pageSize); }));
        QCOMPARE(rowsMade(), qsizetype(InventoryController::pageSize));
        QCOMPARE(rowsOnScreen(), 3);
        QCOMPARE(table->rowProductId(0), u"1"_s);
        QCOMPARE(cellText(first, 0), u"Mama Foods"_s);
        QCOMPARE(first->findChild<StatusPill*>(u"stockPill"_s)->text(), u"Low Stock"_s);
        QCOMPARE(first->findChild<StatusPill*>(u"statusPill"_s)->text(), u"Disabled"_s);
        QCOMPARE(first->findChild<ProductCell*>()->source(), ProductCell::Source::Network);
        // The tick was kept by the controller for product 1 and is drawn again when the row
        // returns to it.
        QVERIFY(table->rowTick(0)->isTicked());
        QVERIFY(entryLabels(table->rowMenu(0)).contains(u"Activate product"_s));

        // The refilled row's menu acts on the product it shows now.
        madeBefore = rowsMade();
        // By now all rows of a page have been made, so the same check runs against a full stock of
        // hidden rows.
        page->filterBar()->searchField()->setText(u"bare"_s);
        checkBare();
        KitMenu* menu = table->rowMenu(0)->openMenu();
        for (QAction* action : menu->actions())
            if (action->text() == u"Edit product"_s) action->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(Navigator::instance().currentRoute(),
                                  u"/inventory/edit_product"_s, 15000);
        QCOMPARE(Navigator::instance().arguments().value<Product>().id, u"2"_s);
    }

    // Rows refilled in place, fewer and then more of them, with texts long and short, keep the
    // places the page gave its rows and cells when it opened.
    void refilledRowsKeepTheirPlaces() {
        TestEnv env(true);
        const QJsonArray products{item(1, "Rice"),
                                  item(2, u"A product name far longer than its column"_s),
                                  item(3, "Beans")};
        InventoryListLayout* page = openInventory(env, 1280, products);
        InventoryTable* table = page->table();
        // Lists the rectangles of the rows and of their direct children in a fixed order, so that
        // two lists can be compared as a whole. Pending layout requests are delivered first;
        // otherwise the geometry could still be the one from before the refill.
        const auto places = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QList<QRect> out;
            for (int r = 0; r < table->rowCount(); ++r) {
                out << table->row(r)->geometry();
                for (QWidget* cell :
                     table->row(r)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    out << cell->geometry();
            }
            return out;
        };
        const QList<QRect> opened = places();
        QCOMPARE(opened.size(), 3 * 12);  // each row and its eleven cells
        // "longer" occurs in the second product's name alone. That product moves up to the first
        // row, which must stand exactly where the first row stood on opening.
        page->filterBar()->searchField()->setText(u"longer"_s);
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(places().first(), opened.first());
        // Three rows are needed again after one, and with the long name among them: a row brought
        // back from hiding and a text too long for its column must not shift anything.
        page->filterBar()->searchField()->setText(u"e"_s);  // Rice, the long name, Beans
        QCOMPARE(places(), opened);
        page->filterBar()->searchField()->setText(QString());
        QCOMPARE(places(), opened);
        for (int r = 0; r < 3; ++r) {
            QCOMPARE(cellText(table->row(r), 2), u"General"_s);
            QCOMPARE(cellText(table->row(r), 5), u"₦100"_s);
            // Equal rectangles alone could also mean that a cell had collapsed from the start, so
            // the name cell must have a real width.
            QVERIFY(table->row(r)->findChild<ProductCell*>()->geometry().width() > 0);
        }
    }

    // A search that leaves two of eight rows, then all eight again: every text cell and pill of
    // the refilled rows shows, pixel for pixel, what a cell drawn afresh with its text shows.
    void refilledRowsPaintTheirNewTexts() {
        TestEnv env(true);
        // Eight names fill one page, and "beans" occurs in exactly two of them, at positions 2 and
        // 5. After the search those two products occupy rows that held "Rice" and "Beans" before.
        const QStringList names{u"Rice"_s,        u"Beans"_s, u"Yam"_s,  u"Garri"_s,
                                u"Beans flour"_s, u"Oil"_s,   u"Salt"_s, u"Sugar"_s};
        const QStringList statuses{u"In-Stock"_s, u"Low Stock"_s, u"Out of Stock"_s};
        QJsonArray products;
        for (int i = 0; i < names.size(); ++i) {
            // Status and stock vary in steps of three, so neighbouring rows differ in their pills.
            // With i counting from 0, the products at i = 1, 4 and 7 are deactivated and have low
            // stock.
            QJsonObject product = item(i + 1, names[i], i % 3 != 1);
            product.insert(u"vendor"_s, u"Vendor %1"_s.arg(i + 1));
            // Quantities run from 0 to 49 and prices from 150 to 8788, giving texts of different
            // lengths, where a longer old text could show behind a shorter new one.
            product.insert(u"quantity"_s, i * 7);
            product.insert(u"unitPrice"_s, 150 + i * 1234);
            product.insert(u"productStatus"_s, statuses[i % 3]);
            products.append(product);
        }
        InventoryListLayout* page = openInventory(env, 1280, products);
        InventoryTable* table = page->table();
        // Checks that the rows show the given names in order and then compares each text cell and
        // pill with a newly drawn twin. Layout requests are delivered first, because the twin
        // takes over the cell's size.
        const auto checkPainted = [&](const QStringList& shownNames) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(table->rowCount(), shownNames.size());
            for (int r = 0; r < table->rowCount(); ++r) {
                Tablerowshell* row = table->row(r);
                QCOMPARE(row->findChild<ElidedLabel*>(u"productName"_s)->text(), shownNames[r]);
                QList<QWidget*> cells;
                for (ElidedLabel* text : row->findChildren<ElidedLabel*>()) cells << text;
                for (StatusPill* pill : row->findChildren<StatusPill*>()) cells << pill;
                // Guards the comparison itself: were a cell not found, it would be skipped without
                // a word, so the number per row is fixed.
                QCOMPARE(cells.size(), 9);  // name, six texts, two pills
                for (QWidget* cell : cells) {
                    const QImage expected = drawnAfresh(cell);
                    // The message names row and cell, since two unequal images say nothing about
                    // where they came from.
                    QVERIFY2(shownImage(cell) == expected,
                             qPrintable(u"row %1, %2"_s.arg(r).arg(cell->objectName())));
                }
            }
        };
        // Run once before any refill, which shows that the two ways of drawing agree on untouched
        // rows; a later difference then comes from the refill.
        checkPainted(names);
        page->filterBar()->searchField()->setText(u"beans"_s);
        checkPainted({u"Beans"_s, u"Beans flour"_s});
        page->filterBar()->searchField()->setText(QString());
        checkPainted(names);
    }

    // The status is free text, and the look is chosen by what it contains. The rows cover
    // different spellings, a word that merely contains "in", and the two forms of having no
    // status.
    void stockPill_data() {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("In-Stock") << QVariant(u"In-Stock"_s) << "In-Stock";
        QTest::newRow("in stock") << QVariant(u"in stock"_s) << "In-Stock";
        QTest::newRow("any word with \"in\"") << QVariant(u"Restocking"_s) << "In-Stock";
        QTest::newRow("Low Stock") << QVariant(u"Low Stock"_s) << "Low Stock";
        QTest::newRow("Out of Stock") << QVariant(u"Out of Stock"_s) << "Out of Stock";
        QTest::newRow("empty") << QVariant(QString()) << "Out of Stock";
        QTest::newRow("none") << QVariant() << "Out of Stock";
    }
    void stockPill() {
        QFETCH(QVariant, status);
        QFETCH(QString, text);
        Product p;
        // An invalid variant leaves the field untouched, which keeps "no status" apart from an
        // empty one. Both must give "Out of Stock".
        if (status.isValid()) p.productStatus = status.toString();
        QCOMPARE(ProductPills::stockLook(p).text, text);
    }

    // The server may send the flag as a boolean or as text, so "0" has to count as false. A
    // missing flag counts as active, so a product is shown as disabled just when the server says
    // so.
    void statusPill_data() {
        QTest::addColumn<QJsonValue>("isActive");
        QTest::addColumn<QString>("text");
        QTest::newRow("true") << QJsonValue(true) << "Active";
        QTest::newRow("false") << QJsonValue(false) << "Disabled";
        QTest::newRow("\"0\"") << QJsonValue(u"0"_s) << "Disabled";
        QTest::newRow("absent (built by the form)")
            << QJsonValue(QJsonValue::Undefined) << "Active";
    }
    void statusPill() {
        QFETCH(QJsonValue, isActive);
        QFETCH(QString, text);
        QJsonObject json{{"id", 1}, {"itemName", "x"}, {"category", "y"}};
        // An undefined value marks the row in which the key is left out, so the parser meets an
        // object without it.
        if (!isActive.isUndefined()) json.insert("isActive", isActive);
        QCOMPARE(ProductPills::statusLook(Product::fromJson(json, ApiConfig::baseUrl())).text,
                 text);
        // The same must hold for a product that was never parsed: a default-built one is active.
        Product formBuilt;
        QCOMPARE(ProductPills::statusLook(formBuilt).text, u"Active"_s);
    }

    // Two rules turn a product's picture path into something to show. The web rule completes a
    // relative path into a server address; the local rule accepts addresses and existing files and
    // falls back to the letter avatar for the rest.
    void productCellPicture_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("location");  // "{web}" stands for the server's web address
        using R = ProductCell::ImageRule;
        using S = ProductCell::Source;
        QTest::newRow("web, empty") << int(R::Web) << "  " << int(S::Avatar) << "";
        // Three things happen to "uploads/products/a b.png" here: the leading "uploads" becomes
        // "storage", the server's address is put in front, and the blank is encoded as %20.
        QTest::newRow("web, relative upload path")
            << int(R::Web) << "uploads/products/a b.png" << int(S::Network)
            << "{web}storage/products/a%20b.png";
        QTest::newRow("web, backslashes") << int(R::Web) << "storage\\products\\c.png"
                                          << int(S::Network) << "{web}storage/products/c.png";
        // The blanks around the address are dropped; apart from that, a complete address passes
        // through as it is.
        QTest::newRow("web, address unchanged") << int(R::Web) << " https://cdn.test/p.png "
                                                << int(S::Network) << "https://cdn.test/p.png";
        // The same kind of path that the web rule completes gives the avatar here, because no such
        // file exists on disk.
        QTest::newRow("local, relative path without a file")
            << int(R::Local) << "uploads/products/a.png" << int(S::Avatar) << "";
        QTest::newRow("local, address") << int(R::Local) << "http://cdn.test/p.png"
                                        << int(S::Network) << "http://cdn.test/p.png";
        QTest::newRow("local, existing file")
            << int(R::Local) << "{file}" << int(S::File) << "{file}";
        QTest::newRow("local, file address of an existing file")
            << int(R::Local) << "{fileUrl}" << int(S::File) << "{file}";
    }
    void productCellPicture() {
        QFETCH(int, rule);
        QFETCH(QString, path);
        QFETCH(int, source);
        QFETCH(QString, location);
        TestEnv env;
        // The file stays on disk for as long as this object lives, which the two rows about an
        // existing file need.
        QTemporaryFile file(QDir::tempPath() + u"/ovra-cell-XXXXXX.png"_s);
        QVERIFY(file.open());
        const QString web = ApiConfig::baseUrl().section(u'/', 0, 2) + u"/"_s;
        // The data rows are written before the server address and the file name are known, so they
        // hold placeholders that are filled in here. The closing brace keeps "{file}" from
        // matching inside "{fileUrl}".
        auto expand = [&](QString s) {
            return s.replace(u"{web}"_s, web)
                .replace(u"{fileUrl}"_s, QUrl::fromLocalFile(file.fileName()).toString())
                .replace(u"{file}"_s, file.fileName());
        };
        const auto resolved = ProductCell::resolve(expand(path), ProductCell::ImageRule(rule));
        QCOMPARE(int(resolved.source), source);
        QCOMPARE(resolved.location, expand(location));
    }

    // The letter is the first character in upper case. An empty name has none and gets a question
    // mark, and a digit stays as it is.
    void avatarLetter_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        QTest::newRow("lower case") << "rice"
                                    << "R";
        QTest::newRow("empty") << ""
                               << "?";
        QTest::newRow("digit") << "7up"
                               << "7";
    }
    void avatarLetter() {
        QFETCH(QString, name);
        QFETCH(QString, letter);
        // The leading "::" is needed: within the class, the plain name would mean this test method
        // and not the function under test.
        QCOMPARE(::avatarLetter(name), letter);
    }

    // Follows the category button through its states: loading with no entries, loaded with
    // cleaned-up entries, and pressed. It opens the page by hand because openInventory() waits for
    // the categories, and the loading state would be over by then.
    void categoryMenu() {
        TestEnv env(true);
        // Categories that differ only in case or blanks give one entry; blank names none.
        AnswerGate categories;
        // The gate holds the answer back, so the loading state lasts until the test has looked at
        // it.
        env.server()->override(
            u"GET"_s, u"/api/category"_s, categories.hold([](const DevRequest&, DemoState&) {
                const QJsonArray list{QJsonObject{{"id", 1}, {"name", " Drinks "}},
                                      QJsonObject{{"id", 2}, {"name", "DRINKS"}},
                                      QJsonObject{{"id", 3}, {"name", "  "}},
                                      QJsonObject{{"id", 4}, {"name", "Food"}}};
                return DevResponse::json(200,
                                         QJsonObject{{"status", "success"}, {"category", list}});
            }));
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/products"_s, productsAnswer(numbered(2)));
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
        Navigator::instance().toNamed(u"/inventory"_s);
        // Looked up at once, without a wait, while the held answer keeps the categories loading.
        auto* page = env.window()->findChild<InventoryListLayout*>();
        FilterButton* category = page->filterBar()->categoryButton();
        QVERIFY(page->controller()->isLoadingCategories());
        QCOMPARE(category->label(), u"Loading..."_s);
        QVERIFY(category->entries().isEmpty());

        categories.release(2);  // this load and the silent one below
        QVERIFY(waitUntil([&] { return !page->controller()->isLoadingCategories(); }));
        QCOMPARE(category->label(), u"Category"_s);
        // " Drinks " is trimmed and "DRINKS" then counts as the same category, with the first
        // spelling kept. The blank name is dropped, so four categories give two entries after the
        // fixed first one.
        QCOMPARE(filterLabels(category), (QStringList{"All Categories", "Drinks", "Food"}));

        // A press reloads the categories silently.
        env.server()->clearLog();
        // Press and release are sent apart, so that the state can be checked in between; the
        // reload starts with the press.
        QTest::mousePress(category, Qt::LeftButton);
        // A reload that is not silent would put the button back to "Loading..." under the user's
        // hand.
        QVERIFY(!page->controller()->isLoadingCategories());
        // The log was cleared just before, so the one request found here comes from the press.
        QVERIFY(waitUntil([&] { return env.server()->requests().size() == 1; }));
        QTest::mouseRelease(category, Qt::LeftButton);
        // The press may have opened the menu, and an open popup would take the input that follows.
        if (category->menu()) category->menu()->close();

        // Emits the button's signal directly, which tests the link from button to controller
        // without going through the menu.
        Q_EMIT category->selected(u"Drinks"_s);
        QCOMPARE(page->controller()->categoryFilter(), u"Drinks"_s);
    }

    // Nothing clipped at the three widths: the filter buttons show whole above the card, and the
    // header's columns are the rows' columns, whether or not the page scrolls.
    void filtersWholeAndColumnsShared_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("600") << 600;
        QTest::newRow("900") << 900;
        QTest::newRow("1280") << 1280;
    }
    void filtersWholeAndColumnsShared() {
        QFETCH(int, width);
        TestEnv env(true);
        // Eight products fill a page, the case in which the rows take the most height.
        InventoryListLayout* page = openInventory(env, width, numbered(8));
        QVERIFY(page);
        QCoreApplication::processEvents();
        for (auto* button : page->findChildren<FilterButton*>()) {
            if (!button->isVisible()) continue;
            // The visible region leaves out whatever a parent or the window cuts off, so a size
            // equal to the button's own means that nothing of it is hidden.
            const QRect shown = button->visibleRegion().boundingRect();
            QCOMPARE(shown.size(), button->size());
        }
        Tablerowshell* header = nullptr;
        QList<Tablerowshell*> rows;
        for (auto* row : page->table()->findChildren<Tablerowshell*>()) {
            if (!row->isVisible()) continue;
            // The header is built from the same row widget as the products, so the object name is
            // what tells them apart.
            if (row->objectName() == u"inventoryHeader"_s)
                header = row;
            else
                rows << row;
        }
        QVERIFY(header);
        QVERIFY(!rows.isEmpty());
        for (Tablerowshell* row : rows) {
            // Column positions are measured within each row, so they can be compared with the
            // header's just when both have the same width.
            QCOMPARE(row->width(), header->width());
            for (int cell = 0; cell < Tablerowshell::kCellCount; ++cell) {
                QCOMPARE(row->cellColumn(cell).left(), header->cellColumn(cell).left());
                QCOMPARE(row->cellColumn(cell).width(), header->cellColumn(cell).width());
            }
        }
    }

    // Products without a vendor: the empty vendor column keeps only what its title needs, and
    // the room it leaves goes to the columns cut beside it, so that at desktop widths the SKUs
    // and every column title show whole, and the categories too where the card is wide enough.
    void skuAndTitlesWholeBesideAnEmptyVendor_data() {
        // At 1280 the card is too narrow for the longest category, so there a shortened text is
        // allowed; from 1366 on it must be whole.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("categoriesWhole");
        QTest::newRow("1280") << 1280 << false;
        QTest::newRow("1366") << 1366 << true;
        QTest::newRow("1440") << 1440 << true;
    }
    void skuAndTitlesWholeBesideAnEmptyVendor() {
        QFETCH(int, width);
        QFETCH(bool, categoriesWhole);
        TestEnv env(true);
        QJsonArray products;
        const QStringList categories{u"Household Cleaning"_s, u"Beverages"_s, u"Personal Care"_s};
        for (int i = 1; i <= 8; ++i) {
            QJsonObject p = item(i, u"Hypo Bleach %1L"_s.arg(i));
            // The number is padded with zeros to five digits, so product 1 has "SKU-LOCAL-00001".
            // All SKUs are thus equally long and need about the same room.
            p["barcode"] = u"SKU-LOCAL-%1"_s.arg(i, 5, 10, QLatin1Char('0'));
            // Goes through the three categories in turn, starting with "Beverages" for product 1.
            // "Household Cleaning", the longest, first appears on product 3.
            p["category"] = categories.at(i % categories.size());
            p["quantity"] = 120 + i;
            products.append(p);
        }
        InventoryListLayout* page = openInventory(env, width, products);
        QVERIFY(page);
        QCOMPARE(page->table()->rowCount(), 8);
        QCoreApplication::processEvents();
        auto* header = page->table()->findChild<Tablerowshell*>(u"inventoryHeader"_s);
        QVERIFY(header && header->isVisible());
        for (ElidedLabel* title : header->findChildren<ElidedLabel*>()) {
            if (!title->isVisible()) continue;
            // shownText() is what is painted after shortening and text() is the full string, so
            // they are equal just when nothing was cut.
            QVERIFY2(
                title->shownText() == title->text(),
                qPrintable(u"header \"%1\" shows \"%2\""_s.arg(title->text(), title->shownText())));
        }
        for (int i = 0; i < page->table()->rowCount(); ++i) {
            Tablerowshell* row = page->table()->row(i);
            for (const QString& column : {u"sku"_s, u"category"_s}) {
                auto* cell = qobject_cast<ElidedLabel*>(row->cell(column));
                QVERIFY(cell);
                const QString shown = cell->shownText();
                // SKUs must be whole at every width. A category may be shortened at 1280, but must
                // keep more than three characters besides the ellipsis; chopped(1) removes that
                // last character before the rest is compared with the start of the full text.
                if (column == u"sku"_s || categoriesWhole)
                    QVERIFY2(shown == cell->text(), qPrintable(u"%1 \"%2\" shows \"%3\""_s.arg(
                                                        column, cell->text(), shown)));
                else
                    QVERIFY2(
                        shown.size() > 4 && cell->text().startsWith(shown.chopped(1)),
                        qPrintable(u"%1 \"%2\" shows \"%3\""_s.arg(column, cell->text(), shown)));
            }
            // Confirms the premise of the test, that the vendor column is really empty in these
            // rows.
            QCOMPARE(qobject_cast<ElidedLabel*>(row->cell(u"vendor"_s))->text(), QString());
        }
    }

    void noCategoriesOfferNoCategory() {
        TestEnv env(true);
        env.server()->override(u"GET"_s, u"/api/category"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{"status", "success"}, {"category", QJsonArray{}}});
        });
        InventoryListLayout* page = openInventory(env, 900, numbered(2));
        FilterButton* category = page->filterBar()->categoryButton();
        // With no categories at all the menu still gets a second entry, which tells the user so
        // and chooses nothing.
        QCOMPARE(filterLabels(category), (QStringList{"All Categories", "No Category"}));
        // Sets a filter first, so that the next step has something to lose: choosing "none" must
        // leave "Food" in place and neither clear it nor store "none" as a category.
        page->controller()->filterCategory(u"Food"_s);
        Q_EMIT category->selected(u"none"_s);
        QCOMPARE(page->controller()->categoryFilter(), u"Food"_s);
    }

    void searchAndPager() {
        TestEnv env(true);
        // Nine products with eight to a page make a second page that holds a single row, so both
        // ends of the pager can be checked.
        InventoryListLayout* page = openInventory(env, 1280, numbered(9));
        InventoryPager* pager = page->pager();
        QVERIFY(!pager->previousButton()->isEnabled());
        QVERIFY(pager->nextButton()->isEnabled());
        QCOMPARE(page->table()->rowCount(), 8);

        WindowInput::click(page->table()->rowTick(0));
        QVERIFY(page->controller()->isSelected(u"1"_s));
        WindowInput::click(pager->nextButton());
        QCOMPARE(page->controller()->currentPage(), 2);
        QCOMPARE(page->table()->rowCount(), 1);
        QVERIFY(pager->previousButton()->isEnabled());
        QVERIFY(!pager->nextButton()->isEnabled());
        QCOMPARE(pager->numbers()->currentPage(), 2);
        // Turning the page drops the ticks of the page left behind. Searching does not, as the
        // next steps show.
        QVERIFY(!page->controller()->isSelected(u"1"_s));

        // Typing goes back to page 1 and keeps ticks.
        page->controller()->toggleOne(u"9"_s, true);
        // The leading blank is typed on purpose: the query comes out trimmed as "item 9", so the
        // search still finds its product.
        QTest::keyClicks(page->filterBar()->searchField(), u" item 9"_s);
        QCOMPARE(page->controller()->searchQuery(), u"item 9"_s);
        QCOMPARE(page->controller()->currentPage(), 1);
        QCOMPARE(page->table()->rowCount(), 1);
        // Product 9 was ticked before the search and is now in the first row, so the tick follows
        // the product and not the row's place.
        QVERIFY(page->table()->rowTick(0)->isTicked());
    }

    // The search field shows the search that filters the table: after leaving for Settings and
    // coming back, and after "Clear filters" empties it.
    void searchFieldShowsTheSearch() {
        TestEnv env(true);
        // Opened at desktop width, where the controller outlives the page. That is how the search
        // can still be there after the visit to the settings.
        InventoryListLayout* page = openInventory(env, 1280, numbered(12));
        FormTextField* field = page->filterBar()->searchField();
        WindowInput::click(field);
        WindowInput::type(env.window(), u"item 1"_s);
        QCOMPARE(page->controller()->searchQuery(), u"item 1"_s);
        QCOMPARE(page->table()->rowCount(), 4);  // 1, 10, 11, 12

        // Clears the whole stack, so the list page itself goes away and the later visit builds a
        // new one. "page" and "field" must not be used after this.
        Navigator::instance().offAllNamed(u"/settings"_s);
        QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/settings"_s; }));
        Navigator::instance().offAllNamed(u"/inventory"_s);
        InventoryListLayout* back = nullptr;
        QVERIFY(waitUntil([&] {
            for (auto* candidate : env.window()->findChildren<InventoryListLayout*>())
                if (candidate->isVisible()) back = candidate;
            return back != nullptr;
        }));
        QCOMPARE(back->filterBar()->searchField()->text(), u"item 1"_s);
        // Field and query are compared separately: an empty field above a list that is still
        // filtered is the very mismatch this guards against.
        QCOMPARE(back->controller()->searchQuery(), u"item 1"_s);
        QCOMPARE(back->table()->rowCount(), 4);

        // Nothing matches: "Clear filters" empties the search, and the field with it.
        WindowInput::click(back->filterBar()->searchField());
        WindowInput::type(env.window(), u"x"_s);
        // One more letter makes a search that no product matches, which brings up the empty state
        // with its button.
        QCOMPARE(back->table()->rowCount(), 0);
        auto* clear = back->findChild<QPushButton*>(u"inventoryStateButton"_s);
        QVERIFY(clear && clear->isVisible());
        QCOMPARE(clear->text(), u"Clear filters"_s);
        WindowInput::click(clear);
        QCOMPARE(back->controller()->searchQuery(), QString());
        QCOMPARE(back->filterBar()->searchField()->text(), QString());
        // All twelve products match again, of which the first page shows eight.
        QCOMPARE(back->table()->rowCount(), 8);
    }

    void narrowTablesScrollSideways_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("mobile") << 600;
        QTest::newRow("tablet") << 900;
    }
    void narrowTablesScrollSideways() {
        QFETCH(int, width);
        TestEnv env(true);
        InventoryListLayout* page = openInventory(env, width, numbered(3));
        QScrollArea* sideways = page->table()->sidewaysArea();
        QVERIFY(sideways);
        // The contents keep a minimum width that is larger than the visible part at these window
        // widths. The two comparisons together mean that there is something to scroll to.
        QVERIFY(sideways->widget()->width() >= InventoryTable::kMinSidewaysWidth);
        QVERIFY(sideways->viewport()->width() < InventoryTable::kMinSidewaysWidth);
    }

    // A status change from the row menu that fails is told, and the row keeps its pill: refused
    // by the server or never sent, as not made, in our words; its answer lost after the server made
    // it, as one that may have been made, and the list read again shows it made.
    void statusChangeFailuresAreTold_data() {
        // The rows set apart what the user can know: a 500 or a refused connection means that
        // nothing was changed, while a lost answer leaves it open. In the last row the server did
        // make the change, so the list read afterwards shows "Disabled".
        QTest::addColumn<QString>("loss");     // "500", "refused", "dropped"
        QTest::addColumn<QString>("message");  // %1: the product's name
        QTest::addColumn<QString>("pill");     // the row's status pill afterwards
        QTest::newRow("500") << "500" << u"%1 was not disabled: Server Error"_s << "Active";
        QTest::newRow("reset before reaching the server")
            << "refused" << u"%1 was not disabled: No internet connection. Please try again."_s
            << "Active";
        QTest::newRow("answer dropped after storing")
            << "dropped"
            << u"No answer came through; %1 may have been disabled. The next press checks it first "
               "and sends nothing if it was."_s
            << "Disabled";
    }
    void statusChangeFailuresAreTold() {
        QFETCH(QString, loss);
        QFETCH(QString, message);
        QFETCH(QString, pill);
        TestEnv env(true);
        InventoryListLayout* page = openDemoInventory(env, 1280);
        QVERIFY(page);
        InventoryController* inventory = page->controller();
        // A copy, because the list is loaded again during the test and its entries are replaced.
        const Product product = inventory->pagedProducts().at(0);
        // The menu offers "Deactivate product" for an active product alone, so the first product
        // of the demo data has to be one.
        QVERIFY(!product.isDeactivated);
        DevServer& server = *env.server();
        const QString route = u"/api/toggleProductStatus/([^/]+)"_s;
        if (loss == u"500"_s)
            server.override(u"PUT"_s, route, [](const DevRequest&, DemoState&) {
                return DevResponse::error(500, u"Server Error"_s);
            });
        // The last argument lets the usual handler store the change before its answer is dropped.
        if (loss == u"dropped"_s)
            server.override(u"PUT"_s, route,
                            ServerState::lostAnswer(server.usual(u"PUT"_s, route), loss, true));
        const QString apiBase = ApiConfig::baseUrl();
        Snackbar::clearAll();

        QVERIFY(chooseInRowMenu(page->table()->rowMenu(0), u"Deactivate product"_s));
        // The address changes after the menu has been used and before the question is confirmed,
        // so the change request is the first one to meet the refusing address.
        if (loss == u"refused"_s) ApiConfig::setBaseUrl(TestEnv::refusingBaseUrl());
        QVERIFY(confirm());
        const QString told = message.arg(product.itemName);
        // The message alone is not enough: the product must no longer count as changing and the
        // list must have finished reloading, or the checks below would read the state from before.
        // On a timeout, the last message is printed.
        QVERIFY2(waitUntil([&] {
                     return Snackbar::latestMessage() == told &&
                            !inventory->isChanging(product.id) && !inventory->isLoading();
                 }),
                 qPrintable(Snackbar::latestTitle() + u": "_s + Snackbar::latestMessage()));
        ApiConfig::setBaseUrl(apiBase);
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        // A refused connection leaves nothing in the server's log. In the other cases exactly one
        // request went out, so nothing was repeated behind the user's back.
        QCOMPARE(server.requests(u"PUT"_s, u"/api/toggleProductStatus/"_s).size(),
                 loss == u"refused"_s ? 0 : 1);
        const std::optional<Product> now = inventory->getProductById(product.id);
        QVERIFY(now);
        QCOMPARE(now->isDeactivated, pill == u"Disabled"_s);
        if (loss == u"refused"_s) return;  // (the list could not be read again either)
        QCOMPARE(page->table()->rowProductId(0), product.id);
        QCOMPARE(page->table()->row(0)->findChild<StatusPill*>(u"statusPill"_s)->text(), pill);
    }

    // A deletion whose answer is lost after it was sent, or pointed elsewhere, is told as one that
    // may have been carried out, never as done or failed; the list, read again, shows what the
    // server holds. A deletion refused or never sent is told as failed, and the row stays.
    void deletionWhoseAnswerIsLost_data() {
        // "stores" says whether the server really deletes the product, and "sent" how many
        // deletions reach it. The text the user sees follows from what the client can know and not
        // from "stores": both "dropped" rows expect the same message.
        QTest::addColumn<QString>("loss");  // "dropped", "cut", "303", "500", "refused"
        QTest::addColumn<bool>("stores");
        QTest::addColumn<bool>("readFails");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");  // %1: the product's name
        QTest::addColumn<int>("sent");
        const QString unknown =
            u"No answer came through; %1 may have been deleted. The next press "
            "checks it first and sends nothing if it was."_s;
        const QString failed = u"Failed to delete product"_s;
        QTest::newRow("answer dropped after deleting")
            << "dropped" << true << false << "Error" << unknown << 1;
        QTest::newRow("answer cut after deleting")
            << "cut" << true << false << "Error" << unknown << 1;
        QTest::newRow("303 after deleting") << "303" << true << false << "Error" << unknown << 1;
        QTest::newRow("answer dropped, not deleted")
            << "dropped" << false << false << "Error" << unknown << 1;
        QTest::newRow("500") << "500" << false << false << "Error" << failed << 1;
        QTest::newRow("reset before reaching the server")
            << "refused" << false << false << "Error" << failed << 0;
        // Here reading the single product fails as well, so the client has no way to find out what
        // happened; the message must stay the undecided one.
        QTest::newRow("answer dropped after deleting, product not read again")
            << "dropped" << true << true << "Error" << unknown << 1;
    }
    void deletionWhoseAnswerIsLost() {
        QFETCH(QString, loss);
        QFETCH(bool, stores);
        QFETCH(bool, readFails);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, sent);
        TestEnv env(true);
        InventoryListLayout* page = openDemoInventory(env, 1280);
        QVERIFY(page);
        InventoryController* inventory = page->controller();
        const Product product = inventory->pagedProducts().at(0);
        DevServer& server = *env.server();
        const QString route = u"/api/deleteProduct/([^/]+)"_s;
        // A 500 answers without touching the data. The remaining losses run or skip the usual
        // deletion as "stores" says, and "refused" needs nothing, since the request never arrives.
        if (loss == u"500"_s)
            server.override(u"DELETE"_s, route, [](const DevRequest&, DemoState&) {
                return DevResponse::error(500, u"Server Error"_s);
            });
        else if (loss != u"refused"_s)
            server.override(
                u"DELETE"_s, route,
                ServerState::lostAnswer(server.usual(u"DELETE"_s, route), loss, stores));
        if (readFails)
            server.override(u"GET"_s, u"/api/product/([^/]+)"_s, [](const DevRequest&, DemoState&) {
                return DevResponse::error(500, u"Server Error"_s);
            });
        const QString apiBase = ApiConfig::baseUrl();
        Snackbar::clearAll();

        QVERIFY(chooseInRowMenu(page->table()->rowMenu(0), u"Delete product"_s));
        // As with the status change, the switch waits until the question is open, so that the
        // deletion itself is what fails to connect.
        if (loss == u"refused"_s) ApiConfig::setBaseUrl(TestEnv::refusingBaseUrl());
        QVERIFY(confirm());
        // The general failure text has no place for the name, and QString::arg() prints a warning
        // when it finds no placeholder, so it is called just where there is one.
        const QString told = message.contains(u"%1"_s) ? message.arg(product.itemName) : message;
        QVERIFY2(waitUntil([&] {
                     return Snackbar::latestTitle() == title && Snackbar::latestMessage() == told &&
                            !inventory->isLoading();
                 }),
                 qPrintable(Snackbar::latestTitle() + u": "_s + Snackbar::latestMessage()));
        ApiConfig::setBaseUrl(apiBase);
        QCOMPARE(server.requests(u"DELETE"_s, u"/api/deleteProduct/"_s).size(), sent);
        // Asks the server's own data. Ids are numbers there and text in the client, so the number
        // is turned into text before comparing.
        const bool onServer = server.withState([&](DemoState& s) {
            for (const QJsonValue& p : std::as_const(s.catalogue.products))
                if (QString::number(p.toObject().value(u"id"_s).toInteger()) == product.id)
                    return true;
            return false;
        });
        // Proves that the simulated loss deleted or kept the product as the row says, before the
        // client's list is measured against it.
        QCOMPARE(onServer, !stores);
        // The list shows the product exactly when the server still holds it.
        QCOMPARE(inventory->getProductById(product.id).has_value(), !stores);
        if (loss != u"refused"_s)  // (there the list could not be read again either)
            QCOMPARE(rowOf(page->table(), product.id, inventory) >= 0, !stores);
    }

    // While a status change or a deletion is on its way (its answer held), its row offers neither
    // again, at every width; once the answer is in, the row offers what the product's state then
    // allows, and exactly one request went out.
    void changeOnItsWayIsNotOfferedAgain_data() {
        // Three widths by two entries make six rows.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("entry");
        for (int width : {600, 900, 1280}) {
            QTest::addRow("%d, deactivate", width) << width << "Deactivate product";
            QTest::addRow("%d, delete", width) << width << "Delete product";
        }
    }
    // Holds the server's answer so that the request stays under way, looks at what the row offers
    // meanwhile, then lets the answer through and looks again.
    void changeOnItsWayIsNotOfferedAgain() {
        QFETCH(int, width);
        QFETCH(QString, entry);
        TestEnv env(true);
        InventoryListLayout* page = openDemoInventory(env, width);
        QVERIFY(page);
        InventoryController* inventory = page->controller();
        InventoryTable* table = page->table();
        QList<Product> shown = inventory->pagedProducts();
        // Takes the first active product of the page, since "Deactivate product" is not offered
        // for others. It is copied, as the list will be replaced.
        const auto active = std::find_if(shown.cbegin(), shown.cend(),
                                         [](const Product& p) { return !p.isDeactivated; });
        QVERIFY(active != shown.cend());
        const Product product = *active;
        const bool deleting = entry == u"Delete product"_s;
        const QString method = deleting ? u"DELETE"_s : u"PUT"_s;
        const QString route =
            deleting ? u"/api/deleteProduct/([^/]+)"_s : u"/api/toggleProductStatus/([^/]+)"_s;
        DevServer& server = *env.server();
        AnswerGate gate;
        server.override(method, route, gate.hold(server.usual(method, route)));
        // Cuts the route at its first bracket, so "/api/deleteProduct/([^/]+)" becomes the prefix
        // "/api/deleteProduct/", by which the log is searched.
        const auto sent = [&] {
            return server.requests(method, route.left(route.indexOf(u'('))).size();
        };

        QVERIFY(chooseInRowMenu(table->rowMenu(rowOf(table, product.id, inventory)), entry));
        QVERIFY(confirm());
        // The request must have reached the gate first; before that, the row's menu could still be
        // the full one for good reason.
        QVERIFY(waitUntil([&] { return sent() == 1; }));
        AppClient::settle();
        // Looked up again instead of reusing the earlier row number, in case the table was
        // refilled meanwhile. The product must still be there, also while its deletion is under
        // way.
        const int row = rowOf(table, product.id, inventory);
        QVERIFY(row >= 0);
        const QStringList browsing{u"View product"_s, u"Edit product"_s, u"Update stock"_s};
        QCOMPARE(entryLabels(table->rowMenu(row)), browsing);
        // Nor does the menu opened by a click offer them.
        QVERIFY(!chooseInRowMenu(table->rowMenu(row), entry));
        // Deletion is blocked during a status change too, not just the entry that was chosen.
        QVERIFY(!chooseInRowMenu(table->rowMenu(row), u"Delete product"_s));
        // No question may have been opened by the refused attempts.
        QCOMPARE(DialogHost::openCount(), 0);

        gate.release();
        if (deleting) {
            // Waits for both the product's absence from the list and the success message, as they
            // need not arrive at the same moment.
            QVERIFY(waitUntil([&] {
                return !inventory->getProductById(product.id) &&
                       Snackbar::latestMessage() == product.itemName + u" deleted successfully"_s;
            }));
            QCOMPARE(rowOf(table, product.id, inventory), -1);
        } else {
            QVERIFY(waitUntil([&] {
                // The row is looked up inside the wait because the list is read again and the
                // product may be missing or elsewhere for a moment. "Activate product" in the menu
                // then shows that the new state has arrived.
                const int at = rowOf(table, product.id, inventory);
                return !inventory->isLoading() && at >= 0 &&
                       entryLabels(table->rowMenu(at)) ==
                           browsing + QStringList{u"Activate product"_s, u"Delete product"_s};
            }));
            QVERIFY(inventory->getProductById(product.id)->isDeactivated);
        }
        // Compared again at the end, so that a second request sent after the gate opened would be
        // noticed as well.
        QCOMPARE(sent(), 1);
    }

    // On desktop the controller stays registered after the page is gone, which keeps its search
    // and filters for the next visit. The two narrower variants register it for the life of the
    // page.
    void registrationByVariant_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("outlivesPage");
        QTest::newRow("desktop: permanent") << 1280 << true;
        QTest::newRow("tablet: for the page") << 900 << false;
        QTest::newRow("mobile: for the page") << 600 << false;
    }
    void registrationByVariant() {
        QFETCH(int, width);
        QFETCH(bool, outlivesPage);
        TestEnv env(true);
        QVERIFY(openInventory(env, width, numbered(2)));
        QVERIFY(Registry::instance().find<InventoryController>());
        Navigator::instance().offAllNamed(u"/dashboard"_s);
        // Objects handed to deleteLater() live on until the event loop deletes them, so those
        // deletions are carried out here; without this the page's controller could still be
        // registered when it is looked up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(Registry::instance().find<InventoryController>() != nullptr, outlivesPage);
    }
};

}  // namespace tst_inventory_page

// As the test class is declared in this .cpp file with Q_OBJECT, its moc output is included after
// it.
OVRA_TEST_MAIN(tst_inventory_page::TestInventoryPage)
#include "tst_inventory_page.moc"
