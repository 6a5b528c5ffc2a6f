// The five list pages (invoices, inventory, sales history, customers, users) at the widths a shop
// uses, as a person uses them through the window system. On the desktop layouts the table is as
// wide as the card: every column is in view, pills, numbers, amounts and dates show whole, and a
// plain click on a row's action answers where it stands, also when the server sends a text of
// tens of thousands of characters. The sales history is at least 900 wide, and the tablet and
// phone tables are laid out wider than the window: their action is brought into view with Shift
// and the wheel and by dragging the table.
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_frame.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>
#include "support/window_input.h"

namespace tst_list_widths {

using namespace Qt::Literals::StringLiterals;

namespace {
void settleLayouts() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// The table frame shown on the page, once its first row's action control is there.
struct Shown {
    TableFrame* frame = nullptr;
    QWidget* action = nullptr;
};

Shown openList(TestEnv& env, const QString& route, const QString& actionName, int width,
               const QString& serverText = QString()) {
    if (!serverText.isEmpty()) env.server()->setHostileText(serverText);
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 800);
    env.window()->show();
    Navigator::instance().offAllNamed(route);
    Shown shown;
    waitUntil([&] {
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
    });
    settleLayouts();
    return shown;
}

// Whether the whole of `widget` is inside the strip's visible part.
bool inView(const Shown& shown) {
    QWidget* viewport = shown.frame->strip()->viewport();
    const QRect at(shown.action->mapTo(viewport, QPoint()), shown.action->size());
    return viewport->rect().contains(at);
}

// What a click on a row's action opens: its menu, or the sale's details.
bool actionAnswered() {
    if (DialogHost::openCount() > 0) return true;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<KitMenu*>(top) && top->isVisible()) return true;
    return false;
}

void closeWhatOpened() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<KitMenu*>(top) && top->isVisible()) top->close();
    DialogHost::closeAll();
    QCoreApplication::processEvents();
}

QPoint onTable(const Shown& shown, QWidget* window) {
    QWidget* viewport = shown.frame->strip()->viewport();
    return viewport->mapTo(window,
                           QPoint(viewport->width() / 2, std::min(viewport->height() - 4, 30)));
}

// Texts that must never be cut: numbers, amounts, dates, invoice numbers (a digit and no
// lower-case letter; phone numbers, names and e-mails may be cut), unless their column is one of
// the text columns that give way.
bool isNumberLike(const QString& text) {
    static const QRegularExpression digit(u"\\d"_s);
    static const QRegularExpression lower(u"\\p{Ll}"_s);
    return text.contains(digit) && !text.contains(lower) && !text.startsWith(u'+');
}

// The x-ranges, in `table`'s coordinates, of the columns whose header title is among `titles`.
QList<std::pair<int, int>> columnsTitled(QWidget* table, const QStringList& titles) {
    QList<std::pair<int, int>> columns;
    for (ElidedLabel* label : table->findChildren<ElidedLabel*>())
        if (label->isVisible() && titles.contains(label->text())) {
            const int left = label->mapTo(table, QPoint()).x();
            columns.append({left, left + label->width()});
        }
    return columns;
}

// Whether `cell` starts where one of `columns` starts (cells and titles stand at their column's
// left).
bool inColumns(QWidget* table, QWidget* cell, const QList<std::pair<int, int>>& columns) {
    const int start = cell->mapTo(table, QPoint()).x();
    for (const auto& column : columns)
        if (std::abs(start - column.first) <= 2) return true;
    return false;
}
}  // namespace

