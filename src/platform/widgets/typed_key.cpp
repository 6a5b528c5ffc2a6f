#include "platform/widgets/typed_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {
class PassOnFilter : public QObject {
public:
    PassOnFilter(QWidget* popup, QWidget* target) : QObject(popup), m_target(target) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!TypedKey::types(key) || !m_target || !m_target->isVisible() || !m_target->isEnabled())
            return false;
        static_cast<QWidget*>(parent())->close();
        m_target->setFocus(Qt::OtherFocusReason);
        TypedKey::sendTo(m_target, key);
        return true;
    }

private:
    QPointer<QWidget> m_target;
};
}  // namespace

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

void TypedKey::closesAndPassesOn(QWidget* popup, QWidget* target) {
    popup->installEventFilter(new PassOnFilter(popup, target));
}
