#include "custom/widgets/filter_button.h"
#include "custom/widgets/kit_menu.h"
#include "support/menu_arrows.h"
#include "support/screen_size.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace tst_filter_button {

namespace {

QList<FilterButton::Item> stockEntries() {
    return {{QStringLiteral("all"), QStringLiteral("All")},
            {QStringLiteral("in"), QStringLiteral("In Stock")},
            {QStringLiteral("low"), QStringLiteral("Low Stock")},
            {QStringLiteral("out"), QStringLiteral("Out of Stock")}};
}

QList<FilterButton::Item> numbered(int count) {
    QList<FilterButton::Item> out;
    for (int i = 1; i <= count; ++i) {
        const QString name = QStringLiteral("Category %1").arg(i, 2, 10, QChar('0'));
        out.append({name, name});
    }
    return out;
}

QStringList labels(const QMenu* menu) {
    QStringList out;
    for (QAction* action : menu->actions()) out << action->text();
    return out;
}

// The part of the menu where its entries show: the card without its shadow and padding.
QRect entryArea(const QMenu* menu) {
    return menu->rect().adjusted(KitMenu::kShadow, KitMenu::kShadow + 6, -KitMenu::kShadow,
                                 -KitMenu::kShadow - 6);
}

// The entry is wholly in sight, and a click at its middle reaches it (no scroll arrow over it).
bool reachable(QMenu* menu, QAction* action) {
    const QRect at = menu->actionGeometry(action);
    return entryArea(menu).contains(at) && menu->actionAt(at.center()) == action;
}

// The stock filter at the top left of a window on show.
struct OnAWindow {
    QWidget host;
    FilterButton button{QStringLiteral("Stock Level"), stockEntries(), &host};
    bool exposed = false;

    OnAWindow() {
        host.resize(500, 400);
        button.setGeometry(40, 30, 180, 44);
        host.show();
        exposed = QTest::qWaitForWindowExposed(&host, 15000);
    }
};

using TestLayout::settle;

}  // namespace

