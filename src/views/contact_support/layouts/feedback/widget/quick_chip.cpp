/*
 * Styles a push button as a pill and keeps its label apart from the button text.
 */
#include "views/contact_support/layouts/feedback/widget/quick_chip.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "utils/menu_text.h"

// label() gives the text as passed in; text() may differ after MenuText::literal().
QuickChip::QuickChip(const QString& label, QWidget* parent)
    : QPushButton(MenuText::literal(label), parent), m_label(label) {
    setObjectName(QStringLiteral("quickChip"));
    setCursor(Qt::PointingHandCursor);
    setFont(KitFont::inter(13, QFont::Medium));
    // Twice the 16 pixel corner radius below, which makes the ends half circles; change both
    // together.
    setFixedHeight(32);
    setStyleSheet(
        QStringLiteral("QPushButton { color: %1; background: #F0F4FF; border: 1px solid #C7D4FA;"
                       " border-radius: 16px; padding: 0 14px; }"
                       "QPushButton:hover { background: #E1E8FD; }"
                       "QPushButton:pressed { background: #D2DCFB; }")
            .arg(AppColor::primaryColor.name()));
}
