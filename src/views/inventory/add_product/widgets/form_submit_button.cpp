/*
 * Paints a button by hand in two looks, chosen by a busy flag that only setBusy changes; while it
 * is set, a timer advances the arc's angle and asks for a repaint.
 */
#include "views/inventory/add_product/widgets/form_submit_button.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

FormSubmitButton::FormSubmitButton(const QString& label, QWidget* parent) : QAbstractButton(parent), m_spin(new QTimer(this)) {
    setText(label);
    setAccessibleName(label);
    setFixedHeight(46);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFont(KitFont::inter(15, QFont::DemiBold));
    m_spin->setInterval(16);
    connect(m_spin, &QTimer::timeout, this, [this] {
        // Eight degrees every 16 ms makes a full turn in 45 steps, about 0.72 seconds; the modulo
        // keeps the angle between 0 and 352.
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void FormSubmitButton::setBusy(bool busy) {
    // A repeated value returns early, so a running timer is not restarted.
    if (m_busy == busy) return;
    m_busy = busy;
    setEnabled(!busy);
    if (busy)
        m_spin->start();
    else
        m_spin->stop();
    update();
}

QSize FormSubmitButton::sizeHint() const { return QSize(200, 46); }

void FormSubmitButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(path, m_busy ? QColor::fromRgba(0xFFBFD2FF) : AppColor::primaryColor);
    if (m_busy) {
        const QRectF ring(width() / 2.0 - 9, height() / 2.0 - 9, 18, 18);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree, counter-clockwise when positive, so the
        // negated start turns the 270 degree arc clockwise.
        p.drawArc(ring, -m_angle * 16, 270 * 16);
        return;
    }
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}
