/*
 * Builds the buttons and the scroll area shared by the settings pages, and measures the room a
 * card has inside such an area. roomForCard reads the layout margins of the area's widget without
 * a check, so it needs an area set up as scrollColumn does it, with a widget that has a layout.
 */
#include "views/settings/widgets/page_kit.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace PageKit {

QPushButton* outlinedButton(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(KitFont::plexSans(14, QFont::Medium));
    b->setFixedHeight(38);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #344054; border: 1px solid #D0D5DD;"
        " border-radius: 8px; padding: 0px 14px; }"
        "QPushButton:hover { background: #F9FAFB; }"
        "QPushButton:disabled { color: #98A2B3; }"));
    return b;
}

QPushButton* editButton(QWidget* parent) {
    QPushButton* edit = outlinedButton(QStringLiteral("Edit"), parent);
    edit->setIcon(KitIcons::material(KitIcons::Glyph::edit, QColor::fromRgb(0x344054), 16));
    return edit;
}

ScrollColumn scrollColumn(QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget();
    area->setWidget(content);
    // setWidget turns on the content's own fill, so this has to come after it.
    content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(content);
    return {area, column};
}

int roomForCard(QScrollArea* area, int shadow) {
    const QMargins margins = area->widget()->layout()->contentsMargins();
    // A viewport 600 wide, margins of 24 and a shadow of 8 leave 600 - 48 - 16 = 536; the result
    // never goes below 0.
    return std::max(0, area->viewport()->width() - margins.left() - margins.right() - 2 * shadow);
}

}  // namespace PageKit
