// The kit's menu on a real X server (ctest runs this program on an Xvfb of its own, which no
// compositing manager watches): what the screen shows around the card, read back from the X
// server, and whether the menu keeps its shadow when a compositing manager does run.

#include "custom/widgets/kit_menu.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/test_main.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidgetAction>
#include <QWindow>
#include <QtTest>

#include <xcb/xcb.h>

#include <memory>

namespace tst_kit_menu_on_x_screen {

using namespace Qt::Literals::StringLiterals;
using TestLayout::settle;

namespace {

// The colour of the window under the menu: neither the card's white nor anything dark.
constexpr QRgb kBackdrop = 0xFFC0D0E0;

// A window that covers the screen in one flat colour, for the menu to open over.
class Backdrop : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(kBackdrop)); }
};

xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Owns the selection a compositing manager of screen 0 holds while it runs, as one would: the
// menu takes it for a running one. Let go when destroyed.
class FakeCompositingManager {
public:
    FakeCompositingManager() : m_x(xConnection()) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        m_window = xcb_generate_id(m_x);
        xcb_create_window(m_x, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const char name[] = "_NET_WM_CM_S0";
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
            xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, sizeof name - 1, name), nullptr),
            &free);
        m_selection = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        xcb_set_selection_owner(m_x, m_window, m_selection, XCB_CURRENT_TIME);
        xcb_flush(m_x);
    }
    ~FakeCompositingManager() {
        xcb_set_selection_owner(m_x, XCB_NONE, m_selection, XCB_CURRENT_TIME);
        xcb_destroy_window(m_x, m_window);
        xcb_flush(m_x);
    }
    bool owns() const {
        std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
            xcb_get_selection_owner_reply(m_x, xcb_get_selection_owner(m_x, m_selection), nullptr),
            &free);
        return owner && owner->owner == m_window;
    }

private:
    xcb_connection_t* m_x;
    xcb_window_t m_window = 0;
    xcb_atom_t m_selection = XCB_ATOM_NONE;
};

// A menu of `count` entries opened over `backdrop`, away from the pointer (which an X server
// starts at the middle of its screen), shown and drawn.
QPointer<KitMenu> openMenu(QWidget* backdrop, int count) {
    QPointer<KitMenu> menu = new KitMenu(backdrop);
    for (int i = 1; i <= count; ++i)
        menu->addEntry({}, u"Category %1"_s.arg(i), QColor(0x34, 0x40, 0x54), {});
    const QRect screen = backdrop->screen()->availableGeometry();
    menu->popupCardAt(screen.topLeft() + QPoint(200, 150));
    if (!QTest::qWaitForWindowExposed(menu, 15000)) return {};
    settle();
    return menu;
}

// Where the entries' column starts within the menu's window.
int entriesLeft(QMenu* menu) {
    for (QAction* action : menu->actions())
        if (auto* entry = qobject_cast<QWidgetAction*>(action); entry && entry->defaultWidget())
            return entry->defaultWidget()->x();
    return -1;
}

}  // namespace

class TestKitMenuOnXScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        if (QGuiApplication::platformName() != u"xcb"_s)
            QSKIP("needs an X server: ctest runs this program on an Xvfb of its own");
        QVERIFY(xConnection());
    }

    // With no compositing manager, the X server shows a translucent window's pixels as they are:
    // what was drawn see-through around the card shows black.
    void noBlackAroundTheCard_data() {
        QTest::addColumn<int>("entries");
        QTest::newRow("a short menu") << 4;
        QTest::newRow("a menu longer than the screen, which scrolls") << 60;
    }
    void noBlackAroundTheCard() {
        QFETCH(int, entries);
        Backdrop backdrop;
        backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop, 15000));
        settle();

        QPointer<KitMenu> menu = openMenu(&backdrop, entries);
        QVERIFY(menu);
        // The X server may show the new window a moment after it was drawn: wait for the card's
        // white to be on the screen.
        QScreen* screen = menu->screen();
        const QRect around = menu->geometry().adjusted(-KitMenu::kShadow, -KitMenu::kShadow,
                                                       KitMenu::kShadow, KitMenu::kShadow);
        QImage shot;
        QRect inShot;
        QVERIFY2(waitUntil([&] {
                     shot = screen->grabWindow(0).toImage();
                     const qreal scale = shot.devicePixelRatio();
                     inShot =
                         QRectF(QRectF(around).topLeft() * scale, QSizeF(around.size()) * scale)
                             .toAlignedRect()
                             .intersected(shot.rect());
                     // Inside the card, right of the entry's text.
                     const QPoint inCard = menu->mapToGlobal(
                         QPoint(menu->width() - KitMenu::kShadow - 4, menu->height() / 2));
                     return shot.pixel((QPointF(inCard) * scale).toPoint()) == qRgb(255, 255, 255);
                 }),
                 "the menu's card never showed");
        int black = 0;
        QPoint first;
        for (int y = inShot.top(); y <= inShot.bottom(); ++y)
            for (int x = inShot.left(); x <= inShot.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                if (qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) >= 24) continue;
                if (black++ == 0) first = {x, y};
            }
        QVERIFY2(black == 0,
                 qPrintable(u"%1 black pixels around the menu, the first at %2,%3"_s.arg(black)
                                .arg(first.x())
                                .arg(first.y())));
        menu->close();
    }

    // Whether a compositing manager runs is asked each time a menu opens: one that started or
    // ended since the last menu counts.
    void shadowOnlyWhileACompositingManagerRuns() {
        Backdrop backdrop;
        backdrop.setGeometry(QGuiApplication::primaryScreen()->geometry());
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop, 15000));

        std::unique_ptr<FakeCompositingManager> manager;
        for (const bool runs : {false, true, false}) {
            if (runs) {
                manager = std::make_unique<FakeCompositingManager>();
                QVERIFY2(manager->owns(), "could not stand in for a compositing manager");
            } else {
                manager.reset();
            }
            QPointer<KitMenu> menu = openMenu(&backdrop, 3);
            QVERIFY(menu);
            QCOMPARE(menu->windowHandle()->format().hasAlpha(), runs);
            QCOMPARE(entriesLeft(menu), runs ? KitMenu::kShadow : 0);
            menu->close();
            QVERIFY(waitUntil([&] { return menu.isNull(); }));
        }
    }
};

}  // namespace tst_kit_menu_on_x_screen

OVRA_TEST_MAIN(tst_kit_menu_on_x_screen::TestKitMenuOnXScreen)
#include "tst_kit_menu_on_x_screen.moc"
