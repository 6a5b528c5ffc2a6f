#include "views/pos/widget/pos_search_field.h"

#include "platform/widgets/typed_key.h"

#include <QKeyEvent>

PosSearchField::PosSearchField(QWidget* parent) : QLineEdit(parent) {
    // Text set or cleared from code, pasted or composed is no part of a burst.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_typing) m_run.clear();
    });
}

void PosSearchField::keyPressEvent(QKeyEvent* event) {
    const qint64 at = qint64(event->timestamp());
    if (TypedKey::onlyModifies(event)) {
        // A scanner holds Shift for capitals: no break in the burst.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        const QString text = m_run.endedBy(at) ? m_run.text() : this->text();
        m_run.clear();
        Q_EMIT submitted(text);
        event->accept();
        return;
    }
    // A key held down repeats only after a pause, so its repeats never make a burst. A press the
    // window system takes for a repeat within a burst (a scanner's same digit twice within one
    // ms, while the till is busy) is the burst's.
    if (!TypedKey::types(event) || (event->isAutoRepeat() && !m_run.follows(at))) {
        m_run.clear();
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString before = this->text();
    m_typing = true;
    QLineEdit::keyPressEvent(event);
    m_typing = false;
    if (this->text() == before) return;  // nothing went in
    m_run.add(event->text(), at);
}