class TestListWidths : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lists_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("serverText");
        // The titles of the text columns that give way (cut with an ellipsis).
        QTest::addColumn<QStringList>("giveWay");
        const struct {
            const char* name;
            const char* route;
            const char* action;
            QStringList giveWay;
        } lists[] = {
            {"invoices", "/invoicepage", "rowMenu", {u"Customer"_s, u"Performed by"_s}},
            {"inventory",
             "/inventory",
             "rowMenu",
             {u"Product"_s, u"Vendor"_s, u"Product SKU"_s, u"Category"_s}},
            {"sales history",
             "/transactionPage",
             "transactionViewButton",
             {u"Transaction ID"_s, u"Cashier"_s, u"Payment Method"_s}},
            {"customers", "/customers", "customerRowMenu", {u"Name"_s, u"Email"_s}},
            {"users", "/usersRoles", "userRowMenuButton", {u"Name"_s, u"Email"_s}}};
        // As long a text as the product form lets through.
        const QString longest = u"Wide Wholesale Widget "_s.repeated(1490).left(32767);
        for (const auto& list : lists) {
            for (const int width : {600, 900, 1100, 1280, 1440})
                // (The phone layout of the sales history shows no list.)
                if (width >= 700 || QByteArray(list.route) != "/transactionPage")
                    QTest::addRow("%s %d", list.name, width)
                        << QString::fromLatin1(list.route) << QString::fromLatin1(list.action)
                        << width << QString() << list.giveWay;
            QTest::addRow("%s 1280, very long server text", list.name)
                << QString::fromLatin1(list.route) << QString::fromLatin1(list.action) << 1280
                << longest << list.giveWay;
        }
    }
    void lists() {
        QFETCH(QString, route);
        QFETCH(QString, action);
        QFETCH(int, width);
        QFETCH(QString, serverText);
        QFETCH(QStringList, giveWay);
        TestEnv env(true);
        const Shown shown = openList(env, route, action, width, serverText);
        QVERIFY2(shown.frame, "no table with rows on the page");
        QWidget* window = env.window();
        QScrollBar* sideways = shown.frame->strip()->horizontalScrollBar();
        QWidget* table = shown.frame->strip()->widget();

        if (width >= 1100) {
            int pills = 0;
            for (StatusPill* pill : table->findChildren<StatusPill*>()) {
                if (!pill->isVisible()) continue;
                ++pills;
                QVERIFY2(pill->geometry().shownText == pill->text(),
                         qPrintable(u"pill \"%1\" cut to \"%2\""_s.arg(
                             pill->text(), pill->geometry().shownText)));
            }
            QVERIFY(pills > 0);
            const QList<std::pair<int, int>> cutColumns = columnsTitled(table, giveWay);
            QCOMPARE(cutColumns.size(), giveWay.size());
            for (ElidedLabel* label : table->findChildren<ElidedLabel*>())
                if (label->isVisible() && isNumberLike(label->text()) &&
                    !inColumns(table, label, cutColumns))
                    QVERIFY2(label->shownText() == label->text(),
                             qPrintable(
                                 u"\"%1\" cut to \"%2\""_s.arg(label->text(), label->shownText())));
        }

        // The desktop tables fit their card; the sales history does once its card is 900 wide.
        const bool salesHistory = route == u"/transactionPage"_s;
        const bool fits = width >= 1100 && !(salesHistory && width < 1280);
        if (fits) {
            QCOMPARE(sideways->maximum(), 0);
            // Every title, cell and pill is within the card, none past its right edge.
            QWidget* viewport = shown.frame->strip()->viewport();
            for (QWidget* cell : table->findChildren<QWidget*>()) {
                if (!cell->isVisible() ||
                    !(qobject_cast<ElidedLabel*>(cell) || qobject_cast<StatusPill*>(cell)))
                    continue;
                const QRect at(cell->mapTo(viewport, QPoint()), cell->size());
                QVERIFY2(at.left() >= 0 && at.right() <= viewport->width() - 1,
                         qPrintable(u"\"%1\" at %2 to %3 in a card %4 wide"_s
                                        .arg(qobject_cast<ElidedLabel*>(cell)
                                                 ? qobject_cast<ElidedLabel*>(cell)->text().left(40)
                                                 : qobject_cast<StatusPill*>(cell)->text())
                                        .arg(at.left())
                                        .arg(at.right())
                                        .arg(viewport->width())));
            }
            QVERIFY2(inView(shown), "the row's action is not in view");
            // A plain click where the action stands answers it.
            const QPoint at = shown.action->mapTo(window, shown.action->rect().center());
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
            QVERIFY2(waitUntil(actionAnswered), "a click on the row's action opens nothing");
            closeWhatOpened();
            return;
        }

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
    }

    // A table moved sideways stays where it was across a dialog opened from one of its rows.
    void sidewaysPlaceKeptAcrossADialog_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("entry");  // the menu entry that opens the dialog
        QTest::newRow("inventory, tablet") << u"/inventory"_s << u"rowMenu"_s << 900
                                           << u"Delete product"_s;
        QTest::newRow("invoices, tablet") << u"/invoicepage"_s << u"rowMenu"_s << 900
                                          << u"Delete Invoice"_s;
        QTest::newRow("sales history, desktop")
            << u"/transactionPage"_s << u"transactionViewButton"_s << 1100 << QString();
    }
    void sidewaysPlaceKeptAcrossADialog() {
        QFETCH(QString, route);
        QFETCH(QString, action);
        QFETCH(int, width);
        QFETCH(QString, entry);
        TestEnv env(true);
        const Shown shown = openList(env, route, action, width);
        QVERIFY2(shown.frame, "no table with rows on the page");
        QWidget* window = env.window();
        QScrollBar* sideways = shown.frame->strip()->horizontalScrollBar();
        QVERIFY(sideways->maximum() > 0);
        for (int i = 0; i < 40 && !inView(shown); ++i)
            WindowInput::turnWheelAt(window, onTable(shown, window), QPoint(0, -120),
                                     Qt::ShiftModifier);
        QVERIFY(inView(shown));
        const int place = sideways->value();
        QVERIFY(place > 0);

        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          shown.action->mapTo(window, shown.action->rect().center()));
        QVERIFY(waitUntil(actionAnswered));
        if (!entry.isEmpty()) {
            KitMenu* menu = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* m = qobject_cast<KitMenu*>(top); m && m->isVisible()) menu = m;
            QVERIFY(menu);
            QAction* chosen = nullptr;
            for (QAction* a : menu->actions())
                if (a->text() == entry) chosen = a;
            QVERIFY(chosen);
            chosen->trigger();
            QVERIFY(waitUntil([] { return DialogHost::openCount() > 0; }));
        }
        settleLayouts();
        DialogHost::closeTop();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        settleLayouts();
        QCOMPARE(sideways->value(), place);
    }
};

}  // namespace tst_list_widths

OVRA_TEST_MAIN(tst_list_widths::TestListWidths)
#include "tst_list_widths.moc"
