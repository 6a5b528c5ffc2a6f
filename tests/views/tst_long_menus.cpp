// Menus of server data that are longer than the screen: the inventory's "Category" filter and the
// till's category menu with 48 categories, in a 1280x800 window on a screen 800 high. Each menu
// lies inside the screen in one column, and its last category can be chosen with the wheel and
// with the keyboard, through the window system as a person does it.
#include "controllers/inventory/inventory_controller.h"
#include "controllers/pos/pos_controller.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/kit_menu.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/screen_size.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/pos/widget/pos_body.h"

#include <QApplication>
#include <QJsonArray>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace tst_long_menus {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kCategories = 48;

QJsonArray fortyEightCategories() {
    QJsonArray categories;
    for (int i = 1; i <= kCategories; ++i) {
        const QString name = i == kCategories ? u"Gift Items"_s : u"Category %1"_s.arg(i, 2, 10, QChar('0'));
        categories.append(QJsonObject{{"id", 100 + i}, {"name", name}, {"status", "active"}, {"company_id", 1}});
    }
    return categories;
}

void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// A shop with 48 categories, signed in, in a 1280x800 window on a 1280x800 screen.
struct LongMenuShop {
    ScreenSize screen{QSize(1280, 800)};
    TestEnv env{true};

    LongMenuShop() {
        env.server()->withState([](DemoState& s) {
            s.catalogue.categories = fortyEightCategories();
            return 0;
        });
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
    }

    QRect area() const { return env.window()->screen()->availableGeometry(); }
};

// The part of the menu where entries show: the kit's card without its shadow.
QRect entryArea(QMenu* menu) {
    const int shadow = qobject_cast<KitMenu*>(menu) ? KitMenu::kShadow : 0;
    return menu->rect().adjusted(shadow, shadow, -shadow, -shadow);
}

// Whether a click at the middle of the entry reaches it: the entry is wholly in sight, with
// nothing (a scroll arrow) over it.
bool reachable(QMenu* menu, QAction* action) {
    const QRect at = menu->actionGeometry(action);
    return entryArea(menu).contains(at) && menu->actionAt(at.center()) == action &&
           menu->childAt(at.center()) == nullptr;
}

// Opens the inventory and then its "Category" menu with a click, once the categories are in.
QMenu* openInventoryMenu(LongMenuShop& shop, FilterButton*& button) {
    Navigator::instance().offAllNamed(u"/inventory"_s);
    button = nullptr;
    waitUntil([&] {
        settle();
        for (auto* b : shop.env.window()->findChildren<FilterButton*>(u"categoryFilter"_s))
            if (b->isVisible() && b->entries().size() == kCategories + 1) button = b;
        return button != nullptr;
    });
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    auto* controller = Registry::instance().find<InventoryController>();
    // The tap also reloads the categories quietly; a choice counts once they are in again.
    waitUntil([&] { return controller && !controller->isLoadingCategories() && button->menu(); });
    return button->menu();
}

QMenu* openPosMenu(LongMenuShop& shop, PosController*& pos) {
    Navigator::instance().offAllNamed(u"/pos"_s);
    PosBody* body = nullptr;
    waitUntil([&] {
        settle();
        pos = Registry::instance().find<PosController>();
        body = nullptr;
        for (auto* b : shop.env.window()->findChildren<PosBody*>())
            if (b->isVisible() && b->categoryButton()) body = b;
        return pos && body && !pos->isCategoriesLoading() && pos->activeCategories().size() == kCategories;
    });
    if (!body) return nullptr;
    QTest::mouseClick(body->categoryButton(), Qt::LeftButton);
    waitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; });
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}
}  // namespace

class TestLongMenus : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theLastCategoryCanBeChosen_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("byWheel");
        QTest::newRow("inventory, wheel") << u"inventory"_s << true;
        QTest::newRow("inventory, keyboard") << u"inventory"_s << false;
        QTest::newRow("till, wheel") << u"till"_s << true;
        QTest::newRow("till, keyboard") << u"till"_s << false;
    }
    void theLastCategoryCanBeChosen() {
        QFETCH(QString, page);
        QFETCH(bool, byWheel);
        LongMenuShop shop;
        QVERIFY(shop.screen.ok());
        QCOMPARE(shop.area().size(), QSize(1280, 800));

        FilterButton* button = nullptr;
        PosController* pos = nullptr;
        QPointer<QMenu> menu = page == u"inventory"_s ? openInventoryMenu(shop, button) : openPosMenu(shop, pos);
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 15000);
        settle();

        // Inside the screen, shadow and all, and one column: every entry starts at one left edge.
        QVERIFY2(shop.area().contains(menu->geometry()),
                 qPrintable(u"menu at %1,%2 %3x%4"_s.arg(menu->x()).arg(menu->y()).arg(menu->width()).arg(
                     menu->height())));
        const QList<QAction*> entries = menu->actions();
        QCOMPARE(entries.size(), kCategories + 1);
        for (QAction* entry : entries)
            QCOMPARE(menu->actionGeometry(entry).left(), menu->actionGeometry(entries.first()).left());
        QAction* last = entries.last();
        QCOMPARE(last->text(), u"Gift Items"_s);
        QVERIFY(!reachable(menu, last));
        const QString chosen = last->data().toString();

        if (byWheel) {
            const QPoint over = entryArea(menu).center();
            for (int turn = 0; turn < 3 * kCategories && !reachable(menu, last); ++turn)
                WindowInput::turnWheelAt(menu, over, QPoint(0, -120));
            QVERIFY(reachable(menu, last));
            // The wheel moved the list, not the page under it, and the menu is still open.
            QVERIFY(menu && menu->isVisible());
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                              menu->actionGeometry(last).center());
        } else {
            for (int step = 0; step < 2 * kCategories && menu->activeAction() != last; ++step) {
                QTest::keyClick(menu->windowHandle(), Qt::Key_Down);
                // The entry the keys reached is always in sight.
                QVERIFY(menu->activeAction());
                QVERIFY2(reachable(menu, menu->activeAction()), qPrintable(menu->activeAction()->text()));
            }
            QCOMPARE(menu->activeAction(), last);
            QTest::keyClick(menu->windowHandle(), Qt::Key_Return);
        }

        if (page == u"inventory"_s) {
            auto* controller = Registry::instance().find<InventoryController>();
            QVERIFY(controller);
            QVERIFY(waitUntil([&] { return controller->categoryFilter() == chosen; }));
        } else {
            QVERIFY(waitUntil([&] { return pos->selectedCategoryId() == std::optional<QString>(chosen); }));
        }
        QTRY_VERIFY_WITH_TIMEOUT(menu.isNull() || !menu->isVisible(), 15000);
    }
};

}  // namespace tst_long_menus

OVRA_TEST_MAIN(tst_long_menus::TestLongMenus)
#include "tst_long_menus.moc"
