/*
 * Covers the host with a dark layer and shows the given content in a white panel at its left edge.
 * open() remembers the focus, fits the drawer to the host and takes the keyboard; a press beside
 * the panel or Escape ends in close(), which picks where the focus goes.
 */
#include "views/contact_support/layouts/feedback/widget/conversation_drawer.h"

#include "platform/widgets/focus_handoff.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

ConversationDrawer::ConversationDrawer(QWidget* content, QWidget* host) : QWidget(host) {
    setObjectName(QStringLiteral("conversationDrawer"));
    setFocusPolicy(Qt::StrongFocus);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("conversationDrawerPanel"));
    m_panel->setAutoFillBackground(true);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(pal);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(content);
    host->installEventFilter(this);
    hide();
}

void ConversationDrawer::place() {
    QWidget* host = parentWidget();
    setGeometry(host->rect());
    // The width is cut to whole pixels: a host 410 wide gives 348, unless kMaxWidth is smaller.
    m_panel->setGeometry(0, 0, std::min(kMaxWidth, int(host->width() * 0.85)), host->height());
}

void ConversationDrawer::open() {
    QWidget* focused = window()->focusWidget();
    // A second open() while the drawer shows keeps the first widget, as the focus may by then be
    // inside the drawer.
    if (!isVisible()) m_focusBefore = focused != window() ? focused : nullptr;
    place();
    show();
    raise();
    setFocus();
}

void ConversationDrawer::close(QWidget* next) {
    QWidget* to = next && next->isVisible() && next->isEnabled() ? next : m_focusBefore.data();
    // A remembered widget that is hidden or disabled by now cannot take the focus, so none is
    // passed on.
    if (to && (!to->isVisible() || !to->isEnabled())) to = nullptr;
    FocusHandoff::hide(this, to);
}

bool ConversationDrawer::eventFilter(QObject* watched, QEvent* event) {
    // A hidden drawer can skip the resize because open() places it anew.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) place();
    return QWidget::eventFilter(watched, event);
}

void ConversationDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 0x8A));
}

void ConversationDrawer::mousePressEvent(QMouseEvent* event) {
    // A press in the panel that no child accepts also arrives here, hence the test.
    if (!m_panel->geometry().contains(event->position().toPoint())) close();
}

void ConversationDrawer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
