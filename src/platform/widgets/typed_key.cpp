#include "platform/widgets/typed_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {
// The keys typed over a popup go on to the target, in order; the popup closes once they stop
// (a pause, or Enter, which ends a scan). Closing it at the first key would hand the keyboard
// back in the middle of a scanner's burst, and a key on its way at that moment can be lost on the
// window system's side. A key the window system still hands the popup after it closed goes on
// too: the popup is kept (hidden) until the keys have stopped coming, since a key for a window
// that is gone is lost.
class PassOnFilter : public QObject {
public:
    // Keys further apart than this are no longer one burst: the popup closes.
    static constexpr int kBurstEndMs = 100;
    // How long a closed popup that deletes itself waits for keys still on their way to it.
    static constexpr int kLingerMs = 1000;

    PassOnFilter(QWidget* popup, QWidget* target)
        : QObject(popup),
          m_popup(popup),
          m_target(target),
          m_burstEnd(new QTimer(this)),
          m_linger(new QTimer(this)) {
        m_burstEnd->setSingleShot(true);
        m_burstEnd->setInterval(kBurstEndMs);
        connect(m_burstEnd, &QTimer::timeout, this, &PassOnFilter::closePopup);
        m_linger->setSingleShot(true);
        m_linger->setInterval(kLingerMs);
        connect(m_linger, &QTimer::timeout, this, [this] {
            if (m_deleteWhenDone && !m_popup->isVisible()) m_popup->deleteLater();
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
            // Kept past its closing until the keys stop.
            m_deleteWhenDone = m_popup->testAttribute(Qt::WA_DeleteOnClose);
            m_popup->setAttribute(Qt::WA_DeleteOnClose, false);
        }
        // Every key of the burst, Enter included, is the target's now.
        if (targetReady()) TypedKey::sendTo(m_target, key);
        m_linger->start();
        const bool ends = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (ends)
            closePopup();
        else if (m_popup->isVisible())
            m_burstEnd->start();
        return true;
    }

private:
    bool targetReady() const { return m_target && m_target->isVisible() && m_target->isEnabled(); }

    // Closes the popup as a tap outside it would; the target takes the focus.
    void closePopup() {
        m_burstEnd->stop();
        if (m_popup->isVisible()) m_popup->close();
        if (targetReady()) m_target->setFocus(Qt::OtherFocusReason);
    }

    QWidget* m_popup;
    QPointer<QWidget> m_target;
    QTimer* m_burstEnd;
    QTimer* m_linger;
    bool m_passing = false;         // a typed key began handing keys on
    bool m_deleteWhenDone = false;  // the popup was to delete itself on closing
};
}  // namespace

bool TypedKey::types(const QKeyEvent* event) {
    const QString typed = event->text();
    if (typed.isEmpty() || !typed.at(0).isPrint() || typed.at(0).isSpace()) return false;
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool TypedKey::onlyModifies(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
            return true;
        default:
            return false;
    }
}

bool TypedKey::Burst::follows(qint64 at) const {
    const qint64 gap = at - m_lastAt;
    return !m_text.isEmpty() && gap >= 0 && gap <= kGapMs;
}

void TypedKey::Burst::add(const QString& typed, qint64 at) {
    if (follows(at))
        m_text += typed;
    else
        m_text = typed;
    m_lastAt = at;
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
