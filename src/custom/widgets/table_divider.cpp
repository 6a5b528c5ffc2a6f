/*
 * Fills itself with the palette's Window colour, so the colour must be set there; width stretches
 * while height stays 1.
 */
#include "custom/widgets/table_divider.h"

TableDivider::TableDivider(const QColor& color, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tableDivider"));
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    setPalette(palette);
    setAutoFillBackground(true);
}
