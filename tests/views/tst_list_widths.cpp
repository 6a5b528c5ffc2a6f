// The five list pages (invoices, inventory, sales history, customers, users) at the widths a shop
// uses, driven through the window system as a person drives them.
//
// On the desktop layouts the inventory, invoice, customers and users tables are as wide as their
// card: every column header is inside the card, the first row's action answers a click where it
// stands, every pill, number, amount and date shows whole, and every text that gives way (names,
// e-mails, vendors) still shows some of its letters, also when the server sends texts of
// thousands of characters. The sales history is at least 900 wide and fits the desktop card from
// 1280 on. In every list the main name keeps at least its share of the row, no header is cut to
// an ellipsis alone, and the header's titles stand over their cells. Where a table is wider than
// its card (the tablet and phone strips, the sales history at 1100), its scroll bar shows under
// it, and Shift and the wheel, dragging the table and dragging the bar bring each row's action
// into view; the invoice pager stays on screen wherever the table is.
#include "custom/widgets/column_share.h"
#include "custom/widgets/elided_label.h"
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
#include "views/transaction/widget/transaction_details_modal.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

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
    // The main name's column, and its share of the row as the list's columns give it: its flex
    // of all the flex, of the row less what its fixed cells and ends take.
    const char* nameColumn;
    int nameFlex;
    int allFlex;
    int fixedRoom;
};

const List kLists[] = {
    // The row shell: the invoice's customer 42 of 70 + 50 + 42 + 36 + 32 + 34 + 40 + 32 (its
    // sixth cell left out), the product's block 70 of 370; the trailing cell takes 80.
    {"invoices", "/invoicepage", "rowMenu", "invoiceHeader", "invoiceRow", 2, "customer", 42, 336,
     80},
    {"inventory", "/inventory", "rowMenu", "inventoryHeader", "inventoryRow", 4, "product", 70, 370,
     80},
    // The cashier 3 of 20; the action cell 48 and 16 at each end.
    {"sales history", "/transactionPage", "transactionViewButton", "transactionHeader",
     "transactionRow", 1, "cashier", 3, 20, 80},
    // The name 3 of 18 (customers) or 16 (users) after the tick box (18 and a gap of 12), with
    // 16 at each end.
    {"customers", "/customers", "customerRowMenu", "customerHeader", "customerRow", 2, "name", 3,
     18, 62},
    {"users", "/usersRoles", "userRowMenuButton", "usersTableHead", "userRow", 2, "name", 3, 16,
     62},
};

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
        QVERIFY2(waitUntil([&] { return shownTopLevels() != open || details(); }, 5000),
                 "the click on the row's action opened nothing");
        QCOMPARE(shown.frame->strip()->horizontalScrollBar()->value(), before);
        WindowInput::pressKey(
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : window,
            Qt::Key_Escape);
        QVERIFY(waitUntil([&] { return shownTopLevels() == open && !details(); }, 5000));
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

    // Every list at the desktop widths: the main name's column keeps at least its share of the
    // row, no header title is cut to an ellipsis alone, and each header title stands over its
    // cells (the left edges within 2 pixels; the right edges of a column set to the right).
    void columnsAtWidths_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("width");
        for (const int width : {1100, 1280, 1440})
            for (const List& list : kLists)
                QTest::addRow("%s %d", list.name, width) << QString::fromLatin1(list.name) << width;
    }
    void columnsAtWidths() {
        QFETCH(QString, list);
        QFETCH(int, width);
        const List& shape = listNamed(list);
        TestEnv env(true);
        const Shown shown = openList(env, shape, width);
        QVERIFY2(shown.frame, "no table with rows on the page");
        QWidget* table = shown.frame->strip()->widget();
        auto* header =
            qobject_cast<WeightedRow*>(firstVisible(table, QString::fromLatin1(shape.header)));
        auto* row = qobject_cast<WeightedRow*>(firstVisible(table, QString::fromLatin1(shape.row)));
        QVERIFY(header && row);
        QCOMPARE(header->columns(), row->columns());
        const TableColumns* columns = row->columns();

        const int name = columns->indexOf(QString::fromLatin1(shape.nameColumn));
        QVERIFY(name >= 0);
        const double share =
            double(row->width() - shape.fixedRoom) * shape.nameFlex / shape.allFlex;
        QVERIFY2(row->columnRect(name).width() >= share - 1,
                 qPrintable(u"the %1 column is %2 wide, its share %3"_s.arg(
                     QString::fromLatin1(shape.nameColumn),
                     QString::number(row->columnRect(name).width()), QString::number(share))));

        for (ElidedLabel* title : header->findChildren<ElidedLabel*>()) {
            if (!title->isVisible() || title->text().isEmpty()) continue;
            const QString seen = title->shownText();
            QVERIFY2(!seen.isEmpty() && seen.front() == title->text().front(),
                     qPrintable(u"header \"%1\" shows \"%2\""_s.arg(title->text(), seen)));
        }

        int compared = 0;
        for (int i = 0; i < columns->count(); ++i) {
            const QWidget* title = header->cell(i);
            const QWidget* cell = row->cell(i);
            if (!title || !cell || !title->isVisible() || !cell->isVisible()) continue;
            const QRect over(title->mapTo(table, QPoint()), title->size());
            const QRect under(cell->mapTo(table, QPoint()), cell->size());
            const bool right = columns->column(i).alignRight;
            const int apart = right ? over.right() - under.right() : over.left() - under.left();
            QVERIFY2(
                qAbs(apart) <= 2,
                qPrintable(u"column \"%1\": the title at %2, its cell at %3"_s.arg(
                    columns->column(i).name, QString::number(right ? over.right() : over.left()),
                    QString::number(right ? under.right() : under.left()))));
            ++compared;
        }
        QVERIFY(compared >= 7);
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
