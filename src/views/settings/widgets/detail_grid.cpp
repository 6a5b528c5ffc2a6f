/*
 * Lays out a fixed set of labels as a grid of cells and lets callers write and read the values by
 * label. The constructor makes each cell with an empty value and records it twice: in m_values,
 * which setValue() and value() search, and in m_rows, which keeps the arrangement.
 */
#include "views/settings/widgets/detail_grid.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/tool_tip_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

DetailGrid::DetailGrid(const QString& heading, const QStringList& labels, int columns, int gap,
                       const QFont& valueFont, QWidget* parent)
    : SettingsCard(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(gap, gap, gap, gap);
    column->setSpacing(gap);
    auto* title = new QLabel(heading, this);
    title->setFont(KitFont::plexSans(16, QFont::DemiBold));
    title->setStyleSheet(QStringLiteral("color: #101828; background: transparent; border: none;"));
    column->addWidget(title);
    auto* grid = new QGridLayout();
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(gap);
    grid->setVerticalSpacing(gap);
    column->addLayout(grid);
    for (int i = 0; i < labels.size(); ++i) {
        auto* cell = new QWidget(this);
        auto* cellColumn = new QVBoxLayout(cell);
        cellColumn->setContentsMargins(0, 0, 0, 0);
        cellColumn->setSpacing(4);
        auto* label = new QLabel(labels.at(i), cell);
        label->setFont(KitFont::plexSans(12.5));
        label->setStyleSheet(
            QStringLiteral("color: #667085; background: transparent; border: none;"));
        cellColumn->addWidget(label);
        auto* value = new ElidedLabel(QString(), cell);
        value->setFont(valueFont);
        value->setColor(QColor::fromRgb(0x101828));
        cellColumn->addWidget(value);
        // Cells fill from left to right, then down: with 3 columns, index 4 lands in row 1, column
        // 1. The divisor means that `columns` must be at least 1.
        grid->addWidget(cell, i / columns, i % columns);
        m_values.append({labels.at(i), value});
        // Column 0 opens a new row, so last() below has a list to add to. Five labels in 3 columns
        // give rows of 3 and 2.
        if (i % columns == 0) m_rows.append(QStringList());
        m_rows.last().append(labels.at(i));
    }
    for (int c = 0; c < columns; ++c) grid->setColumnStretch(c, 1);
}

// The search does not stop at a match, so a label used twice has both cells set; an unknown label
// changes nothing.
void DetailGrid::setValue(const QString& label, const QString& text) {
    for (const auto& [l, value] : std::as_const(m_values)) {
        if (l != label) continue;
        value->setText(text);
        value->setToolTip(ToolTipText::plain(text));
    }
}

// Gives the first match, or an empty string when no cell has the label.
QString DetailGrid::value(const QString& label) const {
    for (const auto& [l, value] : m_values)
        if (l == label) return value->text();
    return {};
}
