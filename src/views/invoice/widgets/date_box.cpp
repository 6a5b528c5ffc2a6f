/*
 * Shows a date as text in a painted box whose kind settles its height, colours and whether it can
 * be tapped. The constructor lays out the text and ends with setText(), which also picks the text
 * colour; later changes go the same way.
 */
#include "views/invoice/widgets/date_box.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/tool_tip_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

DateBox::DateBox(Kind kind, const QString& text, QWidget* parent) : TapArea(parent), m_kind(kind) {
    setObjectName(kind == Kind::Pick ? u"datePickField"_s : kind == Kind::ReadOnly ? u"readOnlyDate"_s : u"fixedDate"_s);
    setFixedHeight(kind == Kind::Fixed ? 42 : 44);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    m_text = new ElidedLabel;
    m_text->setObjectName(u"dateText"_s);
    m_text->setFont(KitFont::plexSans(14.7));
    row->addWidget(m_text, 1);
    if (kind == Kind::Pick) {
        setCursor(Qt::PointingHandCursor);
        // Only the Pick kind takes focus, so that the tap keys can reach it.
        setFocusPolicy(Qt::StrongFocus);
        auto* icon = new QLabel;
        icon->setPixmap(KitIcons::material(0xE935, QColor::fromRgb(0x667085), 18).pixmap(18, 18));  // calendar_today
        row->addWidget(icon);
    }
    setText(text);
}

QString DateBox::text() const { return m_text->text(); }

// The text itself is the test; no separate flag has to be kept in step.
bool DateBox::isPlaceholder() const { return m_text->text() == u"MM/DD/YYYY"_s; }

void DateBox::setText(const QString& text) {
    m_text->setText(text);
    m_text->setToolTip(ToolTipText::plain(text));
    // Fixed wins over the placeholder test, so its grey is the same with or without a date.
    const bool grey = m_kind == Kind::Fixed || isPlaceholder();
    m_text->setColor(grey ? QColor::fromRgb(m_kind == Kind::Fixed ? 0x667085 : 0x98A2B3) : QColor::fromRgb(0x101828));
}

void DateBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(0xE2E2E2), 1));
    p.setBrush(m_kind == Kind::Pick ? QColor(Qt::white) : m_kind == Kind::Fixed ? QColor::fromRgb(0xF5F5F5)
                                                                                 : QColor::fromRgb(0xF9FAFB));
    // The half-pixel inset centres the 1-wide pen on whole pixels: a 44-high box is outlined from
    // 0.5 to 43.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}


