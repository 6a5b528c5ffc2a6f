#include "platform/widgets/wheel_guard.h"

#include <QAbstractScrollArea>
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
    if (event->type() != QEvent::Wheel || !watched->isWidgetType() || !guards(watched)) return false;
    auto* control = static_cast<QWidget*>(watched);
    if (control->hasFocus()) return false;
    // Hand the turn to the scroller around the control, as if the control were not there.
    QAbstractScrollArea* scroller = nullptr;
    for (QWidget* w = control->parentWidget(); w && !scroller; w = w->parentWidget())
        scroller = qobject_cast<QAbstractScrollArea*>(w);
    if (scroller) {
        QWidget* target = scroller->viewport();
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPointF at = target->mapFromGlobal(wheel->globalPosition());
        QWheelEvent forwarded(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                              wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(target, &forwarded);
    }
    return true;
}
