/*
 * Checks the menu of actions on a table row: which entries a set of options yields, how choosing
 * one runs its callback, and how the open menu looks and is placed. Apart from the row-removal
 * case, the callbacks append their kind to a list, so a test can see what ran and how often. A
 * test opens the menu, waits until it is visible, acts by mouse or keyboard and waits for the
 * effect. The menu is held in a QPointer, which turns null once the menu is destroyed, and that
 * marks the end of closing.
 */
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/row_actions_menu.h"
#include "support/test_main.h"

#include <QLabel>
#include <QPointer>
#include <QWidgetAction>
#include <QtTest>

// Makes the list type known to Qt's meta-type system, which addColumn and QFETCH rely on. The
// macro specialises a Qt template, so it stands outside the namespaces and before the first use.
Q_DECLARE_METATYPE(QList<RowActionsMenu::RowAction>)

namespace tst_row_actions_menu {

using RowAction = RowActionsMenu::RowAction;

namespace {

// Options with every action recording its kind into `ran`; deactivate and activate only when
// asked for.
RowActionsMenu::Options options(QList<RowAction>* ran, bool deactivated, bool withDeactivate,
                                bool withActivate) {
    // Makes one callback for each kind. They keep the bare pointer, so the list must outlive the
    // control; the tests declare it first, which destroys it last.
    auto record = [ran](RowAction kind) { return [ran, kind] { ran->append(kind); }; };
    RowActionsMenu::Options o;
    o.view = {QStringLiteral("View product"), {}, record(RowAction::View)};
    o.edit = {QStringLiteral("Edit product"), {}, record(RowAction::Edit)};
    o.extra = {QStringLiteral("Update stock"), {}, record(RowAction::Extra)};
    // A state action that is not asked for keeps its default value, and the cases below expect no
    // entry for it.
    if (withDeactivate)
        o.deactivate = {QStringLiteral("Deactivate product"), {}, record(RowAction::Deactivate)};
    if (withActivate)
        o.activate = {QStringLiteral("Activate product"), {}, record(RowAction::Activate)};
    o.remove = {QStringLiteral("Delete product"), {}, record(RowAction::Delete)};
    o.isDeactivated = deactivated;
    return o;
}

// Collects the widgets that draw the entries, in menu order, because mouse clicks need a widget
// and not a QAction. Actions that are not widget actions are skipped, so an index counts entry
// rows only.
QList<QWidget*> entryRows(QMenu* menu) {
    QList<QWidget*> rows;
    for (QAction* action : menu->actions())
        if (auto* widgetAction = qobject_cast<QWidgetAction*>(action))
            rows << widgetAction->defaultWidget();
    return rows;
}

}  // namespace

class TestRowActionsMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // At most one of deactivate and activate appears, picked by the item's state, and it sits
    // between the extra action and delete.
    void entriesDependOnTheItemState_data() {
        QTest::addColumn<bool>("deactivated");
        QTest::addColumn<bool>("withDeactivate");
        QTest::addColumn<bool>("withActivate");
        QTest::addColumn<QList<RowAction>>("expected");

        const auto V = RowAction::View, E = RowAction::Edit, U = RowAction::Extra,
                   D = RowAction::Deactivate, A = RowAction::Activate, X = RowAction::Delete;
        QTest::newRow("active, both actions")
            << false << true << true << QList<RowAction>{V, E, U, D, X};
        QTest::newRow("active, no deactivate action")
            << false << false << true << QList<RowAction>{V, E, U, X};
        QTest::newRow("deactivated, both actions")
            << true << true << true << QList<RowAction>{V, E, U, A, X};
        // A deactivated item without an activate action gets no state entry at all; it does not
        // fall back to deactivate, although that action is given.
        QTest::newRow("deactivated, no activate action")
            << true << true << false << QList<RowAction>{V, E, U, X};
        QTest::newRow("no state actions at all")
            << false << false << false << QList<RowAction>{V, E, U, X};
    }

