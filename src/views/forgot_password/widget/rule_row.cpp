/*
 * Shows one rule as an icon label beside a wrapping text label, both restyled by setMet, which
 * also publishes the state as the dynamic property "met".
 */
#include "views/forgot_password/widget/rule_row.h"

#include "custom/widgets/material_glyph.h"
#include "views/login/widget/auth_page_kit.h"

#include <QHBoxLayout>
#include <QLabel>

RuleRow::RuleRow(const QString& text, const QColor& accent, QWidget* parent)
    : QWidget(parent), m_accent(accent), m_icon(new QLabel(this)), m_text(new QLabel(text, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(8);
    m_icon->setFont(MaterialGlyph::font(18));
    m_icon->setFixedSize(18, 18);
    m_icon->setAlignment(Qt::AlignCenter);
    m_text->setFont(AuthKit::plex(13));
    m_text->setWordWrap(true);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addWidget(m_text, 1);
    // The field m_met starts as true, so this call gets past the early return in setMet and paints
    // the unmet look. Were it to start as false, the row would stay without icon or colours until
    // first met.
    setMet(false);
}

QString RuleRow::text() const {
    return m_text->text();
}

void RuleRow::setMet(bool met) {
    // A repeated state costs nothing: icon, property and style sheets are left as they are.
    if (met == m_met) return;
    m_met = met;
    setProperty("met", met);
    m_icon->setText(
        MaterialGlyph::text(met ? MaterialGlyph::checkCircle : MaterialGlyph::radioUnchecked));
    const QColor iconColor = met ? m_accent : QColor::fromRgba(0xFFE0E0E0);
    const QColor textColor = met ? QColor::fromRgba(0xFF616161) : QColor::fromRgba(0xFFBDBDBD);
    m_icon->setStyleSheet(QStringLiteral("color: %1;").arg(iconColor.name()));
    m_text->setStyleSheet(QStringLiteral("color: %1;").arg(textColor.name()));
}
