#include "platform/widgets/typed_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

bool TypedKey::types(const QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || typed.at(0).isSpace()) return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

void TypedKey::sendTo(QWidget* target, const QKeyEvent* event) {
    QKeyEvent again(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), event->text(),
                    event->isAutoRepeat(), event->count());
    again.setTimestamp(event->timestamp());
    QCoreApplication::sendEvent(target, &again);
}
