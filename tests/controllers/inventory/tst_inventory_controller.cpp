/*
 * Drives InventoryController against a scripted DevServer and checks what it then holds: lists,
 * pages, selection, errors, notices and the requests it sent. A test typically builds an
 * environment, signs in, replaces a server route, loads the list, acts and compares, clearing the
 * request log first where requests are counted. Loading, deleting and confirming are QCoro tasks,
 * so a test has to await them or poll a condition before reading results. A confirmation flow is
 * started, answered with a mouse click and only then awaited, because it cannot finish before the
 * click. Many expected numbers rest on a page holding 8 products.
 */
#include "controllers/inventory/inventory_controller.h"
#include "controllers/pos/pos_test_fixture.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/elided_label.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/snackbar.h"
#include "services/session_events.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/await_task.h"
#include "support/lasting_message.h"
#include "support/reply_counter.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "views/inventory/widgets/inventory_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <memory>

namespace tst_inventory_controller {

using namespace Qt::StringLiterals;

namespace {
// Builds one product as the server would send it. Status and active are QJsonValue rather than
// string and bool so that a row can carry a missing status, or an inactive mark written as false,
// 0 or "0".
QJsonObject item(int id, const QString& name, const QString& category, const QJsonValue& status,
                 const QJsonValue& active = true, const QString& barcode = {}) {
    QJsonObject o{{"id", id}, {"itemName", name}, {"category", category}, {"unitPrice", 100},
                  {"quantity", 5}, {"minLevel", 2}, {"isActive", active}};
    // A null status leaves the key out altogether instead of sending a JSON null, which is how
    // Bread in shop() comes to have no stock status.
    if (!status.isNull()) o.insert("productStatus", status);
    if (!barcode.isEmpty()) o.insert("barcode", barcode);
    return o;
}

// A small shop whose products differ in exactly the ways the filters look at.
QJsonArray shop() {
    // Tests rely on the order as well as on the values: id n sits at index n - 1, so products[2]
    // is Fanta and at(5) is Milk. There are exactly 8 rows, which fill one page, and several tests
    // compare the list size with 8. A new row here changes the expected lists of filters_data too.
    return {
        item(1, "Brown Rice", "Rice & Grains", "In-Stock", true, "RB-001"),
        item(2, "Coke 50cl", "  drinks ", "in stock"),
        item(3, "Fanta", "Soft Drinks", "IN_STOCK"),
        item(4, "Sugar", "Groceries", "Low Stock", false),
        item(5, "Salt", "groceries", "low_stock", 0),
        item(6, "Milk", "Dairy", "Out of Stock", "0"),
        item(7, "Bread", "Bakery", QJsonValue()),
        item(8, "Basmati", "Rice & Grains", "Restocking", true, "BAS MATI"),
    };
}

// Ids run from 1 to count and match the number in the name, so a test can work out which product
// stands in which row. All share one category and one status, so filtering by "in" or "General"
// drops none of them.
QJsonArray manyProducts(int count) {
    QJsonArray list;
    for (int i = 1; i <= count; ++i) list.append(item(i, u"Item %1"_s.arg(i), "General", "In-Stock"));
    return list;
}

// The handler captures the array by value, since the server keeps it and calls it long after the
// caller's array may be gone. Each request gets the same list until the route is overridden again.
DevServer::Handler productsAnswer(const QJsonArray& products) {
    return [products](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"data", products}});
    };
}

// Same shape as productsAnswer, except that the list travels under "category" instead of "data".
DevServer::Handler categoriesAnswer(const QJsonArray& categories) {
    return [categories](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"category", categories}});
    };
}

QStringList names(const QList<Product>& products) {
    QStringList out;
    for (const Product& p : products) out << p.itemName;
    return out;
}

// Counts logged requests whose path begins with pathPrefix. The ending of the prefix matters:
// "/api/product/" counts reads of single products and leaves out "/api/products", because the
// slash differs from the "s".
int requestsTo(DevServer* server, const QString& method, const QString& pathPrefix) {
    int n = 0;
    for (const LoggedRequest& r : server->requests())
        if (r.method == method && r.path.startsWith(pathPrefix)) ++n;
    return n;
}

// The dialog appears while a flow is running, so this waits for it to become the topmost content.
// The result is null if the wait runs out or something else is on top.
ConfirmActionDialog* openConfirmation() {
    waitUntil([] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()) != nullptr; });
    return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
}

// A controller over a product list the server answers, loaded and not registered.
struct Loaded {
    // The member initializer creates the controller before the constructor body runs. The route is
    // replaced before the fetch, so the first list is already the test's own. Sign in before
    // building this, and declare it after the TestEnv it uses so that it is destroyed first.
    std::unique_ptr<InventoryController> inv = std::make_unique<InventoryController>();
    explicit Loaded(TestEnv& env, const QJsonArray& products) {
        env.server()->override(u"GET"_s, u"/api/products"_s, productsAnswer(products));
        awaitTask(inv->fetchProducts());
    }
};
}  // namespace

