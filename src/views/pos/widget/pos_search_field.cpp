#include "views/pos/widget/pos_search_field.h"

#include "platform/widgets/typed_key.h"

#include <QKeyEvent>

PosSearchField::PosSearchField(QWidget* parent) : QLineEdit(parent) {
    // Text set or cleared from code, pasted or composed is no part of a burst.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_typing) m_run = {};
    });
}

bool PosSearchField::follows(qint64 at) const {
    // Times of the window system in ms; one that goes back is another clock: a new start.
    const qint64 gap = at - m_run.lastAt;
    return !m_run.text.isEmpty() && gap >= 0 && gap <= kBurstGapMs;
}

void PosSearchField::keyPressEvent(QKeyEvent* event) {
    const qint64 at = qint64(event->timestamp());
    switch (event->key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
            // A scanner holds Shift for capitals: no break in the burst.
            QLineEdit::keyPressEvent(event);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            const bool burst = m_run.text.size() >= kBurstMinLength && follows(at);
            const QString text = burst ? m_run.text : this->text();
            m_run = {};
            Q_EMIT submitted(text);
            event->accept();
            return;
        }
        default:
            break;
    }
    // A key held down repeats only after a pause, so its repeats never make a burst. A press the
    // window system takes for a repeat within a burst (a scanner's same digit twice within one
    // ms, while the till is busy) is the burst's.
    if (!TypedKey::types(event) || (event->isAutoRepeat() && !follows(at))) {
        m_run = {};
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString before = this->text();
    m_typing = true;
    QLineEdit::keyPressEvent(event);
    m_typing = false;
    if (this->text() == before) return;  // nothing went in
    if (follows(at))
        m_run.text += event->text();
    else
        m_run.text = event->text();
    m_run.lastAt = at;
}
