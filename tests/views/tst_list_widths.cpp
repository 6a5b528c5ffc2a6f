// The five list pages (invoices, inventory, sales history, customers, users) at the widths a shop
// uses, driven through the window system as a person drives them; with the two category lists
// (the settings' categories and a category's products), every list's columns at its shares.
//
// On the desktop layouts the inventory, invoice, customers and users tables are as wide as their
// card: every column header is inside the card, the first row's action answers a click where it
// stands, every pill, number, amount and date shows whole, and every text that gives way (names,
// e-mails, vendors) still shows some of its letters, also when the server sends texts of
// thousands of characters. The sales history is at least 900 wide and fits the desktop card from
// 1280 on. In every list each column takes its share of the row unless a number, amount, date or
// pill needs more, the main name keeps its share, no header is cut to an ellipsis alone, and the
// header's titles stand over their cells. Where a table is wider than its card (the tablet and
// phone strips, the sales history at 1100), its scroll bar shows under it, and Shift and the
// wheel, dragging the table and dragging the bar bring each row's action into view; the invoice
// pager stays on screen wherever the table is. In a phone's window every list's buttons, pills
// and pager lie inside the window or in a strip whose bar reaches them.
#include "controllers/product_category/product_category_controller.h"
#include "controllers/settings/settings_controller.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/column_share.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/table_frame.h"
#include "custom/widgets/weighted_row.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/table_ink.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/widgets/inventory_table.h"
#include "views/settings/layout/product_category/category_tab.h"
#include "views/settings/layout/product_category/category_view_body.h"
#include "views/transaction/widget/transaction_details_modal.h"
#include "views/users_roles/widget/add_user_form.h"
#include "views/users_roles/widget/role_row.h"
#include "views/users_roles/widget/text_chip.h"
#include "views/users_roles/widget/user_row.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <limits>
#include <vector>