// QtTest runs each private slot as a test, and one with a matching _data slot once per row, with
// QFETCH reading the columns by name. The class has no fields: every test builds its own
// environment, so rows do not depend on one another.
class TestInventoryController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row sets all four filters, with "all" or an empty search meaning no restriction. The
    // expected names are in list order, so a filter that reordered products would fail as well.
    void filters_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("expected");
        const QString all = u"all"_s;
        const QStringList everything{"Brown Rice", "Coke 50cl", "Fanta", "Sugar", "Salt", "Milk", "Bread", "Basmati"};

        QTest::newRow("nothing narrows") << "" << all << all << all << everything;
        QTest::newRow("search in name or category") << "rice" << all << all << all << QStringList{"Brown Rice", "Basmati"};
        // Blanks and the tab around the search are dropped and case is ignored, so this finds the
        // same two products as "rice".
        QTest::newRow("search trimmed, any case") << "  RICE \t" << all << all << all << QStringList{"Brown Rice", "Basmati"};
        QTest::newRow("search of blanks only") << "   " << all << all << all << everything;
        QTest::newRow("search in barcode") << "rb-0" << all << all << all << QStringList{"Brown Rice"};
        // Only the ends of a search are trimmed. "s m" is found inside the barcode "BAS MATI",
        // where the blank stands between the same letters.
        QTest::newRow("blank inside the search must match in place") << "s m" << all << all << all << QStringList{"Basmati"};
        // Brown Rice has the barcode RB-001, so "rice rb" would match if name and barcode were
        // joined with a blank and searched as one text. Each field has to match by itself.
        QTest::newRow("no match across name and barcode") << "rice rb" << all << all << all << QStringList{};
        QTest::newRow("search matches nothing") << "zzz" << all << all << all << QStringList{};
        // "In-Stock", "in stock" and "IN_STOCK" count as one status. Bread, with no status, and
        // Basmati, with "Restocking", belong to none of in, low and out.
        QTest::newRow("stock in: dash, blank, capitals with underscore")
            << "" << "in" << all << all << QStringList{"Brown Rice", "Coke 50cl", "Fanta"};
        QTest::newRow("stock low") << "" << "low" << all << all << QStringList{"Sugar", "Salt"};
        QTest::newRow("stock out") << "" << "out" << all << all << QStringList{"Milk"};
        // A filter value outside the known ones narrows nothing, rather than hiding the whole
        // list.
        QTest::newRow("unknown stock value passes all") << "" << "weird" << all << all << everything;
        // The category must match as a whole after trimming: "  drinks " equals "Drinks", while
        // Fanta's "Soft Drinks" merely contains it and stays out.
        QTest::newRow("category trimmed, any case, whole name")
            << "" << all << "Drinks" << all << QStringList{"Coke 50cl"};
        QTest::newRow("category with blanks around the value") << "" << all << " GROCERIES " << all
                                                                << QStringList{"Sugar", "Salt"};
        QTest::newRow("status disabled: false, 0 and \"0\"") << "" << all << all << "disabled"
                                                             << QStringList{"Sugar", "Salt", "Milk"};
        QTest::newRow("status active")
            << "" << all << all << "active" << QStringList{"Brown Rice", "Coke 50cl", "Fanta", "Bread", "Basmati"};
        QTest::newRow("search and stock") << "rice" << "in" << all << all << QStringList{"Brown Rice"};
        QTest::newRow("stock, category and status") << "" << "low" << "groceries" << "disabled"
                                                    << QStringList{"Sugar", "Salt"};
        // Sugar passes the search, the stock and the category filter but is inactive, so the
        // status filter removes the last candidate.
        QTest::newRow("all four, nothing left") << "sugar" << "low" << "groceries" << "active" << QStringList{};
    }
    void filters() {
        QFETCH(QString, search);
        QFETCH(QString, stock);
        QFETCH(QString, category);
        QFETCH(QString, status);
        QFETCH(QStringList, expected);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Loaded l(env, shop());
        l.inv->setSearch(search);
        l.inv->filterStock(stock);
        l.inv->filterCategory(category);
        l.inv->filterStatus(status);
        // The stored query is trimmed but keeps its case: "  RICE \t" becomes "RICE", not "rice".
        QCOMPARE(l.inv->searchQuery(), search.trimmed());
        QCOMPARE(names(l.inv->filteredProducts()), expected);
        // With 8 products at the most, page 1 shows the whole filtered list. The page count below
        // is 1 even for rows that expect no products.
        QCOMPARE(names(l.inv->pagedProducts()), expected.mid(0, 8));
        QCOMPARE(l.inv->totalPages(), 1);
    }

    // goTo is the page asked for and page the one that must result; rows is the number of products
    // on it. The page count is the product count divided by 8, rounded up, and at least 1: 17
    // products give 3 pages and 130 give 17.
    void paging_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("goTo");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("no products: one empty page") << 0 << 1 << 1 << 0 << 1;
        QTest::newRow("eight fill one page") << 8 << 2 << 1 << 8 << 1;
        QTest::newRow("nine: page 2 holds one") << 9 << 2 << 2 << 1 << 2;
        QTest::newRow("17: page 3 holds row 17 alone") << 17 << 3 << 3 << 1 << 3;
        QTest::newRow("above the last page lands on it") << 17 << 999999 << 3 << 1 << 3;
        QTest::newRow("below 1 lands on 1") << 17 << 0 << 1 << 8 << 3;
        QTest::newRow("negative lands on 1") << 17 << -40 << 1 << 8 << 3;
        // Page 8 holds rows 57 to 64 and page 9 starts at row 65, so these two rows check the cut
        // on either side of row 64.
        QTest::newRow("130: page 8 ends a 64-row word") << 130 << 8 << 8 << 8 << 17;
        QTest::newRow("130: page 9 starts the next word") << 130 << 9 << 9 << 8 << 17;
        QTest::newRow("130: the last page holds two") << 130 << 17 << 17 << 2 << 17;
    }
    void paging() {
        QFETCH(int, count);
        QFETCH(int, goTo);
        QFETCH(int, page);
        QFETCH(int, rows);
        QFETCH(int, pages);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Loaded l(env, manyProducts(count));
        l.inv->goTo(goTo);
        QCOMPARE(l.inv->currentPage(), page);
        QCOMPARE(l.inv->totalPages(), pages);
        const QList<Product> shown = l.inv->pagedProducts();
        QCOMPARE(shown.size(), rows);
        // The first row tells whether the page starts at the right offset: page 3 must start with
        // Item 17, as (3 - 1) * 8 + 1 = 17. An empty page has no first product to look at.
        if (rows > 0) QCOMPARE(shown.first().itemName, u"Item %1"_s.arg((page - 1) * 8 + 1));
    }

    // Each page, the count and the number of pages are those of the whole filtered list, for
    // searches and filters that leave many, a few or no products.
    void pagesAreCutFromTheFilteredList_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("stock");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("count");
        QTest::newRow("nothing narrows") << "" << "all" << "all" << 150;
        // Of 1 to 150, 19 numbers below 100 contain a 1, and so do all 51 from 100 to 150, which
        // makes 70.
        QTest::newRow("search of one letter") << "1" << "all" << "all" << 70;
        // "item 1" needs the number to begin with 1: 1 itself, 10 to 19 and 100 to 150, so 1 + 10
        // + 51 = 62.
        QTest::newRow("longer search") << "item 1" << "all" << "all" << 62;
        // Every fourth product is low on stock, and 150 / 4 leaves 37 whole steps.
        QTest::newRow("stock filter") << "" << "low" << "all" << 37;
        QTest::newRow("category filter") << "" << "all" << "other" << 50;
        // Keeps numbers that contain a 1 and are multiples of neither 3 nor 4. 12 of them lie
        // below 100 and 25 from 100 to 150.
        QTest::newRow("search, stock and category") << "1" << "in" << "general" << 37;
        QTest::newRow("search matching nothing") << "zz" << "all" << "all" << 0;
    }
    void pagesAreCutFromTheFilteredList() {
        QFETCH(QString, search);
        QFETCH(QString, stock);
        QFETCH(QString, category);
        QFETCH(int, count);
        QJsonArray products;
        // Category and stock repeat at different steps, 3 and 4, so the filters cut across each
        // other and the matches lie scattered through the list.
        for (int i = 1; i <= 150; ++i)
            products.append(item(i, u"Item %1"_s.arg(i), i % 3 == 0 ? "Other" : "General",
                                 i % 4 == 0 ? "Low Stock" : "In-Stock"));
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Loaded l(env, products);
        l.inv->setSearch(search);
        l.inv->filterStock(stock);
        l.inv->filterCategory(category);
        const QStringList all = names(l.inv->filteredProducts());
        QCOMPARE(all.size(), count);
        QCOMPARE(l.inv->filteredCount(), count);
        // Integer division rounds up once 7 is added: 37 matches give 44 / 8 = 5 pages, and 0
        // matches give 0, raised to 1.
        QCOMPARE(l.inv->totalPages(), std::max(1, (count + 7) / 8));
        for (int page = 1; page <= l.inv->totalPages(); ++page) {
            l.inv->goTo(page);
            // mid() returns fewer than 8 names at the end of the list, so the shorter last page is
            // compared without a special case. With no matches, both sides are empty.
            QCOMPARE(names(l.inv->pagedProducts()), all.mid((page - 1) * 8, 8));
        }
    }

    void nextAndPreviousStayInBounds() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Nine products make two pages. The step back is tried on page 1, and the second step
        // forward on page 2, so each end is pushed against once.
        Loaded l(env, manyProducts(9));
        l.inv->prevPage();
        QCOMPARE(l.inv->currentPage(), 1);
        l.inv->nextPage();
        l.inv->nextPage();
        QCOMPARE(l.inv->currentPage(), 2);
        // A reload returns to page 1.
        awaitTask(l.inv->fetchProducts());
        QCOMPARE(l.inv->currentPage(), 1);
    }

    // An action that clears the selection does so even if the selected product would still be
    // shown. Of the actions listed, only the search leaves the selection alone.
    void selection_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("kept");
        QTest::newRow("search keeps it") << "search" << true;
        QTest::newRow("stock filter clears it") << "stock" << false;
        QTest::newRow("category filter clears it") << "category" << false;
        QTest::newRow("status filter clears it") << "status" << false;
        QTest::newRow("page change clears it") << "page" << false;
        QTest::newRow("going to the same page clears it") << "samePage" << false;
        QTest::newRow("reload clears it") << "reload" << false;
    }
    void selection() {
        QFETCH(QString, action);
        QFETCH(bool, kept);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Loaded l(env, manyProducts(20));
        // Page 2 of 20 products holds ids 9 to 16, so both toggled products are on the page shown.
        l.inv->goTo(2);
        l.inv->toggleOne(u"9"_s, true);
        l.inv->toggleOne(u"10"_s, true);
        l.inv->toggleOne(u"10"_s, false);
        QVERIFY(l.inv->isSelected(u"9"_s));
        QVERIFY(!l.inv->isSelected(u"10"_s));

        // The search and filter values here match all 20 products. Id 9 therefore stays in the
        // list, and losing its selection can only come from the action itself.
        if (action == "search") l.inv->setSearch(u"item"_s);
        if (action == "stock") l.inv->filterStock(u"in"_s);
        if (action == "category") l.inv->filterCategory(u"General"_s);
        if (action == "status") l.inv->filterStatus(u"active"_s);
        if (action == "page") l.inv->nextPage();
        if (action == "samePage") l.inv->goTo(2);
        if (action == "reload") awaitTask(l.inv->fetchProducts());
        QCOMPARE(l.inv->isSelected(u"9"_s), kept);
        // Searching, filtering and reloading also return to page 1 from page 2. The two page
        // actions are left out because they set the page themselves.
        if (action != "page" && action != "samePage") QCOMPARE(l.inv->currentPage(), 1);
    }

    // Names are compared trimmed and without regard to case, the first of equal names is kept, and
    // a blank name is dropped. Ids 2 and 5 repeat 1 and 4, id 3 is blank, and "Soft Drinks" is a
    // name of its own.
    void categoriesDeduplicated() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/category"_s,
                               categoriesAnswer({QJsonObject{{"id", 1}, {"name", " Drinks "}},
                                                 QJsonObject{{"id", 2}, {"name", "drinks"}},
                                                 QJsonObject{{"id", 3}, {"name", "   "}},
                                                 QJsonObject{{"id", 4}, {"name", "Food"}},
                                                 QJsonObject{{"id", 5}, {"name", "FOOD  "}},
                                                 QJsonObject{{"id", 6}, {"name", "Soft Drinks"}}}));
        InventoryController inv;
        awaitTask(inv.fetchCategories());
        QStringList ids;
        for (const CategoryModel& c : inv.categories()) ids << c.id;
        QCOMPARE(ids, (QStringList{"1", "4", "6"}));
        QVERIFY(!inv.isLoadingCategories());
        QVERIFY(inv.categoryError().isEmpty());
    }

    // Both kinds of load record the error text. They differ in what the user notices: the visible
    // one empties the list and shows a notice, the silent one leaves both as they were.
    void categoryFailure_data() {
        QTest::addColumn<bool>("silent");
        QTest::newRow("visible load empties and tells") << false;
        QTest::newRow("silent load keeps and says nothing") << true;
    }
    void categoryFailure() {
        QFETCH(bool, silent);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InventoryController inv;
        awaitTask(inv.fetchCategories());
        const int before = int(inv.categories().size());
        // The list must hold something before the failure, or an emptied list and a kept one would
        // both count 0.
        QVERIFY(before > 0);
        env.server()->override(u"GET"_s, u"/api/category"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::error(500, u"Categories are down"_s);
        });
        awaitTask(inv.fetchCategories(silent));
        QCOMPARE(inv.categoryError(), u"Categories are down"_s);
        QCOMPARE(int(inv.categories().size()), silent ? before : 0);
        QCOMPARE(Snackbar::isShowing(), !silent);
        if (!silent) {
            QCOMPARE(Snackbar::latestTitle(), u"Category Error"_s);
            QCOMPARE(Snackbar::latestMessage(), u"Categories are down"_s);
        }
    }

    // Unlike a visible category load, a failed product load keeps the old rows and shows no
    // notice; the error is readable only from errorMessage().
    void failedLoadKeepsTheList() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Loaded l(env, shop());
        env.server()->override(u"GET"_s, u"/api/products"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::error(500, u"Exception: Database unavailable"_s);
        });
        awaitTask(l.inv->fetchProducts());
        // The leading "Exception: " of the server's message is cut off before it is stored.
        QCOMPARE(l.inv->errorMessage(), u"Database unavailable"_s);
        QCOMPARE(l.inv->products().size(), 8);
        QVERIFY(!l.inv->isLoading());
        QVERIFY(!Snackbar::isShowing());

        env.server()->override(u"GET"_s, u"/api/products"_s, productsAnswer(shop()));
        awaitTask(l.inv->fetchProducts());
        // A later load that succeeds must clear the error, or it would stay beside a good list.
        QVERIFY(l.inv->errorMessage().isEmpty());
    }

    void productLookupAndUpsert() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Loaded l(env, shop());
        QVERIFY(!l.inv->getProductById(u"404"_s));
        QVERIFY(l.inv->historyFor(u"1"_s).isEmpty());

        // A copy is edited, so the list changes only through upsertProduct. Product 6 is known to
        // be in the shop, which is what makes dereferencing the result valid.
        Product changed = *l.inv->getProductById(u"6"_s);
        changed.itemName = u"Fresh Milk"_s;
        l.inv->upsertProduct(changed);
        QCOMPARE(l.inv->products().size(), 8);
        // A known id is replaced in place, at index 5 where Milk was, and the count stays 8. An
        // unknown id, as with Yam below, goes to the front instead.
        QCOMPARE(l.inv->products().at(5).itemName, u"Fresh Milk"_s);

        Product fresh;
        fresh.id = u"99"_s;
        fresh.itemName = u"Yam"_s;
        l.inv->upsertProduct(fresh);
        QCOMPARE(l.inv->products().first().itemName, u"Yam"_s);
        // The search sees the changed and the inserted product.
        l.inv->setSearch(u"fresh milk"_s);
        QCOMPARE(names(l.inv->filteredProducts()), QStringList{"Fresh Milk"});
        l.inv->setSearch(u"yam"_s);
        QCOMPARE(names(l.inv->filteredProducts()), QStringList{"Yam"});
    }

    // The id is recorded as selected in all four rows, even if no product is found for it. Only a
    // whole number leads to a request, and only a found product changes the list.
    void openProductDetails_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("requested");
        QTest::addColumn<bool>("found");
        QTest::addColumn<bool>("insertedFirst");
        QTest::newRow("listed id: read again in place") << "3" << true << true << false;
        QTest::newRow("unlisted whole number: from the server, at the top") << "12" << true << true << true;
        QTest::newRow("letters: selected, nothing sent") << "abc" << false << false << false;
        QTest::newRow("whole number the server lacks") << "777777" << true << false << false;
    }
    void openProductDetails() {
        QFETCH(QString, id);
        QFETCH(bool, requested);
        QFETCH(bool, found);
        QFETCH(bool, insertedFirst);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The list holds the small shop (ids 1 to 8); the server's own catalogue answers details.
        Loaded l(env, shop());
        // The list load in Loaded has been logged already. Clearing here leaves only what
        // openProductDetails sends.
        env.server()->clearLog();
        awaitTask(l.inv->openProductDetails(id));
        QCOMPARE(l.inv->selectedProductId(), std::optional<QString>(id));
        QCOMPARE(requestsTo(env.server(), u"GET"_s, u"/api/product/"_s), requested ? 1 : 0);
        QCOMPARE(l.inv->selectedProduct().has_value(), found);
        QVERIFY(!l.inv->isLoadingDetails());
        // A listed product is overwritten and leaves the count at 8, while id 12 is added and
        // makes it 9.
        QCOMPARE(int(l.inv->products().size()), 8 + (insertedFirst ? 1 : 0));
        if (found) {
            // The fresh copy is the one in the list and the one selected.
            const Product listed = *l.inv->getProductById(id);
            QCOMPARE(*l.inv->selectedProduct(), listed);
            // The shop calls id 3 "Fanta" and the server's catalogue calls it something else, so a
            // different name proves that the copy was read again.
            QVERIFY(listed.itemName != u"Fanta"_s);
            if (insertedFirst) QCOMPARE(l.inv->products().first().id, id);
        }
    }

    // Answers come back in any order on a busy machine. A product read again (or found deleted)
    // after a list read was sent keeps what that later read found when the list's answer comes
    // after it; a list read sent after the product's read shows the list's copy, and is one sent
    // anew rather than the earlier one still on its way.
    void aLateListAnswerNeverBringsBackAnOlderProduct_data() {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("when");   // before, after or during the list's read
        QTest::addColumn<QString>("shown");  // what the list shows of product 3 at the end
        QTest::newRow("read again after the list was sent") << "details"
                                                            << "after"
                                                            << "the read's copy";
        QTest::newRow("deleted after the list was sent") << "delete"
                                                         << "after"
                                                         << "nothing";
        QTest::newRow("read again before the list was sent") << "details"
                                                             << "before"
                                                             << "Fanta";
        QTest::newRow("read again while the list was on its way, then the list asked again")
            << "details"
            << "during"
            << "Fanta Zero";
    }
    void aLateListAnswerNeverBringsBackAnOlderProduct() {
        QFETCH(QString, step);
        QFETCH(QString, when);
        QFETCH(QString, shown);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The list holds the small shop (ids 1 to 8, 3 is "Fanta"); the server's own catalogue
        // answers the product's read and its deletion.
        Loaded l(env, shop());
        // The step is either a fresh read or a deletion of product 3. It is awaited to its end, so
        // its result is in the controller before the test goes on.
        const auto runStep = [&] {
            if (step == u"details"_s)
                awaitTask(l.inv->openProductDetails(u"3"_s));
            else
                QVERIFY(awaitTask(l.inv->deleteProductFromServer(u"3"_s)));
        };
        if (when == u"before"_s) runStep();
        // The list's reads are held; from the second on, product 3 is "Fanta Zero".
        AnswerGate gate;
        // The handler shares ownership of the counter, which therefore lives as long as the route
        // does. It is atomic because the server's handler raises it while the test polls it.
        auto listReads = std::make_shared<std::atomic<int>>(0);
        env.server()->override(
            u"GET"_s, u"/api/products"_s, gate.hold([listReads](const DevRequest& r, DemoState& s) {
                QJsonArray products = shop();
                if ((*listReads)++ > 0)
                    products[2] = item(3, "Fanta Zero", "Soft Drinks", "IN_STOCK");
                return productsAnswer(products)(r, s);
            }));
        // The returned task is not awaited, since its answer is held and would not come. QCoro
        // tasks start at once, so the request goes out anyway.
        l.inv->fetchProducts();
        // The list request must have reached the server before the step runs, or "after" would not
        // be certain. The handler takes its snapshot of the list here, while the gate still keeps
        // back the answer.
        QVERIFY(waitUntil([&] { return *listReads == 1; }));
        if (when != u"before"_s) runStep();
        // Taken before any held answer is let go, so it is what the step left behind: the server's
        // copy after a read, nothing after a deletion.
        const std::optional<Product> read = l.inv->getProductById(u"3"_s);
        if (when == u"during"_s) {
            l.inv->fetchProducts();
            // A second count shows that a new request was really sent. Had the call joined the one
            // still held, the counter would stay at 1 and this wait would fail.
            QVERIFY(waitUntil([&] { return *listReads == 2; }));
        }
        // Lets go one answer for each list read counted so far: two in the "during" row, otherwise
        // one.
        gate.release(*listReads);
        QVERIFY(waitUntil([&] { return !l.inv->isLoading(); }));

        QCOMPARE(l.inv->listState(), LoadState::Ready);
        const std::optional<Product> listed = l.inv->getProductById(u"3"_s);
        // The held answer has 8 products, product 3 among them. After the deletion it must be left
        // out of that answer, which gives 7.
        QCOMPARE(l.inv->products().size(), shown == u"nothing"_s ? 7 : 8);
        if (shown == u"nothing"_s) {
            QVERIFY(!listed);
        } else if (shown == u"the read's copy"_s) {
            QVERIFY(read && read->itemName != u"Fanta"_s);
            QCOMPARE(listed, read);
        } else {
            QVERIFY(listed);
            QCOMPARE(listed->itemName, shown);
        }
        QVERIFY(l.inv->getProductById(u"8"_s));  // the rest is the list's
    }

    void confirmationFlows_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("confirmText");
        const QString disable = u"Are you sure you want to disable this product?"_s;
        const QString activate = u"Are you sure you want to activate this product?"_s;
        const QString remove = u"Are you sure you want to delete this product?"_s;
        // Every action is tried with every answer, which makes nine rows. "barrier" means a click
        // beside the dialog, which has to count as a refusal just like Cancel.
        for (const char* answer : {"confirm", "cancel", "barrier"}) {
            QTest::addRow("disable, %s", answer) << "deactivate" << answer << "Disable" << disable << "Disable";
            QTest::addRow("activate, %s", answer) << "activate" << answer << "Activate" << activate << "Activate";
            QTest::addRow("delete, %s", answer) << "delete" << answer << "Delete" << remove << "Delete";
        }
    }
    void confirmationFlows() {
        QFETCH(QString, action);
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, confirmText);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InventoryController inv;
        awaitTask(inv.fetchProducts());
        // An active product to disable or delete, a deactivated one to activate.
        const bool wantDeactivated = action == "activate";
        // The server's own catalogue is used here, so the product is picked by its state and not
        // by a fixed id.
        const auto it = std::find_if(inv.products().begin(), inv.products().end(),
                                     [&](const Product& p) { return p.isDeactivated == wantDeactivated; });
        QVERIFY(it != inv.products().end());
        // Copied because a status change reloads the list, after which an iterator into the old
        // one could not be used.
        const Product product = *it;
        // Selecting the product beforehand lets the test see the selection cleared by a deletion
        // and updated by a status change. Page 2 is opened so that a return to page 1 can be told
        // from staying put; the catalogue must still reach page 2 after one deletion.
        awaitTask(inv.openProductDetails(product.id));
        inv.goTo(2);
        env.server()->clearLog();

        // The call runs until the dialog waits for an answer and then returns the unfinished task.
        // Awaiting it at this point would block, as nobody has clicked yet.
        QCoro::Task<void> flow = action == "activate"     ? inv.handleActivate(product)
                                 : action == "deactivate" ? inv.handleDeactivate(product)
                                                          : inv.handleDelete(product);
        ConfirmActionDialog* dialog = openConfirmation();
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(u"confirmDialogTitle"_s)->text(), title);
        QCOMPARE(dialog->findChild<QLabel*>(u"confirmDialogMessage"_s)->text(), message);
        QCOMPARE(dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s)->text(), confirmText);
        QCOMPARE(dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s)->text(), u"Cancel"_s);
        if (answer == "confirm")
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s), Qt::LeftButton);
        else if (answer == "cancel")
            QTest::mouseClick(dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s), Qt::LeftButton);
        else
            QTest::mouseClick(dialog->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
        // The task is moved in because QCoro tasks cannot be copied. Once it is done, the dialog
        // must have closed too.
        awaitTask(std::move(flow));
        QCOMPARE(DialogHost::openCount(), 0);

        // Without a confirmation nothing may reach the server, and list, page and notices stay as
        // they were.
        if (answer != "confirm") {
            QCOMPARE(env.server()->requests().size(), 0);
            QVERIFY(inv.getProductById(product.id));
            QCOMPARE(inv.currentPage(), 2);
            QVERIFY(!Snackbar::isShowing());
            return;
        }
        if (action == "delete") {
            QCOMPARE(requestsTo(env.server(), u"DELETE"_s, u"/api/deleteProduct/"_s + product.id), 1);
            QVERIFY(!inv.getProductById(product.id));
            QVERIFY(!inv.selectedProductId());
            QVERIFY(!inv.selectedProduct());
            QCOMPARE(inv.currentPage(), 2);  // a deletion is no reload
            QCOMPARE(Snackbar::latestTitle(), u"Deleted"_s);
            QCOMPARE(Snackbar::latestMessage(), product.itemName + u" deleted successfully"_s);
        } else {
            QCOMPARE(requestsTo(env.server(), u"PUT"_s, u"/api/toggleProductStatus/"_s + product.id), 1);
            // A status change is followed by one reload of the list, which is why the page goes
            // back to 1 below. The selected copy has to show the new status as well as the listed
            // one.
            QCOMPARE(requestsTo(env.server(), u"GET"_s, u"/api/products"_s), 1);
            QCOMPARE(inv.getProductById(product.id)->isDeactivated, !wantDeactivated);
            QCOMPARE(inv.selectedProduct()->isDeactivated, !wantDeactivated);
            QCOMPARE(inv.currentPage(), 1);
            QVERIFY(!Snackbar::isShowing());
        }
    }

    void failedDeletion_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("serverRefuses");
        QTest::newRow("server refuses") << "1" << true;
        QTest::newRow("id is not a whole number") << "x1" << false;
    }
    void failedDeletion() {
        QFETCH(QString, id);
        QFETCH(bool, serverRefuses);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QJsonArray list = shop();
        // An id with a letter in it cannot be sent as a product number. This ninth product lets
        // the deletion fail before any request is made.
        list.append(QJsonObject{{"id", "x1"}, {"itemName", "Odd id"}, {"category", "Misc"}});
        Loaded l(env, list);
        if (serverRefuses)
            env.server()->override(u"DELETE"_s, u"/api/deleteProduct/.*"_s, [](const DevRequest&, DemoState&) {
                return DevResponse::error(422, u"Product has sales"_s);
            });
        env.server()->clearLog();
        const Product product = *l.inv->getProductById(id);
        QCoro::Task<void> flow = l.inv->handleDelete(product);
        QTest::mouseClick(openConfirmation()->findChild<QPushButton*>(u"confirmDialogConfirm"_s), Qt::LeftButton);
        awaitTask(std::move(flow));
        QCOMPARE(requestsTo(env.server(), u"DELETE"_s, u"/api/deleteProduct/"_s),
                 serverRefuses ? 1 : 0);
        // A refused request is followed by one reading of the list; nothing sent, nothing read.
        QCOMPARE(requestsTo(env.server(), u"GET"_s, u"/api/products"_s), serverRefuses ? 1 : 0);
        QVERIFY(l.inv->getProductById(id));
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        // Both failures show the same general message; the server's own "Product has sales" is not
        // passed on to the user.
        QCOMPARE(Snackbar::latestMessage(), u"Failed to delete product"_s);
    }

    // A product already deleted on another computer: the server refuses the deletion, and the
    // list, read once more after the refusal, no longer shows it.
    void deletionOfAProductGoneElsewhereReadsTheList() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InventoryController inv;
        awaitTask(inv.fetchProducts());
        const Product product = inv.products().at(2);
        const qsizetype before = inv.products().size();
        // The product is taken out of the server's state directly, without a request, so the
        // controller still lists it and knows nothing of the change.
        env.server()->withState([&](DemoState& s) {
            for (qsizetype i = 0; i < s.catalogue.products.size(); ++i)
                if (QString::number(s.catalogue.products.at(i)[u"id"_s].toInteger()) ==
                    product.id) {
                    s.catalogue.products.removeAt(i);
                    break;
                }
            return 0;
        });
        env.server()->clearLog();
        QCoro::Task<void> flow = inv.handleDelete(product);
        QTest::mouseClick(openConfirmation()->findChild<QPushButton*>(u"confirmDialogConfirm"_s),
                          Qt::LeftButton);
        awaitTask(std::move(flow));
        QCOMPARE(Snackbar::latestMessage(), u"Failed to delete product"_s);

        const QList<LoggedRequest> log = env.server()->requests();
        // The position of the deletion is kept because only list reads after it count. One sent
        // earlier would not prove that the refusal caused it.
        qsizetype deletion = -1;
        for (qsizetype i = 0; i < log.size(); ++i)
            if (log[i].method == u"DELETE"_s &&
                log[i].path == u"/api/deleteProduct/"_s + product.id)
                deletion = i;
        QVERIFY(deletion >= 0);
        int reads = 0;
        for (qsizetype i = deletion + 1; i < log.size(); ++i)
            reads += log[i].method == u"GET"_s && log[i].path == u"/api/products"_s ? 1 : 0;
        QCOMPARE(reads, 1);
        QVERIFY(!inv.getProductById(product.id));
        QCOMPARE(inv.products().size(), before - 1);
    }

    // A deletion that empties the page shown moves the list to the new last page; one that
    // leaves rows on it stays where it is.
    void deletionKeepsThePageWithinTheList_data() {
        QTest::addColumn<int>("products");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("pageAfter");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("only product of page 2") << 9 << "" << 2 << 9 << 1 << 8;
        QTest::newRow("only product of page 3") << 17 << "" << 3 << 17 << 2 << 8;
        // "Item 1" matches Item 1 and Items 10 to 17, nine in all, so Item 17 stands alone on page
        // 2. Deleting it leaves eight matches and a single page, although 16 products remain.
        QTest::newRow("only match of a search's page 2") << 17 << "Item 1" << 2 << 17 << 1 << 8;
        QTest::newRow("the last product of all") << 1 << "" << 1 << 1 << 1 << 0;
        // Page 2 holds products 9 and 10. Once 9 is gone, 10 still keeps the page alive, with one
        // row.
        QTest::newRow("a page that keeps rows") << 10 << "" << 2 << 9 << 2 << 1;
        QTest::newRow("on an earlier page") << 9 << "" << 1 << 3 << 1 << 8;
    }
    void deletionKeepsThePageWithinTheList() {
        QFETCH(int, products);
        QFETCH(QString, search);
        QFETCH(int, page);
        QFETCH(int, deleted);
        QFETCH(int, pageAfter);
        QFETCH(int, rowsAfter);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Loaded l(env, manyProducts(products));
        // The server accepts any deletion here, since products made by manyProducts need not exist
        // in its catalogue. The controller is expected to drop the row itself, without reading the
        // list again.
        env.server()->override(u"DELETE"_s, u"/api/deleteProduct/.*"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::json(200, QJsonObject{{"status", "success"}});
        });
        l.inv->setSearch(search);
        l.inv->goTo(page);
        QCOMPARE(l.inv->currentPage(), page);
        // Created after the search and the page change, so only signals sent by the deletion are
        // recorded.
        QSignalSpy pageChanges(l.inv.get(), &InventoryController::filtersChanged);
        const Product product = *l.inv->getProductById(QString::number(deleted));
        QCoro::Task<void> flow = l.inv->handleDelete(product);
        QTest::mouseClick(openConfirmation()->findChild<QPushButton*>(u"confirmDialogConfirm"_s), Qt::LeftButton);
        awaitTask(std::move(flow));
        QVERIFY(!l.inv->getProductById(product.id));
        QCOMPARE(l.inv->currentPage(), pageAfter);
        QCOMPARE(l.inv->pagedProducts().size(), rowsAfter);
        // In these rows the page after the deletion is also the last one, so the same number
        // serves as the page count.
        QCOMPARE(l.inv->totalPages(), std::max(1, pageAfter));
        if (pageAfter != page) QVERIFY(!pageChanges.isEmpty());  // the list and the pager follow
    }

    void signInOfAnotherCompanyDropsAndReloads_data() {
        QTest::addColumn<bool>("otherCompany");
        QTest::newRow("same company: reloads, keeps filters") << false;
        QTest::newRow("other company: drops everything, reloads") << true;
    }
    void signInOfAnotherCompanyDropsAndReloads() {
        QFETCH(bool, otherCompany);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Loaded l(env, shop());
        l.inv->filterStock(u"low"_s);
        l.inv->toggleOne(u"4"_s, true);
        awaitTask(l.inv->openProductDetails(u"4"_s));

        // The next business has one product.
        env.server()->override(u"GET"_s, u"/api/products"_s, productsAnswer({item(40, "Paracetamol", "Drugs", "In-Stock")}));
        // The signal is sent by hand, in place of a real sign-in. The checks for another company
        // follow without any waiting, so the old data must be gone by the time the emit returns,
        // before the new list arrives.
        Q_EMIT SessionEvents::instance().signedIn(otherCompany);
        if (otherCompany) {
            QVERIFY(l.inv->products().isEmpty());
            QVERIFY(!l.inv->selectedProduct());
            QVERIFY(!l.inv->isSelected(u"4"_s));
            QCOMPARE(l.inv->stockFilter(), u"all"_s);
        }
        // Product 40 is in stock while the same-company row still filters by "low". The lookup
        // goes through the whole list and not the filtered one, so it finds the product either
        // way.
        QVERIFY(waitUntil([&] { return !l.inv->isLoading() && l.inv->getProductById(u"40"_s); }));
        QCOMPARE(l.inv->products().size(), 1);
        QCOMPARE(l.inv->stockFilter(), otherCompany ? u"all"_s : u"low"_s);
    }

    // A sale at the till changes the stock on the server, or may have (its connection dropped
    // after it was sent). The inventory page shown next reads its list again, once, and shows the
    // new figure on the page, with the filters and search, the user had left.
    void aSaleAtTheTillIsShownByTheInventory_data() {
        QTest::addColumn<bool>("outcomeKnown");
        QTest::newRow("sale recorded") << true;
        QTest::newRow("sale outcome unknown") << false;
    }
    void aSaleAtTheTillIsShownByTheInventory() {
        QFETCH(bool, outcomeKnown);
        using namespace AppClient;
        Client client(1280, 800);
        PosController* pos = client.withTill();
        DevServer& server = *client.env.server();
        // Twelve tape measures and a hammer are stored. The search "tape" leaves out the hammer,
        // so page 2 shows 12 - 8 = 4 rows, and one sale takes a stock of 30 to 29.
        server.withState([](DemoState& s) {
            QJsonArray stored;
            for (int i = 1; i <= 12; ++i) {
                QJsonObject p = PosTestData::product(i, u"Tape Measure %1"_s.arg(i), u"Tools"_s,
                                                     1500, u"TM-%1"_s.arg(i), 30);
                p.insert(u"productStatus"_s, u"In-Stock"_s);
                stored.append(p);
            }
            stored.append(PosTestData::product(13, u"Hammer"_s, u"Tools"_s, 900, u"HM-1"_s, 30));
            s.catalogue.products = stored;
            return 0;
        });
        client.signedInAs(DemoState::kAdminEmail, u"/dashboard"_s);
        QVERIFY(tapRow(u"Inventory"_s));
        auto* inv = Registry::instance().find<InventoryController>();
        QVERIFY(inv);
        QVERIFY(waitUntil([inv] { return !inv->isLoading() && inv->products().size() == 13; }));
        inv->setSearch(u"tape"_s);
        inv->filterStock(u"in"_s);
        inv->goTo(2);
        settle();
        auto* table = visibleChild<InventoryTable>(top(), {});
        QVERIFY(table && table->rowCount() == 4);
        const QString sold = table->rowProductId(0);
        const auto quantityShown = [&]() -> QString {
            // The table is looked up anew on each call, since leaving the page and coming back may
            // put another widget in its place. The outer variable is updated too, so the last row
            // count reads the table now on screen.
            table = visibleChild<InventoryTable>(top(), {});
            for (int i = 0; table && i < table->rowCount(); ++i) {
                if (table->rowProductId(i) != sold) continue;
                QStringList texts;  // the row's plain cells and pills
                for (const ElidedLabel* cell : table->row(i)->findChildren<ElidedLabel*>())
                    texts << cell->shownText();
                for (const QLabel* label : table->row(i)->findChildren<QLabel*>())
                    texts << label->text();
                // The list is searched for a cell that is exactly "29" or "30", so a name or a
                // barcode with those digits in it cannot be mistaken for the stock. An empty
                // result means that the row or its figure is not on screen yet.
                return texts.contains(u"29"_s)   ? u"29"_s
                       : texts.contains(u"30"_s) ? u"30"_s
                                                 : QString();
            }
            return {};
        };
        QCOMPARE(quantityShown(), u"30"_s);

        QVERIFY(tapRow(u"Pos"_s));
        QVERIFY(waitUntil([pos] { return !pos->isLoading() && pos->products().size() == 13; }));
        // The sale is sent but gets no answer, so the till cannot know whether it was recorded.
        // The stock on the server still falls to 29, which the inventory must find out for itself.
        if (!outcomeKnown) server.answerNothing(u"POST"_s, u"/api/createTransaction"_s);
        for (const Product& p : pos->products())
            if (p.id == sold) pos->addToCart(p);
        QVERIFY(press(u"posContinue"_s));
        QVERIFY(press(u"posCompletePayment"_s));
        QVERIFY(waitUntil([pos] { return !pos->isProcessing() && DialogHost::openCount() == 1; }));
        if (!outcomeKnown) QCOMPARE(lastingMessage(), PosController::kSaleOutcomeUnknown);
        // The dialog left by the payment is closed so that the menu can be used again. The log is
        // cleared after that, so the count below starts with the return to the inventory.
        DialogHost::closeAll();
        server.clearLog();

        ReplyCounter replies;
        QVERIFY(tapRow(u"Inventory"_s));
        QVERIFY(waitUntil([&] { return quantityShown() == u"29"_s; }));
        // Waits until each logged request has its reply. Otherwise a second read of the list,
        // still on its way, could be missed by the count that follows.
        QVERIFY(waitUntil([&] { return replies.count >= server.requests().size(); }));
        QCOMPARE(requestsTo(&server, u"GET"_s, u"/api/products"_s), 1);
        QCOMPARE(inv->currentPage(), 2);
        QCOMPARE(inv->searchQuery(), u"tape"_s);
        QCOMPARE(inv->stockFilter(), u"in"_s);
        QCOMPARE(table->rowCount(), 4);
    }

    void registrationIsShared() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InventoryController* first = InventoryController::findOrRegister(Registry::Lifetime::RouteScoped);
        InventoryController* second = InventoryController::findOrRegister(Registry::Lifetime::Permanent);
        // The second call asks for another lifetime and still gets the controller that is already
        // registered, not a new one.
        QCOMPARE(first, second);
        // Registering starts both loads.
        QVERIFY(waitUntil([&] { return !first->products().isEmpty() && !first->categories().isEmpty(); }));
    }
};

}  // namespace tst_inventory_controller

OVRA_TEST_MAIN(tst_inventory_controller::TestInventoryController)
#include "tst_inventory_controller.moc"
