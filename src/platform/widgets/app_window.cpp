/*
 * Builds the main window around a single stack of pages and fits it to the screen when it is
 * shown. The constructor installs the widget helpers and sets the preferred and minimum sizes;
 * showWithinScreen() starts from those sizes, so a resize made before it is taken into account.
 */
#include "platform/widgets/app_window.h"

#include "platform/widgets/dialog_host.h"
#include "platform/widgets/enter_presses_button.h"
#include "platform/widgets/focus_handoff.h"
#include "platform/widgets/focus_ring.h"
#include "platform/widgets/plain_text_labels.h"
#include "platform/widgets/wheel_guard.h"

#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

AppWindow::AppWindow(QWidget* parent) : QWidget(parent), m_pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("appWindow"));
    WheelGuard::install();
    PlainTextLabels::install();
    EnterPressesButton::install();
    FocusRing::install();
    FocusHandoff::install();
    DialogHost::install();
    m_pages->setObjectName(QStringLiteral("pageStack"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    setMinimumSize(360, 480);
    resize(1280, 800);
}

void AppWindow::showWithinScreen() {
    // The native window first: its frame's size is known from then on.
    (void)winId();
    if (const QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        // Without a window handle the frame counts as zero wide.
        const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
        const QSize room(area.width() - frame.left() - frame.right(),
                         area.height() - frame.top() - frame.bottom());
        // The order matters: the minimum is applied last and wins over a smaller screen. With 1024
        // x 768 available and a 30 px title bar, 1280 x 800 becomes 1024 x 738.
        resize(size().boundedTo(room).expandedTo(minimumSize()));
        // move() places the frame, not the contents, so centring needs the size with the frame
        // added.
        const QSize framed = size().grownBy(frame);
        // The frame's top-left corner: centred, and never above or left of the area.
        move(area.left() + std::max(0, (area.width() - framed.width()) / 2),
             area.top() + std::max(0, (area.height() - framed.height()) / 2));
    }
    show();
}