namespace tst_list_widths {

using namespace Qt::Literals::StringLiterals;

namespace {
void settleLayouts() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct List {
    const char* name;
    const char* route;
    const char* action;  // object name of a row's action control
    const char* header;  // object name of the header row
    const char* row;     // object name of a row
    int texts;           // text cells of a row that give way
};

const List kLists[] = {
    {"invoices", "/invoicepage", "rowMenu", "invoiceHeader", "invoiceRow", 2},
    {"inventory", "/inventory", "rowMenu", "inventoryHeader", "inventoryRow", 4},
    {"sales history", "/transactionPage", "transactionViewButton", "transactionHeader",
     "transactionRow", 1},
    {"customers", "/customers", "customerRowMenu", "customerHeader", "customerRow", 2},
    {"users", "/usersRoles", "userRowMenuButton", "usersTableHead", "userRow", 2},
};

// Every list's columns as its screen shares them out: each column (by the code's name) with its
// flex, the room its fixed cells and ends take, and the main name's column.
struct Shares {
    const char* list;
    const char* header;
    const char* row;
    int fixedRoom;
    const char* nameColumn;
    std::vector<std::pair<const char*, int>> flex;
};

const std::vector<Shares>& listShares() {
    static const std::vector<Shares> shares{
        // The row shell: a block of the tick box and the main cell (70 with more than four
        // other cells), the cells by 50, 42, 36, 32, 34, 34, 40 and 32 (the invoice's sixth
        // left out), the trailing cell 56 with 12 at each side.
        {"invoices",
         "invoiceHeader",
         "invoiceRow",
         80,
         "customer",
         {{"number", 70},
          {"amount", 50},
          {"customer", 42},
          {"issueDate", 36},
          {"dueDate", 32},
          {"performedBy", 34},
          {"dateAdded", 40},
          {"status", 32}}},
        {"inventory",
         "inventoryHeader",
         "inventoryRow",
         80,
         "product",
         {{"product", 70},
          {"vendor", 50},
          {"sku", 42},
          {"category", 36},
          {"quantity", 32},
          {"stock", 34},
          {"price", 34},
          {"dateAdded", 40},
          {"status", 32}}},
        // The action cell 48 and a gap of 12, 16 at each end less the last cell's gap.
        {"sales history",
         "transactionHeader",
         "transactionRow",
         80,
         "cashier",
         {{"id", 4},
          {"quantity", 2},
          {"cashier", 3},
          {"paymentMethod", 3},
          {"amount", 3},
          {"dateTime", 3},
          {"status", 2}}},
        // After the tick box (18 and a gap of 12), with 16 at each end.
        {"customers",
         "customerHeader",
         "customerRow",
         62,
         "name",
         {{"name", 3},
          {"email", 4},
          {"totalOrders", 2},
          {"totalSpent", 2},
          {"outstanding", 2},
          {"status", 2},
          {"lastPurchase", 2},
          {"action", 1}}},
        {"users",
         "usersTableHead",
         "userRow",
         62,
         "name",
         {{"name", 3},
          {"email", 4},
          {"role", 2},
          {"status", 2},
          {"dateAdded", 2},
          {"lastActive", 2},
          {"action", 1}}},
        {"categories",
         "categoryTableHead",
         "categoryRow",
         62,
         "name",
         {{"name", 3},
          {"description", 4},
          {"products", 2},
          {"status", 2},
          {"dateCreated", 2},
          {"action", 1}}},
        // After the tick box (16 and a gap of 12), with 16 at each end.
        {"category products",
         "productTableHead",
         "categoryProductRow",
         60,
         "product",
         {{"product", 6}, {"quantity", 2}, {"dateAdded", 3}}},
    };
    return shares;
}

// A column's share of a line `width` wide: its flex's part of what the fixed cells, the ends and
// the name's own lead and side space leave; the name's share has on top its side space and its
// lead as it stands (a tick box's block, narrowed to the box beside a cut text).
double shareIn(const Shares& shape, const TableColumns* columns, int width, const char* name) {
    int allFlex = 0;
    int flex = 0;
    for (const auto& [column, f] : shape.flex) {
        allFlex += f;
        if (qstrcmp(column, name) == 0) flex = f;
    }
    const TableColumns::Inset& inset = columns->options().inset;
    const int index = columns->at(QString::fromLatin1(shape.nameColumn));
    const TableColumns::Column& main = columns->column(index);
    const bool isName = main.kind == TableColumns::Kind::Name;
    const int nameRoom = isName ? main.lead + inset.before + inset.after : 0;
    const double share = double(width - shape.fixedRoom - nameRoom) * flex / allFlex;
    if (qstrcmp(name, shape.nameColumn) != 0 || !isName) return share;
    const int column = columns->spans(width).at(index).width();
    return share + columns->leadIn(index, column) + inset.before + inset.after;
}

// The lead of the name's column as it stands in a line `width` wide.
int leadOfName(const Shares& shape, const TableColumns* columns, int width) {
    const int index = columns->at(QString::fromLatin1(shape.nameColumn));
    return columns->leadIn(index, columns->spans(width).at(index).width());
}

// The least room between two figures side by side: the kit's gap between two cells; and
// between their titles.
constexpr int kCellGap = 12;
constexpr int kTitleGap = 8;

const List& listNamed(const QString& name) {
    for (const List& list : kLists)
        if (name == QLatin1String(list.name)) return list;
    qFatal("no list %s", qPrintable(name));
}

// A shop's real lists: long product names, vendors, SKUs and categories, long customer names
// and e-mails, and large amounts (₦24,691,358), for the inventory, the invoices and the
// customers, eight rows each.
void answerLongLists(DevServer& server) {
    const QStringList names{u"Golden Penny Spaghetti Family Pack 500g (Carton of 20)"_s,
                            u"Hypo Bleach Lemon Fresh Multipurpose 5L Bottle"_s,
                            u"Peak Full Cream Evaporated Milk Tin 410g"_s,
                            u"Dangote Refined Granulated Sugar 50kg Bag"_s};
    const QStringList vendors{
        u"Dangote Flour Mills Distribution Ltd"_s, u"Unilever Nigeria Trade Partners Plc"_s,
        u"Olam Agri Commodities (Apapa Depot)"_s, u"PZ Cussons Wholesale Supplies Nigeria"_s};
    const QStringList categories{u"Household Cleaning Supplies"_s,
                                 u"Beverages and Dairy Products"_s, u"Grains, Pasta and Noodles"_s,
                                 u"Cooking Oils and Condiments"_s};
    const QStringList people{u"Oluwaseun Adebayo-Williams"_s, u"Chukwuemeka Nwachukwu-Obi"_s,
                             u"Aisha Abdulrahman Mohammed"_s, u"Babatunde Olamilekan Ogunleye"_s};
    QJsonArray products;
    QJsonArray invoices;
    QJsonArray customers;
    for (int i = 0; i < 8; ++i) {
        const QString person = people.at(i % people.size());
        const QString mail =
            person.toLower().replace(u' ', u'.') + u"@adebayowilliams-enterprises.com.ng"_s;
        products.append(QJsonObject{{u"id"_s, i + 1},
                                    {u"itemName"_s, names.at(i % names.size())},
                                    {u"vendor"_s, vendors.at(i % vendors.size())},
                                    {u"barcode"_s, u"9990000012%1"_s.arg(3456 + i * 1111)},
                                    {u"category"_s, categories.at(i % categories.size())},
                                    {u"unitPrice"_s, i % 2 ? 1234567.0 : 24691358.0},
                                    {u"quantity"_s, i % 3 ? 1250 + i : 0},
                                    {u"minLevel"_s, 5},
                                    {u"productStatus"_s, i % 3 ? u"In-Stock"_s : u"Out of Stock"_s},
                                    {u"isActive"_s, i % 4 != 3},
                                    {u"created_at"_s, u"2024-03-%1T09:30:00Z"_s.arg(10 + i)}});
        invoices.append(
            QJsonObject{{u"id"_s, 24681 + i},
                        {u"customerName"_s, person + u" Enterprises"_s},
                        {u"customerPhoneNumber"_s, i % 2 ? u"+2348031234567"_s : QString()},
                        {u"customerEmail"_s, mail},
                        {u"issueDate"_s, u"2024-03-%1"_s.arg(10 + i)},
                        {u"dueDate"_s, u"2024-04-%1"_s.arg(10 + i)},
                        {u"totalAmount"_s, 24691358.5},
                        {u"amountPaid"_s, i % 3 ? 0.0 : 1234567.0},
                        {u"items"_s, QJsonArray()}});
        QJsonObject customer{{u"id"_s, i + 1},
                             {u"name"_s, person},
                             {u"email"_s, mail},
                             {u"total_orders"_s, 1250 + i},
                             {u"total_spent"_s, 24691358.5},
                             {u"status"_s, i % 4 == 3 ? u"inactive"_s : u"Active"_s},
                             {u"last_purchase"_s, u"2024-03-%1"_s.arg(10 + i)}};
        if (i % 4 != 2) customer.insert(u"outstanding"_s, 12345678.25);
        customers.append(customer);
    }
    const auto answer = [](const QJsonArray& data) {
        return [data](const DevRequest&, DemoState&) {
            return DevResponse::json(200,
                                     QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
        };
    };
    server.override(u"GET"_s, u"/api/products"_s, answer(products));
    server.override(u"GET"_s, u"/api/invoice"_s, answer(invoices));
    server.override(u"GET"_s, u"/api/customers"_s, answer(customers));
}

// The blank between a line's tick box and the cell after it; -1 for a line without one.
int blankAfterTick(const QWidget* line) {
    const QWidget* tick = nullptr;
    for (auto* box : line->findChildren<InventoryTickBox*>(Qt::FindDirectChildrenOnly))
        if (box->isVisible()) tick = box;
    for (auto* box : line->findChildren<CategoryCheckBox*>(Qt::FindDirectChildrenOnly))
        if (box->isVisible()) tick = box;
    if (!tick) return -1;
    int next = std::numeric_limits<int>::max();
    for (auto* cell : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (cell != tick && cell->isVisible() && cell->x() > tick->x())
            next = std::min(next, cell->x());
    return next - tick->geometry().right() - 1;
}

// The table frame shown on the page, once its first row's action control is there.
struct Shown {
    TableFrame* frame = nullptr;
    QWidget* action = nullptr;
};

Shown openList(TestEnv& env, const List& list, int width) {
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 800);
    env.window()->show();
    Navigator::instance().offAllNamed(QString::fromLatin1(list.route));
    Shown shown;
    const QString actionName = QString::fromLatin1(list.action);
    // With every text 32,767 characters long the local server's answers run to megabytes, which
    // a loaded machine takes a while to make and read: the deadline only guards against a hang.
    const int deadlineMs = 90000;
    waitUntil(
        [&] {
            settleLayouts();
            shown = {};
            for (TableFrame* frame : env.window()->findChildren<TableFrame*>()) {
                if (!frame->isVisible()) continue;
                for (QWidget* action : frame->strip()->widget()->findChildren<QWidget*>(actionName))
                    if (action->isVisible()) {
                        shown = {frame, action};
                        return true;
                    }
            }
            return false;
        },
        deadlineMs);
    settleLayouts();
    return shown;
}

// `widget`'s rectangle in the strip's visible part.
QRect inViewport(const Shown& shown, const QWidget* widget) {
    return {widget->mapTo(shown.frame->strip()->viewport(), QPoint()), widget->size()};
}

bool inView(const Shown& shown) {
    return shown.frame->strip()->viewport()->rect().contains(inViewport(shown, shown.action));
}

QPoint onTable(const Shown& shown, QWidget* window) {
    QWidget* viewport = shown.frame->strip()->viewport();
    return viewport->mapTo(window,
                           QPoint(viewport->width() / 2, std::min(viewport->height() - 4, 30)));
}

// The first visible widget named `name` inside `parent`, in the order they were made.
QWidget* firstVisible(QWidget* parent, const QString& name) {
    for (QWidget* widget : parent->findChildren<QWidget*>(name))
        if (widget->isVisible()) return widget;
    return nullptr;
}

// Texts that must never be cut: numbers, amounts, dates, invoice numbers (a digit and no
// lower-case letter; phone numbers, names and e-mails may be cut).
bool isNumberLike(const QString& text) {
    static const QRegularExpression digit(u"\\d"_s);
    static const QRegularExpression lower(u"\\p{Ll}"_s);
    return text.contains(digit) && !text.contains(lower) && !text.startsWith(u'+');
}

// The line of a table that holds `widget`, and the column of its cell.
struct InColumn {
    const WeightedRow* line = nullptr;
    int column = -1;
};
InColumn columnOf(const QWidget* widget) {
    for (const QWidget* at = widget; at && at->parentWidget(); at = at->parentWidget()) {
        const auto* line = qobject_cast<const WeightedRow*>(at->parentWidget());
        if (!line) continue;
        for (int i = 0; i < line->columns()->count(); ++i)
            if (line->cell(i) == at) return {line, i};
    }
    return {};
}

bool isKeptWhole(const QWidget* widget) {
    const InColumn in = columnOf(widget);
    return in.line && in.line->columns()->column(in.column).kind == TableColumns::Kind::Whole;
}

QSet<QWidget*> shownTopLevels() {
    QSet<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) shown.insert(widget);
    return shown;
}

// The first visible line of a table named `name` in the window, once there is one.
WeightedRow* shownLine(QWidget* window, const char* name) {
    WeightedRow* line = nullptr;
    waitUntil(
        [&] {
            settleLayouts();
            line = qobject_cast<WeightedRow*>(firstVisible(window, QString::fromLatin1(name)));
            return line != nullptr;
        },
        30000);
    return line;
}

// Opens the settings on their "Product Category" tab; with `products`, then the first
// category's products through its row menu's "View category".
void openCategories(TestEnv& env, int width, bool products) {
    env.signInAs(DemoState::kAdminEmail);
    SettingsController::findOrRegister()->setTab(SettingsTab::productCategory);
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 800);
    env.window()->show();
    Navigator::instance().offAllNamed(u"/settings"_s);
    QWidget* window = env.window();
    // The tab reads the list again once it shows, and makes its rows again with the answer.
    const auto synced = [&] {
        int reads = 0;
        for (const LoggedRequest& r : env.server()->requests())
            if (r.method == u"GET"_s && r.path.startsWith(u"/api/category"_s)) ++reads;
        auto* tab = window->findChild<CategoryTab*>();
        return reads >= 2 && tab && tab->isVisible() && !tab->controller()->isSyncing();
    };
    QVERIFY(waitUntil(synced));
    if (!shownLine(window, "categoryRow") || !products) return;
    QWidget* more = firstVisible(window, u"categoryMoreButton"_s);
    QVERIFY(more);
    WindowInput::click(more);
    KitMenu* menu = nullptr;
    QVERIFY(waitUntil([&] {
        for (KitMenu* shown : window->findChildren<KitMenu*>(u"categoryMenu"_s))
            if (shown->isVisible()) menu = shown;
        return menu != nullptr;
    }));
    const QList<QAction*> entries = menu->actions();
    const auto view = std::find_if(entries.begin(), entries.end(),
                                   [](QAction* a) { return a->text() == u"View category"_s; });
    QVERIFY(view != entries.end());
    WindowInput::click(menu, menu->actionGeometry(*view).center());
    // The page opens on what the list held, then shows the category's products as read.
    QVERIFY(waitUntil([&] {
        const QList<LoggedRequest> requests = env.server()->requests();
        const bool read = std::any_of(requests.begin(), requests.end(), [](const LoggedRequest& r) {
            return r.method == u"GET"_s && r.path.startsWith(u"/api/category/"_s);
        });
        for (auto* body : window->findChildren<CategoryViewBody*>())
            if (read && body->isVisible() && !body->isLoading()) return true;
        return false;
    }));
    settleLayouts();
}

// Waits until no visible user row is left to fill and the layouts are settled.
void settleUsers(QWidget* window) {
    waitUntil(
        [&] {
            settleLayouts();
            return !window->findChildren<UserRow*>(u"userRow"_s).isEmpty() &&
                   firstVisible(window, u"userRow"_s) != nullptr;
        },
        30000);
    settleLayouts();
}

// Where a widget lies in the window.
QRect inWindow(const QWidget* widget, QWidget* window) {
    return {widget->mapTo(window, QPoint()), widget->size()};
}

// The lightness of the window's pixels along `bar`, 8 % of the way from its start (where the
// handle of a bar at its start stands, past any arrow) and 95 % (where only its groove does, for
// a handle shorter than 85 % of the bar, before any arrow).
std::pair<int, int> barEnds(QScrollBar* bar, QWidget* window) {
    const QImage image = window->grab().toImage();
    const QRect at = inWindow(bar, window);
    const qreal ratio = image.devicePixelRatio();
    auto lightness = [&](QPointF p) { return image.pixelColor((p * ratio).toPoint()).lightness(); };
    const QPointF middle = QRectF(at).center();
    if (bar->orientation() == Qt::Vertical)
        return {lightness({middle.x(), at.top() + at.height() * 0.08}),
                lightness({middle.x(), at.top() + at.height() * 0.95})};
    return {lightness({at.left() + at.width() * 0.08, middle.y()}),
            lightness({at.left() + at.width() * 0.95, middle.y()})};
}
}  // namespace

