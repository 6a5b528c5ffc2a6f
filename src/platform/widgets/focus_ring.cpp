/*
 * Draws a focus ring over the control that the keyboard reached. An application-wide event filter
 * sees the focus events of all widgets and moves one overlay widget from control to control by
 * reparenting it. m_control is the control the ring belongs to, and it stays set while a window or
 * menu borrows the focus, so that the ring can come back with it. Resize and child events of that
 * control keep the overlay at full size and on top.
 */
#include "platform/widgets/focus_ring.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace {
FocusRing* theRule = nullptr;

bool wantsRing(const QWidget* control) {
    if (control->isWindow()) return false;
    // Text fields show their caret; some controls draw their own focus.
    if (control->testAttribute(Qt::WA_InputMethodEnabled)) return false;
    return !control->property("drawsOwnFocus").toBool();
}

bool fromKeyboard(Qt::FocusReason reason) {
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}
}  // namespace

FocusRingOverlay::FocusRingOverlay(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FocusRingOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QWidget* control = parentWidget();
    const QVariant asked = control ? control->property("focusRingRadius") : QVariant();
    const qreal most = qMin(width(), height()) / 2.0;
    // The radius is at most half the shorter side: on a control 40 by 12 the default 8 becomes 6.
    const qreal radius = qMin(asked.isValid() ? asked.toReal() : 8.0, most);
    p.setBrush(Qt::NoBrush);
    // A 2 pixel pen is centred on its path, so an inset of 1 keeps the whole stroke inside the
    // widget.
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor(0x06, 0x35, 0xD1), 2.0));
    p.drawRoundedRect(outer, radius, radius);
    // The blue stroke covers 0 to 2 pixels from the edge. This path lies at 1 + 1.75 = 2.75, and
    // its 1.5 pixel pen covers 2 to 3.5, so the two lines touch without overlapping. The radius
    // shrinks by the same 1.75 to keep the corners parallel.
    const QRectF inner = outer.adjusted(1.75, 1.75, -1.75, -1.75);
    p.setPen(QPen(Qt::white, 1.5));
    p.drawRoundedRect(inner, qMax(0.0, radius - 1.75), qMax(0.0, radius - 1.75));
}

void FocusRing::install() {
    if (theRule || !qApp) return;
    theRule = new FocusRing(qApp);
    qApp->installEventFilter(theRule);
}

QWidget* FocusRing::shownOver(const QWidget* control) {
    if (!theRule || !theRule->m_ring || !control) return nullptr;
    QWidget* ring = theRule->m_ring;
    return ring->parentWidget() == control && ring->isVisibleTo(const_cast<QWidget*>(control)) ? ring : nullptr;
}

void FocusRing::showOver(QWidget* control) {
    // The ring is a child of the control it covers and is destroyed with it; the QPointer is then
    // null and a new ring is made here.
    if (!m_ring) m_ring = new FocusRingOverlay();
    m_control = control;
    // setParent() hides a widget, so show() has to come after it.
    if (m_ring->parentWidget() != control) m_ring->setParent(control);
    m_ring->setGeometry(control->rect());
    m_ring->raise();
    m_ring->show();
}

void FocusRing::hide() {
    m_control = nullptr;
    if (m_ring) m_ring->hide();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn: {
            auto* control = qobject_cast<QWidget*>(watched);
            if (!control) break;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (fromKeyboard(reason) && wantsRing(control))
                showOver(control);
            else if ((reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) &&
                     control == m_control && m_ring)
                showOver(control);  // the window or a menu gave it back: so is its ring
            else
                hide();
            break;
        }
        case QEvent::FocusOut: {
            if (watched != m_control) break;
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The window or a menu took the keyboard for a while: the ring waits for its return.
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
                // Only the overlay is hidden; m_control stays, because the focus-in that follows
                // is compared with it.
                if (m_ring) m_ring->hide();
            } else {
                hide();
            }
            break;
        }
        case QEvent::Resize:
            if (m_ring && watched == m_control && m_ring->parentWidget() == m_control)
                m_ring->setGeometry(m_control->rect());
            break;
        case QEvent::ChildAdded:
            // A child added later would paint over the ring.
            if (m_ring && watched == m_control && m_ring->isVisible()) m_ring->raise();
            break;
        default:
            break;
    }
    // The filter only watches: each event still reaches its widget.
    return false;
}
