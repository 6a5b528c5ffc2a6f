/*
 * Makes the pieces that list pages put together: a background fill, an "Add" button and a title
 * row to hold such a button.
 */
#include "custom/widgets/common_pieces.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace CommonPieces {

void paintBackground(QWidget* widget, const QColor& color) {
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

QPushButton* addButton(const QString& text, const QString& objectName, int sidePadding,
                       QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFont::inter(14, QFont::DemiBold));
    button->setFixedHeight(40);
    button->setIcon(KitIcons::painted(KitIcons::Shape::Plus, Qt::white, 18));
    // The three values go in with one arg() call, so each lands on its own number. Darker by 115
    // divides the colour's brightness by 1.15 while the button is held down.
    button->setStyleSheet(
        u"QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
        "padding: 0 %2px; } QPushButton:pressed { background: %3; }"_s.arg(
            AppColor::primaryColor.name(), QString::number(sidePadding),
            AppColor::primaryColor.darker(115).name()));
    return button;
}

QHBoxLayout* titleRow(const QString& title, const QString& objectName, QWidget* action) {
    // The row and its label start without a parent: the caller has to put the row into a widget's
    // layout, which then takes over the label and `action` too.
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(title);
    label->setObjectName(objectName);
    label->setFont(KitFont::inter(24, QFont::DemiBold));
    label->setStyleSheet(u"color: #101828;"_s);
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(action);
    return row;
}

}  // namespace CommonPieces
