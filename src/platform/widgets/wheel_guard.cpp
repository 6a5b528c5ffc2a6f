#include "platform/widgets/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QSlider>
#include <QWheelEvent>

void WheelGuard::install() {
    static WheelGuard* guard = nullptr;
    if (guard || !qApp) return;
    guard = new WheelGuard(qApp);
    qApp->installEventFilter(guard);
}

bool WheelGuard::guards(const QObject* watched) {
    // Scroll bars are sliders too, but the wheel is what they are for.
    return qobject_cast<const QComboBox*>(watched) || qobject_cast<const QAbstractSpinBox*>(watched) ||
           qobject_cast<const QSlider*>(watched) || watched->property("wheelNeedsFocus").toBool();
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    if (event->type() == QEvent::Polish) {
        // Qt gives the keyboard focus to a control with Qt::WheelFocus (drop-downs and spin boxes
        // have it) as soon as a wheel turns over it, before any event filter sees the wheel, so
        // the focus test below would always pass. Without the wheel's part of the policy the
        // control still takes the focus from a click or Tab, never from a passing wheel.
        auto* control = static_cast<QWidget*>(watched);
        if (guards(control) && (control->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
            control->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || !guards(watched)) return false;
    // The focus the control had before the wheel turned (see Polish above): the person chose it.
    if (static_cast<QWidget*>(watched)->hasFocus()) return false;
    // Kept from the control and left unaccepted: Qt then offers the wheel to the control's
    // parents in turn, as if the control were not there, so the scroller around it scrolls (or
    // the one around that, when the nearest is already at its end).
    event->ignore();
    return true;
}