class TestListWidths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program's own fonts and look: what is cut or whole depends on the fonts' widths.
    void initTestCase() { MyApp::applyTheme(); }

    // The desktop tables as wide as their card.
    void desktopTables_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("longTexts");
        for (const List& list : kLists)
            for (const int width : {1100, 1280, 1440}) {
                // At 1100 the sales history's card is narrower than its 900 (see below).
                if (width == 1100 && QByteArray(list.route) == "/transactionPage") continue;
                QTest::addRow("%s %d", list.name, width)
                    << QString::fromLatin1(list.name) << width << false;
            }
        // Every name, e-mail, vendor, category and role 32,767 characters long.
        for (const List& list : kLists)
            for (const int width : {1280, 1440})
                QTest::addRow("%s %d, long texts", list.name, width)
                    << QString::fromLatin1(list.name) << width << true;
    }
    void desktopTables() {
        QFETCH(QString, list);
        QFETCH(int, width);
        QFETCH(bool, longTexts);
        const List& shape = listNamed(list);
        TestEnv env(true);
        if (longTexts) env.server()->setHostileText(QString(32767, u'W'));
        const Shown shown = openList(env, shape, width);
        QVERIFY2(shown.frame, "no table with rows on the page");
        QWidget* window = env.window();
        QWidget* viewport = shown.frame->strip()->viewport();

        // No sideways strip to move: the table is exactly as wide as the card.
        QCOMPARE(shown.frame->strip()->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(shown.frame->strip()->widget()->width(), viewport->width());

        // Every column header inside the card.
        QWidget* header = firstVisible(window, QString::fromLatin1(shape.header));
        QVERIFY(header);
        int titles = 0;
        for (ElidedLabel* title : header->findChildren<ElidedLabel*>()) {
            if (!title->isVisible() || title->text().isEmpty()) continue;
            ++titles;
            const QRect at = inViewport(shown, title);
            QVERIFY2(at.left() >= 0 && at.right() < viewport->width(),
                     qPrintable(u"header \"%1\" at %2 to %3 of a card %4 wide"_s.arg(
                         title->text(), QString::number(at.left()), QString::number(at.right()),
                         QString::number(viewport->width()))));
        }
        QVERIFY(titles >= 7);

        QWidget* table = shown.frame->strip()->widget();
        // Pills, numbers, amounts and dates whole (a server text in a pill may be cut).
        int pills = 0;
        for (StatusPill* pill : table->findChildren<StatusPill*>()) {
            if (!pill->isVisible()) continue;
            ++pills;
            if (!longTexts)
                QVERIFY2(pill->geometry().shownText == pill->text(),
                         qPrintable(u"pill \"%1\" cut to \"%2\""_s.arg(
                             pill->text(), pill->geometry().shownText)));
        }
        if (QByteArray(shape.route) != "/transactionPage") QVERIFY(pills > 0);
        // (A product's SKU is a text that gives way, though it is made of digits.)
        for (ElidedLabel* label : table->findChildren<ElidedLabel*>())
            if (label->isVisible() && isKeptWhole(label) && isNumberLike(label->text()))
                QVERIFY2(
                    label->shownText() == label->text(),
                    qPrintable(u"\"%1\" cut to \"%2\""_s.arg(label->text(), label->shownText())));

        // The first row's texts that give way keep room for some of their letters.
        QWidget* row = firstVisible(table, QString::fromLatin1(shape.row));
        QVERIFY(row);
        int texts = 0;
        for (ElidedLabel* label : row->findChildren<ElidedLabel*>()) {
            if (!label->isVisible() || isKeptWhole(label)) continue;
            ++texts;
            const QString name = label->text();
            QVERIFY2(label->width() >= ColumnShare::kTextFloor - 1,
                     qPrintable(u"\"%1\" given %2 pixels"_s.arg(name.left(40),
                                                                QString::number(label->width()))));
            const QString seen = label->shownText();
            QVERIFY2(!name.isEmpty() && !seen.isEmpty() && seen.front() == name.front() &&
                         QRect(label->mapTo(row, QPoint()), label->size()).right() < row->width(),
                     qPrintable(u"\"%1\" shows \"%2\""_s.arg(name.left(40), seen)));
        }
        QCOMPARE(texts, shape.texts);

        // The first row's action answers a plain click where it stands.
        QVERIFY2(inView(shown), "the row's action is off the card");
        const int before = shown.frame->strip()->horizontalScrollBar()->value();
        const QSet<QWidget*> open = shownTopLevels();
        WindowInput::click(shown.action);
        // A row menu is a window of its own; the sale's details open inside the window.
        const auto details = [window] {
            for (auto* modal : window->findChildren<TransactionDetailsModal*>())
                if (modal->isVisible()) return true;
            return false;
        };
        QVERIFY2(waitUntil([&] { return shownTopLevels() != open || details(); }),
                 "the click on the row's action opened nothing");
        QCOMPARE(shown.frame->strip()->horizontalScrollBar()->value(), before);
        WindowInput::pressKey(
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : window,
            Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return shownTopLevels() == open && !details(); }));
    }

    // Tables wider than their card move sideways under Shift and the wheel and under a drag.
    void sidewaysTables_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("width");
        for (const List& list : kLists)
            for (const int width : {600, 900})
                // (The phone layout of the sales history shows no list.)
                if (width >= 700 || QByteArray(list.route) != "/transactionPage")
                    QTest::addRow("%s %d", list.name, width)
                        << QString::fromLatin1(list.name) << width;
        QTest::addRow("sales history 1100") << u"sales history"_s << 1100;
    }
    void sidewaysTables() {
        QFETCH(QString, list);
        QFETCH(int, width);
        TestEnv env(true);
        const Shown shown = openList(env, listNamed(list), width);
        QVERIFY2(shown.frame, "no table with rows on the page");
        QWidget* window = env.window();
        QScrollBar* sideways = shown.frame->strip()->horizontalScrollBar();
        QVERIFY2(sideways->maximum() > 0, "the table is not wider than its card");
        QVERIFY(!inView(shown));
        // The bar shows under the table; a page that scrolls as a whole brings it into the
        // window with the wheel.
        QVERIFY2(sideways->isVisible(), "no sideways bar to see");
        const auto barInWindow = [&] {
            const QRect bar(sideways->mapTo(window, QPoint()), sideways->size());
            return bar.height() > 0 && window->rect().contains(bar);
        };
        for (int i = 0; i < 40 && !barInWindow(); ++i)
            WindowInput::turnWheelAt(window, onTable(shown, window), QPoint(0, -120));
        QVERIFY2(barInWindow(), "the sideways bar is not in the window");

        // Shift and the wheel over the table, as often as it takes.
        for (int i = 0; i < 40 && !inView(shown); ++i) {
            const QPoint at = onTable(shown, window);
            WindowInput::turnWheelAt(window, at, QPoint(0, -120), Qt::ShiftModifier);
        }
        QVERIFY2(inView(shown), "Shift and the wheel do not reach the row's action");

        // Back to the start, then a drag to the left by as much as the table is wider.
        sideways->setValue(0);
        const int needed = sideways->maximum();
        const QPoint from = onTable(shown, window);
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window->windowHandle(), from - QPoint(needed / 2 + 10, 0));
        QTest::mouseMove(window->windowHandle(), from - QPoint(needed + 10, 0));
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                            from - QPoint(needed + 10, 0));
        QCoreApplication::processEvents();
        QCOMPARE(sideways->value(), needed);
        QVERIFY2(inView(shown), "dragging does not reach the row's action");

        // Back to the start, then the bar's handle dragged to its end.
        sideways->setValue(0);
        QVERIFY(WindowInput::dragScrollBar(sideways, sideways->width()));
        QCOMPARE(sideways->value(), sideways->maximum());
        QVERIFY2(inView(shown), "dragging the bar does not reach the row's action");
    }

    // Every list at the desktop widths with the demo data. Each column takes its share of the
    // row: wider only for a number, amount, date or pill that needs more, for a text's first
    // letters and title, or for a text its share would cut, from room other columns do not use
    // (and then no wider than what it needs); the main name under its share only where it shows
    // whole; a text cut in a column narrower than its share only where such a whole cell took
    // the room; no column keeps room its cells and title do not use beside a text still cut. No
    // header title is cut to an ellipsis alone, none at all from 1280 on, and each title stands
    // over its cells (the left edges within 2 pixels; the right edges of a column set to the
    // right).
    void columnsAtWidths_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("longData");
        for (const int width : {1100, 1280, 1440})
            for (const Shares& shares : listShares())
                QTest::addRow("%s %d", shares.list, width)
                    << QString::fromLatin1(shares.list) << width << false;
        // A shop's long names, vendors, SKUs and e-mails and its large amounts.
        for (const char* list : {"inventory", "invoices", "customers"})
            for (const int width : {1100, 1280, 1366})
                QTest::addRow("%s %d, long data", list, width)
                    << QString::fromLatin1(list) << width << true;
    }
    void columnsAtWidths() {
        QFETCH(QString, list);
        QFETCH(int, width);
        QFETCH(bool, longData);
        const Shares& shape = *std::find_if(listShares().begin(), listShares().end(),
                                            [&](const Shares& s) { return list == s.list; });
        TestEnv env(true);
        if (longData) answerLongLists(*env.server());
        if (list == u"categories"_s || list == u"category products"_s)
            openCategories(env, width, list == u"category products"_s);
        else
            QVERIFY2(openList(env, listNamed(list), width).frame, "no table with rows on the page");
        auto* header = shownLine(env.window(), shape.header);
        auto* row = shownLine(env.window(), shape.row);
        QVERIFY(header && row);
        settleLayouts();
        QCOMPARE(header->columns(), row->columns());
        const TableColumns* columns = row->columns();
        QWidget* window = env.window();

        // The columns' widths against their shares, and the least each needs: a whole column the
        // widest of its title and its shown cells with the least side space, a text its first
        // letters with the whole side space.
        const TableColumns::Inset& inset = columns->options().inset;
        const QList<WeightedRow*> lines = [&] {
            QList<WeightedRow*> shown{header};
            for (auto* line : window->findChildren<WeightedRow*>(QString::fromLatin1(shape.row)))
                if (line->isVisible()) shown.append(line);
            return shown;
        }();
        struct Width {
            QString name;
            int width;
            double share;
            int need;
            int want;  // a text's: what it needs to show whole
            TableColumns::Kind kind;
        };
        QList<Width> widths;
        QStringList seen;
        for (const auto& [name, flex] : shape.flex) {
            const int i = columns->at(QString::fromLatin1(name));
            const TableColumns::Column& c = columns->column(i);
            // (The lead as far as it must stand: a tick box's block narrows to the box.)
            const int lead = c.leastLead >= 0 ? std::min(c.leastLead, c.lead) : c.lead;
            int need = 0;
            for (const WeightedRow* line : lines)
                if (const QWidget* cell = line->cell(i); cell && cell->isVisible())
                    need =
                        std::max(need, std::min(cell->sizeHint().width(), ColumnShare::kWholeMost));
            need += inset.leastBefore + inset.leastAfter;
            // Beside another whole column, the gap between two figures.
            if (c.kind == TableColumns::Kind::Whole && i + 1 < columns->count() &&
                columns->column(i + 1).kind == TableColumns::Kind::Whole)
                need += std::max(0, std::min(kCellGap, inset.before + inset.after) -
                                        inset.leastBefore - inset.leastAfter);
            int want = 0;
            if (c.kind != TableColumns::Kind::Whole) {
                // Its first letters and its title.
                const QWidget* title = header->cell(i);
                need = std::max(c.textExtra + ColumnShare::kTextFloor,
                                title ? std::min(title->sizeHint().width(), ColumnShare::kWholeMost)
                                      : 0) +
                       inset.before + inset.after;
                // Its cells and its title whole.
                for (const WeightedRow* line : lines)
                    if (const QWidget* cell = line->cell(i); cell && cell->isVisible())
                        want = std::max(want,
                                        std::min(cell->sizeHint().width(),
                                                 line == header ? ColumnShare::kWholeMost
                                                                : std::numeric_limits<int>::max()));
                want += lead + inset.before + inset.after;
            }
            const Width w{c.name,
                          row->columnRect(i).width(),
                          shareIn(shape, columns, row->width(), name),
                          lead + need,
                          want,
                          c.kind};
            widths.append(w);
            seen << u"%1 %2 (share %3)"_s.arg(w.name).arg(w.width).arg(w.share, 0, 'f', 1);
        }
        for (int i = 0; i < columns->count(); ++i)
            if (columns->column(i).kind == TableColumns::Kind::Fixed)
                seen << u"%1 %2"_s.arg(columns->column(i).name).arg(row->columnRect(i).width());
        seen << u"line %1"_s.arg(row->width());
        const QString all = seen.join(u", "_s);
        const bool wholeNeedsMore = std::any_of(widths.begin(), widths.end(), [](const Width& w) {
            return w.kind == TableColumns::Kind::Whole && w.need > w.share + 2;
        });
        const bool textShort = std::any_of(widths.begin(), widths.end(), [](const Width& w) {
            return w.kind != TableColumns::Kind::Whole && w.want > w.share + 2;
        });
        for (const Width& w : widths) {
            // (a text's least: its first letters, beside what its cell holds besides it)
            if (w.width > w.share + 2)
                QVERIFY2(w.width <= std::max(w.need, textShort ? w.want : 0) + 2,
                         qPrintable(u"%1 wider than its share: %2"_s.arg(w.name, all)));
            if (!wholeNeedsMore && !textShort)
                QVERIFY2(qAbs(w.width - w.share) <= 2,
                         qPrintable(u"%1 off its share: %2"_s.arg(w.name, all)));
            // The name under its share only where it shows whole, or once every other text is
            // down to its first letters and title with the least side space.
            if (w.name == QLatin1String(shape.nameColumn) && w.width < w.share - 2 &&
                (w.kind == TableColumns::Kind::Whole || w.width < w.want - 2))
                for (const Width& other : widths)
                    if (other.kind == TableColumns::Kind::Text && other.name != w.name)
                        QVERIFY2(other.width <= other.need - inset.before - inset.after +
                                                    inset.leastBefore + inset.leastAfter + 2,
                                 qPrintable(u"the name under its share: "_s + all));
        }
        // A text cut where its column is short of its share: only beside whole cells that took
        // the room.
        for (const WeightedRow* line : lines) {
            for (ElidedLabel* label : line->findChildren<ElidedLabel*>()) {
                if (!label->isVisible() || label->shownText() == label->text()) continue;
                const InColumn in = columnOf(label);
                if (in.line != line) continue;
                const auto w = std::find_if(widths.begin(), widths.end(), [&](const Width& w) {
                    return w.name == columns->column(in.column).name;
                });
                if (w == widths.end() || w->width >= w->share - 2) continue;
                QVERIFY2(wholeNeedsMore,
                         qPrintable(u"\"%1\" cut to \"%2\" in %3 short of its share: %4"_s.arg(
                             label->text(), label->shownText(), w->name, all)));
            }
        }
        // Beside a text still cut, a whole column keeps no more than its cells and title need
        // with the whole side space (or its share, when they need no less).
        bool textCut = false;
        for (const WeightedRow* line : lines.mid(1))
            for (ElidedLabel* label : line->findChildren<ElidedLabel*>())
                if (label->isVisible() && !isKeptWhole(label) &&
                    label->shownText() != label->text())
                    textCut = true;
        // A text column the same: no wider than its cells and title need shown whole (or its
        // first letters).
        if (textCut)
            for (const Width& w : widths) {
                if (w.kind == TableColumns::Kind::Whole)
                    QVERIFY2(w.width <= w.need - inset.leastBefore - inset.leastAfter +
                                            inset.before + inset.after + 2,
                             qPrintable(u"%1 keeps room beside a cut text: %2"_s.arg(w.name, all)));
                else if (w.width > w.share + 2 || w.width < w.want - 2)
                    continue;  // it took room, or it is cut itself
                else
                    QVERIFY2(w.width <= std::max(w.want, w.need) + 2,
                             qPrintable(u"%1 keeps room beside a cut text: %2"_s.arg(w.name, all)));
            }

        // The fixed cells (the tick box, the row's action) the same: no more than their cells
        // and title need with the whole side space, the tick box no further from the cell after
        // it than two cells stand apart with room.
        const int cellGap = inset.before + inset.after;
        if (textCut) {
            for (int i = 0; i < columns->count(); ++i) {
                const TableColumns::Column& c = columns->column(i);
                if (c.kind != TableColumns::Kind::Fixed) continue;
                int need = 0;
                for (const WeightedRow* line : lines)
                    if (const QWidget* cell = line->cell(i); cell && cell->isVisible())
                        need = std::max(need, cell->sizeHint().width());
                QVERIFY2(row->columnRect(i).width() <= c.lead + need + cellGap + 2,
                         qPrintable(u"%1 %2 wide for %3 beside a cut text: %4"_s.arg(c.name)
                                        .arg(row->columnRect(i).width())
                                        .arg(need)
                                        .arg(all)));
            }
            for (const WeightedRow* line : lines) {
                const int blank = blankAfterTick(line);
                QVERIFY2(blank <= cellGap,
                         qPrintable(u"%1 px blank after the tick box of %2 beside a cut text: %3"_s
                                        .arg(blank)
                                        .arg(line->objectName(), all)));
            }
        }

        // Figures, dates and pills whole, and neighbouring ones at least the cell gap apart (or
        // the whole side space, where a table keeps less between its cells).
        const int figureGap = std::min(kCellGap, cellGap);
        for (const WeightedRow* line : lines.mid(1)) {
            for (int i = 0; i < columns->count(); ++i) {
                const QWidget* cell = line->cell(i);
                if (columns->column(i).kind != TableColumns::Kind::Whole || !cell ||
                    !cell->isVisible())
                    continue;
                QVERIFY2(TableInk::isWhole(cell),
                         qPrintable(u"%1 cut: %2"_s.arg(columns->column(i).name, all)));
            }
            const QStringList close = TableInk::tooClose(line, figureGap);
            QVERIFY2(close.isEmpty(), qPrintable(close.join(u", "_s) + u": "_s + all));
        }
        // Their titles apart too (by a narrower gap).
        const QStringList closeTitles = TableInk::tooClose(header, std::min(kTitleGap, cellGap));
        QVERIFY2(closeTitles.isEmpty(),
                 qPrintable(u"titles "_s + closeTitles.join(u", "_s) + u": "_s + all));

        // Every title shows whole wherever the line has room for the titles, the whole cells
        // and the texts' first letters, and with the demo's data from 1280 on: a title is cut
        // only where every column is down to what its cells and title need with the least side
        // space.
        bool titleCut = false;
        for (ElidedLabel* title : header->findChildren<ElidedLabel*>()) {
            if (!title->isVisible() || title->text().isEmpty()) continue;
            const QString shown = title->shownText();
            QVERIFY2(!shown.isEmpty() && shown.front() == title->text().front(),
                     qPrintable(u"header \"%1\" shows \"%2\""_s.arg(title->text(), shown)));
            if (width >= 1280 && !longData)
                QVERIFY2(shown == title->text(), qPrintable(u"header \"%1\" shows \"%2\": %3"_s.arg(
                                                     title->text(), shown, all)));
            titleCut = titleCut || shown != title->text();
        }
        if (titleCut)
            for (const Width& w : widths)
                QVERIFY2(
                    w.width <= (w.kind == TableColumns::Kind::Whole
                                    ? w.need
                                    : w.need - cellGap + inset.leastBefore + inset.leastAfter) +
                                   2,
                    qPrintable(u"%1 keeps room beside a cut title: %2"_s.arg(w.name, all)));

        int compared = 0;
        for (int i = 0; i < columns->count(); ++i) {
            const QWidget* title = header->cell(i);
            const QWidget* cell = row->cell(i);
            if (!title || !cell || !title->isVisible() || !cell->isVisible()) continue;
            const QRect over(title->mapTo(window, QPoint()), title->size());
            const QRect under(cell->mapTo(window, QPoint()), cell->size());
            const bool right = columns->column(i).alignRight;
            const int apart = right ? over.right() - under.right() : over.left() - under.left();
            QVERIFY2(
                qAbs(apart) <= 2,
                qPrintable(u"column \"%1\": the title at %2, its cell at %3"_s.arg(
                    columns->column(i).name, QString::number(right ? over.right() : over.left()),
                    QString::number(right ? under.right() : under.left()))));
            ++compared;
        }
        QVERIFY(compared >= 3);
    }

    // The users list refilled while it is hidden under "Add User": every line places its cells
    // for what it now shows, so no role or status pill keeps the width of the one that was on
    // that line before.
    void usersAfterARefillWhileHidden_data() {
        QTest::addColumn<int>("width");
        for (const int width : {1280, 1440}) QTest::addRow("%d", width) << width;
    }
    void usersAfterARefillWhileHidden() {
        QFETCH(int, width);
        TestEnv env(true);
        QVERIFY(openList(env, listNamed(u"users"_s), width).frame);
        QWidget* window = env.window();
        QWidget* add = firstVisible(window, u"addUserButton"_s);
        QVERIFY(add);
        WindowInput::click(add);
        AddUserForm* form = nullptr;
        QVERIFY(waitUntil([&] {
            for (auto* shown : window->findChildren<AddUserForm*>())
                if (shown->isVisible()) form = shown;
            return form != nullptr;
        }));
        QVERIFY(!firstVisible(window, u"userRow"_s));
        const QPointer<AddUserForm> open(form);
        QTest::keyClicks(form->fullNameField(), u"Bisi Ade"_s);
        QTest::keyClicks(form->emailField(), u"bisi@adaeze.test"_s);
        const int manager = form->roleDropdown()->findText(u"Manager"_s);
        QVERIFY(manager >= 0);
        form->roleDropdown()->setCurrentIndex(manager);
        Q_EMIT form->roleDropdown()->activated(manager);
        QTest::keyClicks(form->passwordField(), u"Secret123"_s);
        QTest::keyClicks(form->confirmationField(), u"Secret123"_s);
        QTest::keyClick(form->confirmationField(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return !open || !open->isVisible(); }, 30000));
        settleUsers(window);

        int pills = 0;
        for (UserRow* row : window->findChildren<UserRow*>(u"userRow"_s)) {
            if (!row->isVisible()) continue;
            TextChip* role = row->rolePill();
            QVERIFY2(role->shownText() == role->text() && role->width() >= role->sizeHint().width(),
                     qPrintable(u"role \"%1\" of %2 shows \"%3\" in %4 pixels"_s.arg(
                         role->text(), row->user().email, role->shownText(),
                         QString::number(role->width()))));
            StatusPill* status = row->statusPill();
            QVERIFY2(status->geometry().shownText == status->text(),
                     qPrintable(u"status \"%1\" shows \"%2\""_s.arg(status->text(),
                                                                    status->geometry().shownText)));
            pills += 2;
        }
        QVERIFY(pills >= 8);
    }

    // The users list with every name, e-mail and role thousands of characters long: the status,
    // the dates and the action keep what they need with their side space, and the room they do
    // not use goes to the cut texts (the name, the e-mail and the role) by their shares.
    void usersWithALongRole_data() {
        QTest::addColumn<int>("width");
        for (const int width : {1280, 1440}) QTest::addRow("%d", width) << width;
    }
    void usersWithALongRole() {
        QFETCH(int, width);
        TestEnv env(true);
        env.server()->setHostileText(QString(32767, u'W'));
        QVERIFY(openList(env, listNamed(u"users"_s), width).frame);
        QWidget* window = env.window();
        auto* header = shownLine(window, "usersTableHead");
        auto* row = qobject_cast<UserRow*>(shownLine(window, "userRow"));
        QVERIFY(header && row);
        settleLayouts();
        const TableColumns* columns = row->columns();
        const TableColumns::Inset& inset = columns->options().inset;
        const Shares& shape =
            *std::find_if(listShares().begin(), listShares().end(),
                          [](const Shares& s) { return QByteArray(s.list) == "users"; });
        QStringList seen;
        for (const auto& [name, flex] : shape.flex) {
            const int i = columns->at(QString::fromLatin1(name));
            seen << u"%1 %2 (share %3)"_s.arg(QString::fromLatin1(name))
                        .arg(row->columnRect(i).width())
                        .arg(shareIn(shape, columns, row->width(), name), 0, 'f', 1);
        }
        const QString all = seen.join(u", "_s);
        QList<WeightedRow*> lines{header};
        for (auto* line : window->findChildren<WeightedRow*>(u"userRow"_s))
            if (line->isVisible()) lines.append(line);

        QList<double> perFlex;
        for (const auto& [name, flex] : shape.flex) {
            const int i = columns->at(QString::fromLatin1(name));
            const int w = row->columnRect(i).width();
            const double share = shareIn(shape, columns, row->width(), name);
            const QString column = QString::fromLatin1(name);
            if (column == u"name"_s || column == u"email"_s || column == u"role"_s) {
                // Cut, never under its share, and widened by its share of what the others
                // left.
                QVERIFY2(w >= share - 2, qPrintable(column + u" under its share: "_s + all));
                perFlex.append((w - share) / flex);
                continue;
            }
            int need = 0;
            for (const WeightedRow* line : lines)
                if (const QWidget* cell = line->cell(i); cell && cell->isVisible())
                    need = std::max(need, cell->sizeHint().width());
            QVERIFY2(w <= need + inset.before + inset.after + 2,
                     qPrintable(
                         u"%1 keeps more than it needs (%2): %3"_s.arg(column).arg(need).arg(all)));
        }
        QCOMPARE(perFlex.size(), 3);
        for (double each : perFlex)
            QVERIFY2(qAbs(each - perFlex.first()) <= 1.0,
                     qPrintable(u"the room left over is not shared by shares: "_s + all));
        QVERIFY(perFlex.first() > 1.0);
        // A long role is cut with an ellipsis inside its column.
        int longRoles = 0;
        for (auto* line : window->findChildren<UserRow*>(u"userRow"_s)) {
            TextChip* role = line->rolePill();
            if (!line->isVisible() || role->text().size() < 1000) continue;
            ++longRoles;
            QVERIFY2(
                role->shownText().startsWith(u"W"_s) && role->shownText().endsWith(QChar(0x2026)),
                qPrintable(role->shownText()));
            QVERIFY(role->geometry().right() < line->columnRect(u"role").right());
        }
        QVERIFY(longRoles >= 1);
    }

    // The roles table: every cell keeps a gap after it, so that a text cut with an ellipsis
    // stays clear of the next column.
    void rolesKeepTheirGaps_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("longTexts");
        for (const int width : {1280, 1440}) {
            QTest::addRow("%d", width) << width << false;
            QTest::addRow("%d, long texts", width) << width << true;
        }
    }
    void rolesKeepTheirGaps() {
        QFETCH(int, width);
        QFETCH(bool, longTexts);
        TestEnv env(true);
        if (longTexts) env.server()->setHostileText(QString(32767, u'W'));
        QVERIFY(openList(env, listNamed(u"users"_s), width).frame);
        QWidget* window = env.window();
        QWidget* tab = firstVisible(window, u"rolesTab"_s);
        QVERIFY(tab);
        QVERIFY(WindowInput::click(tab));
        QVERIFY(waitUntil(
            [&] {
                settleLayouts();
                return firstVisible(window, u"roleRow"_s) != nullptr;
            },
            30000));
        settleLayouts();
        QList<QWidget*> lines{firstVisible(window, u"rolesTableHead"_s)};
        for (auto* row : window->findChildren<RoleRow*>(u"roleRow"_s))
            if (row->isVisible()) lines.append(row);
        QVERIFY(lines.size() >= 2 && lines.first());
        int cut = 0;
        for (QWidget* line : lines) {
            // The tick box, then the four cells, left to right.
            QList<QWidget*> cells;
            for (int i = 0; i < line->layout()->count(); ++i)
                if (QWidget* cell = line->layout()->itemAt(i)->widget()) cells.append(cell);
            QCOMPARE(cells.size(), 5);
            for (int i = 0; i + 1 < cells.size(); ++i) {
                const int gap = cells.at(i + 1)->x() - cells.at(i)->geometry().right() - 1;
                QVERIFY2(gap >= UserRow::kGap - 1,
                         qPrintable(u"%1 pixels between %2 and %3 of %4"_s.arg(gap).arg(
                             cells.at(i)->objectName(), cells.at(i + 1)->objectName(),
                             line->objectName())));
            }
            for (auto* label : line->findChildren<ElidedLabel*>())
                if (label->isVisible() && label->shownText() != label->text()) ++cut;
        }
        if (longTexts) QVERIFY(cut >= 2);
    }

    // The inventory's product cell: the name gets the product's share of the row less the
    // thumbnail and its gap (the tick box before it and the side space come on top).
    void inventoryProductNameRoom_data() {
        QTest::addColumn<int>("width");
        for (const int width : {1280, 1440}) QTest::addRow("%d", width) << width;
    }
    void inventoryProductNameRoom() {
        QFETCH(int, width);
        TestEnv env(true);
        QVERIFY(openList(env, listNamed(u"inventory"_s), width).frame);
        QWidget* window = env.window();
        const Shares& shape =
            *std::find_if(listShares().begin(), listShares().end(),
                          [](const Shares& s) { return QByteArray(s.list) == "inventory"; });
        int rows = 0;
        for (auto* row : window->findChildren<WeightedRow*>(u"inventoryRow"_s)) {
            if (!row->isVisible()) continue;
            ++rows;
            const TableColumns* columns = row->columns();
            const int product = columns->at(u"product");
            const TableColumns::Column& column = columns->column(product);
            const TableColumns::Inset& inset = columns->options().inset;
            // The product's flex share of the row, without what comes on top of it.
            const double share = shareIn(shape, columns, row->width(), "product") -
                                 leadOfName(shape, columns, row->width()) - inset.before -
                                 inset.after;
            auto* name = row->findChild<ElidedLabel*>(u"productName"_s);
            QVERIFY(name);
            QVERIFY2(name->width() >= share - column.textExtra - 2,
                     qPrintable(u"\"%1\" given %2 pixels of a share of %3 (\"%4\")"_s.arg(
                         name->text(), QString::number(name->width()), QString::number(share),
                         name->shownText())));
            const QRect room = row->columnRect(product);
            QVERIFY(inWindow(name, window).right() <= row->mapTo(window, room.topRight()).x());
        }
        QVERIFY(rows >= 5);
    }

    // One scroll bar look for every list: with the list at its start, the handle there is darker
    // than the groove at the far end.
    void scrollBarsReadTheRightWay_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("width");
        for (const List& list : kLists) {
            QTest::addRow("%s 1280", list.name) << QString::fromLatin1(list.name) << 1280;
            if (QByteArray(list.route) != "/transactionPage")
                QTest::addRow("%s 900", list.name) << QString::fromLatin1(list.name) << 900;
        }
        QTest::addRow("roles 1280") << u"roles"_s << 1280;
        QTest::addRow("till 1280") << u"till"_s << 1280;
        QTest::addRow("till 900") << u"till"_s << 900;
    }
    void scrollBarsReadTheRightWay() {
        QFETCH(QString, list);
        QFETCH(int, width);
        TestEnv env(true);
        const bool roles = list == u"roles"_s;
        const bool till = list == u"till"_s;
        QWidget* window = env.window();
        if (till) {
            env.signInAs(DemoState::kAdminEmail);
            Navigator::instance().setRoutes(AppRoutes::routes());
            window->resize(width, 800);
            window->show();
            Navigator::instance().offAllNamed(u"/pos"_s);
            QVERIFY(waitUntil([&] {
                settleLayouts();
                auto* grid =
                    qobject_cast<QAbstractScrollArea*>(firstVisible(window, u"posProductGrid"_s));
                return grid && grid->verticalScrollBar()->maximum() > 0;
            }));
        } else {
            QVERIFY(openList(env, listNamed(roles ? u"users"_s : list), width).frame);
        }
        if (roles) {
            QWidget* tab = firstVisible(window, u"rolesTab"_s);
            QVERIFY(tab);
            WindowInput::click(tab);
            QVERIFY(waitUntil([&] { return firstVisible(window, u"roleRow"_s) != nullptr; }));
        }
        // A low window, so that the rows overflow.
        window->resize(width, 560);
        settleLayouts();
        int bars = 0;
        for (QScrollBar* bar : window->findChildren<QScrollBar*>()) {
            if (!bar->isVisible() || bar->maximum() <= 0) continue;
            // (a handle long enough to reach where the groove is looked at)
            if (bar->pageStep() >= 0.85 * (bar->maximum() - bar->minimum() + bar->pageStep()))
                continue;
            if (bar->orientation() == Qt::Vertical && bar->height() < 120) continue;
            if (bar->orientation() == Qt::Horizontal && bar->width() < 120) continue;
            // (a bar scrolled out of view with the table it belongs to)
            if (!window->rect().contains(inWindow(bar, window)) ||
                bar->visibleRegion().boundingRect() != bar->rect())
                continue;
            bar->setValue(bar->minimum());
            settleLayouts();
            const auto [handle, groove] = barEnds(bar, window);
            QVERIFY2(handle + 20 < groove,
                     qPrintable(u"a bar of %1 shows %2 at its handle and %3 beyond"_s.arg(
                         bar->parentWidget() ? bar->parentWidget()->objectName() : QString(),
                         QString::number(handle), QString::number(groove))));
            ++bars;
        }
        QVERIFY(bars >= 1);
    }

    // The paged lists in a phone's window: every button, pill and number of the page lies across
    // inside the window, or inside a sideways strip whose bar shows when it holds more than is in
    // view; the pager's "Next" is one of them, whole in the window.
    void narrowListsKeepTheirControlsInside_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("width");
        for (const char* list :
             {"customers", "inventory", "invoices", "users", "categories", "sales history"})
            for (const int width : {360, 380})
                QTest::addRow("%s %d", list, width) << QString::fromLatin1(list) << width;
    }
    void narrowListsKeepTheirControlsInside() {
        QFETCH(QString, list);
        QFETCH(int, width);
        TestEnv env(true);
        QWidget* window = env.window();
        if (list == u"categories"_s) {
            openCategories(env, width, false);
        } else if (list == u"sales history"_s) {
            // (The phone layout of the sales history shows its summary, no table.)
            env.signInAs(DemoState::kAdminEmail);
            Navigator::instance().setRoutes(AppRoutes::routes());
            window->resize(width, 800);
            window->show();
            Navigator::instance().offAllNamed(u"/transactionPage"_s);
            QVERIFY(waitUntil([&] {
                settleLayouts();
                auto* page = window->findChild<QWidget*>(u"transactionMobile"_s);
                const QList<LoggedRequest> requests = env.server()->requests();
                return page && page->isVisible() &&
                       std::any_of(requests.begin(), requests.end(), [](const LoggedRequest& r) {
                           return r.path.startsWith(u"/api/allTransaction"_s);
                       });
            }));
        } else {
            QVERIFY2(openList(env, listNamed(list), width).frame, "no table with rows on the page");
            if (list == u"users"_s) settleUsers(window);
        }
        settleLayouts();
        QCOMPARE(window->width(), width);

        const auto where = [&](const QWidget* w) {
            const QRect at = inWindow(w, window);
            return u"%1 \"%2\" at %3..%4 of a window %5 wide"_s.arg(
                w->objectName(),
                qobject_cast<const QAbstractButton*>(w)
                    ? qobject_cast<const QAbstractButton*>(w)->text()
                    : QString(),
                QString::number(at.left()), QString::number(at.right()),
                QString::number(window->width()));
        };
        // Across inside each ancestor up to the window.
        const auto across = [&](const QWidget* w, const QWidget* upTo) {
            for (const QWidget* a = w->parentWidget(); a; a = a->parentWidget()) {
                const QRect r(w->mapTo(a, QPoint()), w->size());
                if (r.left() < 0 || r.right() >= a->width()) return false;
                if (a == upTo) break;
            }
            return true;
        };
        int checked = 0;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisible() || button->window() != window) continue;
            ++checked;
            // The nearest area around it that can move sideways.
            QScrollArea* strip = nullptr;
            for (QWidget* a = button->parentWidget(); a && !strip; a = a->parentWidget()) {
                auto* area = qobject_cast<QScrollArea*>(a);
                if (area && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
                    area->widget() && area->widget()->isAncestorOf(button))
                    strip = area;
            }
            if (strip) {
                QVERIFY2(across(strip, window),
                         qPrintable(u"the strip holding "_s + where(button)));
                const QRect inStrip(button->mapTo(strip->viewport(), QPoint()), button->size());
                const bool inView =
                    inStrip.left() >= 0 && inStrip.right() < strip->viewport()->width();
                QVERIFY2(inView || (strip->horizontalScrollBar()->isVisible() &&
                                    strip->horizontalScrollBar()->maximum() > 0),
                         qPrintable(u"no sideways bar reaches "_s + where(button)));
            } else {
                QVERIFY2(across(button, window), qPrintable(where(button)));
            }
        }
        QVERIFY(checked > 0);
        // (The categories' pager is part of their table, which moves sideways: checked above.)
        if (list == u"categories"_s)
            QVERIFY2(firstVisible(window, u"categoryNext"_s), "no \"Next\" shown");
        else if (list != u"sales history"_s) {
            QWidget* next = firstVisible(window, u"pagerNext"_s);
            QVERIFY2(next, "no \"Next\" shown");
            const QRect at = inWindow(next, window);
            QVERIFY2(at.left() >= 0 && at.right() < window->width(), qPrintable(where(next)));
        }
    }

    // The invoice list on the tablet and the phone: its pager stands under the sideways table, on
    // screen and whole wherever the table has been moved to.
    void invoicePagerInView_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("position");  // per cent of the way across
        for (const int width : {1024, 600})
            for (const int position : {0, 50, 100})
                QTest::addRow("%d at %d%%", width, position) << width << position;
    }
    void invoicePagerInView() {
        QFETCH(int, width);
        QFETCH(int, position);
        TestEnv env(true);
        const Shown shown = openList(env, listNamed(u"invoices"_s), width);
        QVERIFY2(shown.frame, "no table with rows on the page");
        QWidget* window = env.window();
        QScrollBar* sideways = shown.frame->strip()->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        sideways->setValue(sideways->maximum() * position / 100);
        settleLayouts();
        for (const char* name : {"pagerPrevious", "pagerNext"}) {
            QWidget* button = firstVisible(window, QString::fromLatin1(name));
            QVERIFY2(button, name);
            QVERIFY(!shown.frame->strip()->isAncestorOf(button));
            const QRect at(button->mapTo(window, QPoint()), button->size());
            QVERIFY2(window->rect().contains(at),
                     qPrintable(u"%1 at %2..%3 of a window %4 wide"_s.arg(
                         QString::fromLatin1(name), QString::number(at.left()),
                         QString::number(at.right()), QString::number(window->width()))));
            QCOMPARE(button->visibleRegion().boundingRect(), button->rect());
        }
    }
};

}  // namespace tst_list_widths

OVRA_TEST_MAIN(tst_list_widths::TestListWidths)
#include "tst_list_widths.moc"
