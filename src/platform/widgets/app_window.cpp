#include "platform/widgets/app_window.h"

#include "platform/widgets/enter_presses_button.h"
#include "platform/widgets/focus_ring.h"
#include "platform/widgets/plain_text_labels.h"
#include "platform/widgets/wheel_guard.h"

#include <QStackedWidget>
#include <QVBoxLayout>

AppWindow::AppWindow(QWidget* parent) : QWidget(parent), m_pages(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("appWindow"));
    WheelGuard::install();
    PlainTextLabels::install();
    EnterPressesButton::install();
    FocusRing::install();
    m_pages->setObjectName(QStringLiteral("pageStack"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);
    setMinimumSize(360, 480);
    resize(1280, 800);
}
