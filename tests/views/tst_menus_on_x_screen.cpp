// The inventory's "Category" filter with 80 more categories than the demo shop's, on a real X
// server's laptop screen of 1280x720, plain or scaled by 1.5 (ctest runs this program on an Xvfb
// of its own, see tests/CMakeLists.txt), in the program's own style and fonts: the window as a
// person has it (its first size, maximised, or smaller and away from the corner), the menu opened
// with a click, the pointer rested over its entries. The list moves from the first turn of the
// wheel, given through the window system and through the X server itself, also after End then Home;
// and an arrow at an end says that more entries lie beyond it. Offscreen, where no window manager
// or X server places the menu, these are the long-menu tests of tst_long_menus.cpp.
#include "controllers/inventory/inventory_controller.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/kit_menu.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/menu_arrows.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"

#include <qpa/qplatformscreen.h>
#include <QApplication>
#include <QJsonArray>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

namespace tst_menus_on_x_screen {

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kAdded = 80;
enum class Placement { FirstSize, Maximised, SmallerAwayFromCorner };
enum class Wheel { WindowSystem, XServer };

using TestLayout::settle;

// Runs xdotool (installed by scripts/setup.sh) against this program's X server.
bool xdotool(const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(u"xdotool"_s);
    if (program.isEmpty()) return false;
    QProcess run;
    run.start(program, arguments);
    return run.waitForFinished(30000) && run.exitStatus() == QProcess::NormalExit &&
           run.exitCode() == 0;
}

// Where the first entry stands: it rises as the list moves down.
int firstEntryTop(QMenu* menu) {
    return menu->actionGeometry(menu->actions().first()).top();
}
}  // namespace

class TestMenusOnXScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The program's own style and fonts, as it starts with them: they size the menu's entries.
    void initTestCase() { MyApp::applyTheme(); }

    void longCategoryMenuMovesFromTheFirstTurn_data() {
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<bool>("endThenHome");
        QTest::newRow("first size, window system")
            << int(Placement::FirstSize) << int(Wheel::WindowSystem) << false;
        QTest::newRow("first size, X server")
            << int(Placement::FirstSize) << int(Wheel::XServer) << false;
        QTest::newRow("maximised, X server")
            << int(Placement::Maximised) << int(Wheel::XServer) << false;
        QTest::newRow("smaller, away from the corner, X server")
            << int(Placement::SmallerAwayFromCorner) << int(Wheel::XServer) << false;
        QTest::newRow("End then Home, X server")
            << int(Placement::FirstSize) << int(Wheel::XServer) << true;
        QTest::newRow("End then Home, window system")
            << int(Placement::FirstSize) << int(Wheel::WindowSystem) << true;
    }
    void longCategoryMenuMovesFromTheFirstTurn() {
        QFETCH(int, placement);
        QFETCH(int, wheel);
        QFETCH(bool, endThenHome);
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server: ctest runs this program on an Xvfb of its own");

        TestEnv env(true);
        env.server()->withState([](DemoState& s) {
            for (int i = 1; i <= kAdded; ++i)
                s.catalogue.categories.append(
                    QJsonObject{{"id", s.catalogue.nextCategoryId++},
                                {"name", u"Category %1"_s.arg(i, 2, 10, QChar('0'))},
                                {"description", QJsonValue()},
                                {"iconCodePoint", QJsonValue()},
                                {"iconFontFamily", QJsonValue()},
                                {"status", "active"},
                                {"company_id", DemoState::kDemoCompanyId},
                                {"created_at", "2026-12-01T10:00:00.000000Z"},
                                {"updated_at", "2026-12-01T10:00:00.000000Z"}});
            return 0;
        });
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        AppWindow* window = env.window();
        QCOMPARE(window->screen()->size(), QSize(1280, 720));
        switch (Placement(placement)) {
            case Placement::FirstSize:
                window->showWithinScreen();
                break;
            case Placement::Maximised:
                window->showMaximized();
                break;
            case Placement::SmallerAwayFromCorner:
                window->resize(1100, 640);
                window->move(140, 60);
                window->show();
                break;
        }
        QVERIFY(QTest::qWaitForWindowExposed(window, 15000));
        window->activateWindow();

        Navigator::instance().offAllNamed(u"/inventory"_s);
        auto* controller = Registry::instance().find<InventoryController>();
        QVERIFY(controller);
        const QString lastName = u"Category %1"_s.arg(kAdded);
        FilterButton* button = nullptr;
        QVERIFY(waitUntil([&] {
            settle();
            button = nullptr;
            for (auto* b : window->findChildren<FilterButton*>(u"categoryFilter"_s))
                if (b->isVisible() && !b->entries().isEmpty() &&
                    b->entries().constLast().label == lastName)
                    button = b;
            return button && !controller->isLoadingCategories();
        }));
        WindowInput::click(button);
        QVERIFY(waitUntil([&] { return button->menu() && button->menu()->isVisible(); }));
        QPointer<QMenu> menu = button->menu();
        QVERIFY(QTest::qWaitForWindowExposed(menu, 15000));
        settle();
        QVERIFY(menu->actions().size() > kAdded);
        QCOMPARE(menu->actions().size(), button->entries().size());
        // The list is longer than the screen: the card takes the screen's height, within it.
        QVERIFY(window->screen()->availableGeometry().contains(menu->geometry()));
        QVERIFY(menu->sizeHint().height() > menu->height());

        // The pointer rests over the entries, not over the button or a strip.
        const QPoint over(menu->width() / 2, menu->height() / 2);
        // xdotool speaks the X server's pixels: on a scaled screen, Qt's points times the scale.
        const QScreen* screen = menu->screen();
        const QPointF onScreen = menu->mapToGlobal(QPointF(over)) - screen->geometry().topLeft();
        const QPoint overOnScreen = (onScreen * screen->devicePixelRatio()).toPoint() +
                                    screen->handle()->geometry().topLeft();
        if (Wheel(wheel) == Wheel::XServer) {
            QVERIFY2(xdotool({u"mousemove"_s, QString::number(overOnScreen.x()),
                              QString::number(overOnScreen.y())}),
                     "xdotool failed (scripts/setup.sh installs it)");
        } else {
            QTest::mouseMove(menu->windowHandle(), over);
        }
        settle();
        if (endThenHome) {
            const int top = firstEntryTop(menu);
            WindowInput::pressKey(menu, Qt::Key_End);
            QVERIFY(waitUntil([&] { return firstEntryTop(menu) < top; }));
            WindowInput::pressKey(menu, Qt::Key_Home);
            QVERIFY(waitUntil([&] { return firstEntryTop(menu) == top; }));
            settle();
        }
        QVERIFY2(showsScrollArrow(menu, false), "no arrow says that more entries lie below");

        const int before = firstEntryTop(menu);
        if (Wheel(wheel) == Wheel::XServer) {
            QVERIFY2(xdotool({u"click"_s, u"5"_s}), "xdotool failed");
        } else {
            WindowInput::turnWheelAt(menu, over, QPoint(0, -120));
        }
        QVERIFY2(waitUntil([&] { return menu && firstEntryTop(menu) < before; }, 5000),
                 "the first turn of the wheel did not move the list");
        settle();
        QVERIFY(menu->isVisible());
        QVERIFY2(showsScrollArrow(menu, true), "no arrow says that entries lie above");
        menu->close();
    }
};

}  // namespace tst_menus_on_x_screen

OVRA_TEST_MAIN(tst_menus_on_x_screen::TestMenusOnXScreen)
#include "tst_menus_on_x_screen.moc"
