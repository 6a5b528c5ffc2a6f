#include "platform/widgets/typed_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// A popup that a typed key closed, and the keys that follow it. The window system keeps handing
// the popup the keys it had taken while open until it has let the keyboard go, which a fast
// scanner outruns: each of them goes on to the target, in order, and the popup (hidden) is kept
// until they have stopped coming, since a key for a window that is gone is lost.
class PassOnFilter : public QObject {
public:
    // How long the closed popup waits for the last of those keys before it goes.
    static constexpr int kLingerMs = 1000;

    PassOnFilter(QWidget* popup, QWidget* target)
        : QObject(popup), m_popup(popup), m_target(target), m_linger(new QTimer(this)) {
        m_linger->setSingleShot(true);
        m_linger->setInterval(kLingerMs);
        connect(m_linger, &QTimer::timeout, this, [this] {
            if (m_deleteWhenDone && m_popup && !m_popup->isVisible()) m_popup->deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_popup) return false;
        if (event->type() == QEvent::KeyRelease) return m_passing;
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!m_passing) {
            if (!TypedKey::types(key) || !targetReady()) return false;
            m_passing = true;
            m_deleteWhenDone = m_popup->testAttribute(Qt::WA_DeleteOnClose);
            m_popup->setAttribute(Qt::WA_DeleteOnClose, false);
            m_popup->close();
            m_target->setFocus(Qt::OtherFocusReason);
        }
        // Every key of the burst, Enter included, is the target's now.
        m_linger->start();
        if (targetReady()) TypedKey::sendTo(m_target, key);
        return true;
    }

private:
    bool targetReady() const { return m_target && m_target->isVisible() && m_target->isEnabled(); }

    QWidget* m_popup;
    QPointer<QWidget> m_target;
    QTimer* m_linger;
    bool m_passing = false;         // a typed key closed the popup
    bool m_deleteWhenDone = false;  // the popup was to delete itself on closing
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
