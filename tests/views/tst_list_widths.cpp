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
// pager stays on screen wherever the table is.
#include "controllers/product_category/product_category_controller.h"
#include "controllers/settings/settings_controller.h"
#include "custom/widgets/column_share.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/table_frame.h"
#include "custom/widgets/weighted_row.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/layout/product_category/category_tab.h"
#include "views/settings/layout/product_category/category_view_body.h"
#include "views/transaction/widget/transaction_details_modal.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <vector>

namespace tst_list_widths {

using namespace Qt::Literals::StringLiterals;

namespace {
void settleLayouts() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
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

const List& listNamed(const QString& name) {
    for (const List& list : kLists)
        if (name == QLatin1String(list.name)) return list;
    qFatal("no list %s", qPrintable(name));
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

}  // namespace

class TestListWidths : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
    // row: wider only for a number, amount, date or pill that needs more, or for a text's first
    // letters (and then no wider than that); the main name never under its share; a text cut in
    // a column narrower than its share only where such a whole cell took the room. No header
    // title is cut to an ellipsis alone, and each title stands over its cells (the left edges
    // within 2 pixels; the right edges of a column set to the right).
    void columnsAtWidths_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("width");
        for (const int width : {1100, 1280, 1440})
            for (const Shares& shares : listShares())
                QTest::addRow("%s %d", shares.list, width)
                    << QString::fromLatin1(shares.list) << width;
    }
    void columnsAtWidths() {
        QFETCH(QString, list);
        QFETCH(int, width);
        const Shares& shape = *std::find_if(listShares().begin(), listShares().end(),
                                            [&](const Shares& s) { return list == s.list; });
        TestEnv env(true);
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
        int allFlex = 0;
        for (const auto& [name, flex] : shape.flex) allFlex += flex;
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
            TableColumns::Kind kind;
        };
        QList<Width> widths;
        QStringList seen;
        for (const auto& [name, flex] : shape.flex) {
            const int i = columns->at(QString::fromLatin1(name));
            const TableColumns::Column& c = columns->column(i);
            int need = 0;
            for (const WeightedRow* line : lines)
                if (const QWidget* cell = line->cell(i); cell && cell->isVisible())
                    need =
                        std::max(need, std::min(cell->sizeHint().width(), ColumnShare::kWholeMost));
            need += inset.leastBefore + inset.leastAfter;
            if (c.kind != TableColumns::Kind::Whole)
                need = c.textExtra + ColumnShare::kTextFloor + inset.before + inset.after;
            const Width w{c.name, row->columnRect(i).width(),
                          double(row->width() - shape.fixedRoom) * flex / allFlex, c.lead + need,
                          c.kind};
            widths.append(w);
            seen << u"%1 %2 (share %3)"_s.arg(w.name).arg(w.width).arg(w.share, 0, 'f', 1);
        }
        const QString all = seen.join(u", "_s);
        const bool wholeNeedsMore = std::any_of(widths.begin(), widths.end(), [](const Width& w) {
            return w.kind == TableColumns::Kind::Whole && w.need > w.share + 2;
        });
        for (const Width& w : widths) {
            // (a text's least: its first letters, beside what its cell holds besides it)
            if (w.width > w.share + 2)
                QVERIFY2(w.width <= w.need + 2,
                         qPrintable(u"%1 wider than its share: %2"_s.arg(w.name, all)));
            if (!wholeNeedsMore)
                QVERIFY2(qAbs(w.width - w.share) <= 2,
                         qPrintable(u"%1 off its share: %2"_s.arg(w.name, all)));
            if (w.name == QLatin1String(shape.nameColumn))
                QVERIFY2(w.width >= w.share - 2, qPrintable(u"the name under its share: "_s + all));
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

        for (ElidedLabel* title : header->findChildren<ElidedLabel*>()) {
            if (!title->isVisible() || title->text().isEmpty()) continue;
            const QString shown = title->shownText();
            QVERIFY2(!shown.isEmpty() && shown.front() == title->text().front(),
                     qPrintable(u"header \"%1\" shows \"%2\""_s.arg(title->text(), shown)));
        }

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