class TestFilterButton : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosingAnEntryReportsItsValue_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("first") << 0 << QVariant(QStringLiteral("all"));
        QTest::newRow("last") << 3 << QVariant(QStringLiteral("out"));
    }

    void choosingAnEntryReportsItsValue() {
        QFETCH(int, index);
        QFETCH(QVariant, value);
        FilterButton button(QStringLiteral("Stock Level"), stockEntries());
        button.show();
        QSignalSpy spy(&button, &FilterButton::selected);

        QTest::mouseClick(&button, Qt::LeftButton);
        QPointer<KitMenu> menu = button.menu();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        QStringList labels;
        for (QAction* action : menu->actions()) labels << action->text();
        QCOMPARE(labels, (QStringList{"All", "In Stock", "Low Stock", "Out of Stock"}));

        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->actions().at(index)).center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QVariant>(), value);
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);
        // The label does not follow the choice by itself.
        QCOMPARE(button.label(), QStringLiteral("Stock Level"));
    }

    void valuesKeepTheirType() {
        FilterButton button(QStringLiteral("Category"),
                            {{QVariant(), QStringLiteral("All Categories")},
                             {QVariant(42), QStringLiteral("Drinks")}});
        button.show();
        QSignalSpy spy(&button, &FilterButton::selected);
        QPointer<KitMenu> menu = button.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        menu->actions().at(1)->trigger();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QVariant>().typeId(), QMetaType::Int);
        QCOMPARE(spy.at(0).at(0).value<QVariant>().toInt(), 42);
    }

    void dismissingTheMenuReportsNothing() {
        FilterButton button(QStringLiteral("All Status"), stockEntries());
        button.show();
        QSignalSpy spy(&button, &FilterButton::selected);
        QPointer<KitMenu> menu = button.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);
        QCOMPARE(spy.count(), 0);
    }

    void theMenuOpensRightUnderTheButton() {
        OnAWindow shown;
        QVERIFY(shown.exposed);
        FilterButton& button = shown.button;
        QPointer<KitMenu> menu = button.openMenu();
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        const QPoint card = menu->geometry().topLeft() + QPoint(KitMenu::kShadow, KitMenu::kShadow);
        QCOMPARE(card, button.mapToGlobal(QPoint(0, button.height())));
        QCOMPARE(button.height(), 44);
        menu->close();
    }

    // A reload that ends while the menu is open leaves it as it opened: the same entries in the
    // same places, so the entry under the pointer is the one chosen. The next opening shows the
    // new entries.
    void anOpenMenuKeepsItsEntries() {
        OnAWindow shown;
        QVERIFY(shown.exposed);
        FilterButton& button = shown.button;
        QSignalSpy spy(&button, &FilterButton::selected);
        WindowInput::click(&button);
        QPointer<KitMenu> menu = button.menu();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        settle();
        const QStringList opened = labels(menu);
        const QRect placed = menu->geometry();
        QAction* low = menu->actions().at(2);
        const QRect lowAt = menu->actionGeometry(low);

        // The reload brings an entry before the others and drops one.
        QList<FilterButton::Item> reloaded = stockEntries();
        reloaded.removeAt(1);
        reloaded.prepend({QStringLiteral("new"), QStringLiteral("New Arrivals")});
        button.setEntries(reloaded);
        settle();
        QCOMPARE(labels(menu), opened);
        QCOMPARE(menu->geometry(), placed);
        QCOMPARE(menu->actionAt(lowAt.center()), low);

        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, lowAt.center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QVariant>(), QVariant(QStringLiteral("low")));
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull(), 15000);

        WindowInput::click(&button);
        menu = button.menu();
        QVERIFY(menu);
        QCOMPARE(labels(menu), (QStringList{"New Arrivals", "All", "Low Stock", "Out of Stock"}));
        menu->close();
    }

    // A list taller than the screen moves with the wheel from its first show, on any screen and
    // wherever the button stands, without a key pressed first, also when a reload ends while it
    // is open; the wheel takes it to its last entry and back to its first. An arrow at an end
    // shows while more entries lie beyond it, and only then.
    void aLongMenuMovesWithTheWheelFromItsFirstShow_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("reread");
        QTest::addColumn<int>("buttonTop");
        const struct {
            int entries;
            bool reread;
        } lists[] = {{22, false}, {80, false}, {80, true}};
        for (const QSize screen :
             {QSize(1280, 720), QSize(1024, 768), QSize(1366, 768), QSize(1280, 600)})
            for (const auto& list : lists)
                for (const int top : {180, screen.height() - 120})
                    QTest::addRow("%dx%d, %d entries%s, button at %d", screen.width(),
                                  screen.height(), list.entries,
                                  list.reread ? " and a reload while open" : "", top)
                        << screen << list.entries << list.reread << top;
    }
    void aLongMenuMovesWithTheWheelFromItsFirstShow() {
        QFETCH(QSize, screen);
        QFETCH(int, entries);
        QFETCH(bool, reread);
        QFETCH(int, buttonTop);
        ScreenSize size(screen, ScreenSize::Frames::None);
        QVERIFY(size.ok());
        QWidget host;
        host.setGeometry(QRect(QPoint(0, 0), screen));
        FilterButton button(QStringLiteral("Category"), numbered(entries), &host);
        button.setGeometry(screen.width() / 2, buttonTop, 180, 44);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, 15000));
        WindowInput::click(&button);
        QPointer<KitMenu> menu = button.menu();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        settle();
        if (reread) {
            // The reload a tap starts ends while the menu is open, with more entries. A menu that
            // took them would place itself again from the event loop: give it the time.
            button.setEntries(numbered(entries + 3));
            QTest::qWait(100);
            settle();
        }

        const QRect area = host.screen()->availableGeometry();
        QVERIFY(area.contains(menu->geometry()));
        QAction* first = menu->actions().first();
        QAction* last = menu->actions().last();
        QVERIFY(reachable(menu, first));
        QVERIFY(!reachable(menu, last));
        QVERIFY2(showsScrollArrow(menu, false), "no arrow says that entries lie below");
        QVERIFY(!showsScrollArrow(menu, true));

        const QPoint over = entryArea(menu).center();
        const int firstTop = menu->actionGeometry(first).top();
        WindowInput::turnWheelAt(menu, over, QPoint(0, -120));
        QVERIFY2(menu->actionGeometry(first).top() < firstTop, "the first turn moves nothing");
        QVERIFY2(showsScrollArrow(menu, true), "no arrow says that entries lie above");
        for (int turn = 0; turn < 2 * entries && !reachable(menu, last); ++turn)
            WindowInput::turnWheelAt(menu, over, QPoint(0, -120));
        QVERIFY(reachable(menu, last));
        QVERIFY(!showsScrollArrow(menu, false));
        QVERIFY(showsScrollArrow(menu, true));
        for (int turn = 0; turn < 2 * entries && !reachable(menu, first); ++turn)
            WindowInput::turnWheelAt(menu, over, QPoint(0, 120));
        QVERIFY(reachable(menu, first));
        QVERIFY(!showsScrollArrow(menu, true));
        QVERIFY(showsScrollArrow(menu, false));
        // The wheel moved the list only: the menu is open where it was.
        QVERIFY(menu && menu->isVisible());
        QVERIFY(area.contains(menu->geometry()));
        menu->close();
    }
};

}  // namespace tst_filter_button

OVRA_TEST_MAIN(tst_filter_button::TestFilterButton)
#include "tst_filter_button.moc"
