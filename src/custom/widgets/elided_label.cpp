#include "custom/widgets/elided_label.h"
#include "platform/widgets/tool_tip_text.h"

#include <QHelpEvent>
#include <QToolTip>

#include <QEvent>
#include <QPainter>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    m_advance = -1;
    updateGeometry();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void ElidedLabel::setColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

qreal ElidedLabel::advance() const {
    if (m_advance < 0) {
        QString oneLine = m_text;
        oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
        m_advance = QFontMetricsF(font()).horizontalAdvance(oneLine);
    }
    return m_advance;
}

QString ElidedLabel::shownText() const {
    QString oneLine = m_text;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int room = std::max(0, width());
    if (advance() <= room) return oneLine;  // fits whole
    return fontMetrics().elidedText(oneLine, Qt::ElideRight, room);
}

QSize ElidedLabel::sizeHint() const {
    return QSize(qRound(advance()) + 1, fontMetrics().height());
}

QSize ElidedLabel::minimumSizeHint() const {
    return QSize(0, fontMetrics().height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), int(m_alignment), shownText());
}

void ElidedLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_advance = -1;
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != m_text)
            QToolTip::showText(help->globalPos(), ToolTipText::plain(m_text), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