    void entriesDependOnTheItemState() {
        QFETCH(bool, deactivated);
        QFETCH(bool, withDeactivate);
        QFETCH(bool, withActivate);
        QFETCH(QList<RowAction>, expected);

        QList<RowAction> ran;
        RowActionsMenu control(options(&ran, deactivated, withDeactivate, withActivate));
        QList<RowAction> kinds;
        for (const RowActionsMenu::Shown& shown : control.shownEntries()) {
            kinds << shown.kind;
            // Deactivate and delete are the dangerous kinds, while activate is not.
            QCOMPARE(shown.danger,
                     shown.kind == RowAction::Deactivate || shown.kind == RowAction::Delete);
        }
        QCOMPARE(kinds, expected);

        // The opened menu shows exactly those entries, in that order.
        control.show();
        QPointer<KitMenu> menu = control.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        QStringList labels;
        // The text is read from the action, so each action must carry its label even though a
        // widget draws the row.
        for (QAction* action : menu->actions()) labels << action->text();
        QStringList expectedLabels;
        for (const RowActionsMenu::Shown& shown : control.shownEntries())
            expectedLabels << shown.label;
        QCOMPARE(labels, expectedLabels);
        menu->close();
        // Waits for the menu to be destroyed, not merely hidden, before checking that opening and
        // closing ran no action.
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);
        QVERIFY(ran.isEmpty());
    }

    void choosingAnEntryRunsItsActionOnce() {
        QList<RowAction> ran;
        RowActionsMenu control(options(&ran, false, true, true));
        control.show();
        QPointer<KitMenu> menu = control.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);

        const QList<QWidget*> rows = entryRows(menu);
        // An active item with both state actions gives view, edit, extra, deactivate and delete,
        // so index 3 is deactivate.
        QCOMPARE(rows.size(), 5);
        QTest::mouseClick(rows.at(3), Qt::LeftButton);  // "Deactivate product"
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);
        // Polls because the action need not have run by the time the menu is gone.
        QTRY_COMPARE_WITH_TIMEOUT(ran, QList<RowAction>{RowAction::Deactivate}, 15000);
        // The comparison above stops at the first match, so this pause gives a second, late run
        // time to show up.
        QTest::qWait(20);
        QCOMPARE(ran.size(), 1);
    }

    void theKeyboardChoosesToo() {
        QList<RowAction> ran;
        RowActionsMenu control(options(&ran, false, true, true));
        control.show();
        QPointer<KitMenu> menu = control.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        // Nothing is selected when the menu opens: the first Down reaches view, the second reaches
        // edit, and Return chooses it.
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(ran, QList<RowAction>{RowAction::Edit}, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);
    }

    void closingWithoutAChoiceRunsNothing() {
        QList<RowAction> ran;
        RowActionsMenu control(options(&ran, true, true, true));
        control.show();
        QPointer<KitMenu> menu = control.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);
        QVERIFY(ran.isEmpty());
    }

    void anActionMayRemoveItsOwnRow() {
        // The row is on the heap and owns the control, so the callback's delete destroys both. The
        // test must not touch either of them after the click.
        auto* row = new QWidget;
        RowActionsMenu::Options o;
        bool ran = false;
        o.remove = {QStringLiteral("Delete product"), {}, [&ran, row] {
                        // The control goes with the row while this callback is still running. The
                        // next line still uses a captured reference, so the callable being run
                        // must outlive the control that was given it.
                        delete row;  // the list rebuilds at once
                        ran = true;
                    }};
        auto* control = new RowActionsMenu(o, row);
        row->show();
        QPointer<KitMenu> menu = control->openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        QTest::mouseClick(entryRows(menu).last(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(ran, 15000);
        // The menu must still go away by itself, though the control that opened it no longer
        // exists.
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);
    }

    void dangerEntriesAreRedAndTheMenuOpensBelow() {
        QList<RowAction> ran;
        QWidget host;
        host.resize(600, 300);
        RowActionsMenu control(options(&ran, false, true, false), &host);
        control.move(500, 20);
        host.show();
        // The placement checks compare global coordinates, so the host window has to be on screen
        // before the menu opens.
        QVERIFY(QTest::qWaitForWindowExposed(&host, 15000));
        QPointer<KitMenu> menu = control.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);

        const QColor red(0xF0, 0x44, 0x38), normal(0x34, 0x40, 0x54);
        const QList<QWidget*> rows = entryRows(menu);
        for (int i = 0; i < rows.size(); ++i) {
            auto* label = rows.at(i)->findChild<QLabel*>(QStringLiteral("kitMenuEntryLabel"));
            // Has the label's pending styling applied before its palette is read.
            label->ensurePolished();
            // With deactivate given and activate left out, the rows are view, edit, extra,
            // deactivate and delete, so 3 and 4 are the red ones.
            const bool danger = i == 3 || i == 4;
            QCOMPARE(label->palette().color(QPalette::WindowText), danger ? red : normal);
            QCOMPARE(rows.at(i)->height(), 44);
        }

        // The card is at least 210 wide and starts 12 below the control, right edges aligned.
        const QRect card = menu->geometry().adjusted(KitMenu::kShadow, KitMenu::kShadow,
                                                     -KitMenu::kShadow, -KitMenu::kShadow);
        // The menu's geometry includes a shadow margin on each side, which the adjustment above
        // has removed, so the checks from here on concern the card alone.
        QVERIFY(card.width() >= 210);
        const QPoint controlBottomRight =
            control.mapToGlobal(QPoint(control.width(), control.height()));
        QCOMPARE(card.top(), controlBottomRight.y() + 12);
        // QRect::right is left + width - 1, the last column inside. A card at 100 that is 210 wide
        // has right 309, and adding 1 gives its outer edge, 310, which is comparable with the
        // control's left plus width.
        QCOMPARE(card.right() + 1, controlBottomRight.x());
        menu->close();
    }
};

}  // namespace tst_row_actions_menu

OVRA_TEST_MAIN(tst_row_actions_menu::TestRowActionsMenu)
#include "tst_row_actions_menu.moc"
