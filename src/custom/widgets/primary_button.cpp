/*
 * Combines three things that decide whether a press counts: the action, the loading flag and the
 * disabled flag. Their setters end in refreshState, which carries the result over to the widget's
 * enabled state and cursor. One timer turns the spinner while loading, and a short animation
 * cross-fades between the plain and loading contents. Both only change state and ask for a
 * repaint; paintEvent does the drawing.
 */
#include "custom/widgets/primary_button.h"

#include "custom/widgets/kit_font.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>

PrimaryButton::PrimaryButton(const QString& label, QWidget* parent)
    : QAbstractButton(parent), m_spin(new QTimer(this)), m_fade(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("primaryButton"));
    setText(label);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(42);
    setFont(KitFont::plexSans(14, QFont::Medium));

    m_spin->setInterval(16);
    connect(m_spin, &QTimer::timeout, this, [this] {
        // 8 degrees every 16 ms makes a full turn in 45 ticks, or 720 ms.
        m_angle = (m_angle + 8) % 360;
        update();
    });
    m_fade->setDuration(160);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this] { update(); });

    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!isPressable()) return;
        // A copy: the action may give the button another action while it runs.
        const std::function<void()> action = m_action;
        action();
    });
    // No action is set yet, so the button starts out disabled.
    refreshState();
}

void PrimaryButton::setLabel(const QString& label) {
    if (text() == label) return;
    setText(label);
    update();
}

void PrimaryButton::setOnPressed(std::function<void()> action) {
    m_action = std::move(action);
    refreshState();
}

void PrimaryButton::setLoading(bool loading) {
    if (m_loading == loading) return;
    // Must be taken before m_loading changes, as the fade draws this old state going out.
    m_fadingFrom = m_loading;
    m_loading = loading;
    // Stopping first makes a change in mid-fade start again from 0. Once loading ends the
    // spinner's timer stops too, so the outgoing arc fades at its last angle.
    m_fade->stop();
    m_fade->start();
    if (m_loading)
        m_spin->start();
    else
        m_spin->stop();
    refreshState();
}

void PrimaryButton::setColor(const QColor& color) {
    m_color = color;
    update();
}

void PrimaryButton::setDisabledColor(const QColor& color) {
    m_disabledColor = color;
    update();
}

void PrimaryButton::setButtonDisabled(bool disabled) {
    if (m_disabled == disabled) return;
    m_disabled = disabled;
    refreshState();
}

void PrimaryButton::refreshState() {
    // The button paints itself, so a disabled widget keeps its fill instead of the greyed look.
    setEnabled(isPressable());
    setCursor(isPressable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

QSize PrimaryButton::sizeHint() const {
    const int label = fontMetrics().horizontalAdvance(text());
    // 48 is the room beside the label and 26 the spinner with its gap, as in paintContent: a label
    // 60 wide asks for 108, or 134 while loading.
    return {label + 48 + (m_loading ? 26 : 0), 42};
}

QSize PrimaryButton::minimumSizeHint() const { return {64, 42}; }

// Draws one state's content, centred as a group. At width 200 with a label of 60, loading starts
// at (200 - 60 - 26) / 2 = 57 and puts the label at 83; without the spinner it starts at 70. Save
// and restore keep the opacity from reaching the next call.
void PrimaryButton::paintContent(QPainter& painter, bool loading, qreal opacity) {
    if (opacity <= 0.0) return;
    painter.save();
    painter.setOpacity(opacity);
    const QFontMetrics metrics(font());
    const int labelWidth = metrics.horizontalAdvance(text());
    const int spinner = loading ? 16 + 10 : 0;
    const int left = (width() - labelWidth - spinner) / 2;
    if (loading) {
        QPen pen(Qt::white, 2.0);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The 16 pixel spinner square is inset by 1, half the pen, so the stroke stays within it.
        const QRectF arc(left + 1, (height() - 16) / 2.0 + 1, 14, 14);
        painter.drawArc(arc, -m_angle * 16, 270 * 16);
    }
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(QRect(left + spinner, 0, labelWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    painter.restore();
}

void PrimaryButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    if (m_fade->state() == QAbstractAnimation::Running) {
        const qreal t = m_fade->currentValue().toReal();
        // The two opacities add up to 1 throughout: halfway, the old content is at 0.125 and the
        // new at 0.875.
        paintContent(painter, m_fadingFrom, QEasingCurve(QEasingCurve::InCubic).valueForProgress(1.0 - t));
        paintContent(painter, m_loading, QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t));
    } else {
        paintContent(painter, m_loading, 1.0);
    }
}
