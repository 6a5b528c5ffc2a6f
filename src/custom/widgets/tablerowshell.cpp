#include "custom/widgets/tablerowshell.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/sized_box.h"

#include <algorithm>

namespace {
constexpr int kSide = 12;  // space at the sides of a cell
// A table short of room narrows the space at the sides of its cells down to this before it cuts
// what they show.
constexpr int kLeastSide = 4;
constexpr int kLeadingAfter = 6;  // space between the leading cell and the main cell's own space
constexpr int kTrailingWidth = 56;
constexpr int kVertical = 12;
}  // namespace

TableColumns* Tablerowshell::columnsFor(const Shape& shape, QObject* parent) {
    QList<TableColumns::Column> columns;
    TableColumns::Column main;
    main.name = shape.main.name;
    main.kind = shape.main.kind;
    main.flex = shape.cells.size() > 4 ? 70 : 50;
    main.lead = kSide + kLeadingWidth + kLeadingAfter;
    // The leading block narrows to its cell where the room it leaves shows a cut text more.
    main.leastLead = kSide + std::clamp(shape.leading, 0, kLeadingWidth) + kLeadingAfter;
    main.textExtra = shape.main.textExtra;
    columns.append(main);
    int last = 0;
    for (const Cell& cell : shape.cells) {
        // The cells come by their numbers, each once: anything else is a fault of the table.
        if (cell.number <= last || cell.number > kCellCount)
            qFatal("Tablerowshell: cell %d of column \"%s\" is out of order", cell.number,
                   qPrintable(cell.column.name));
        last = cell.number;
        TableColumns::Column column;
        column.name = cell.column.name;
        column.kind = cell.column.kind;
        column.flex = kCellFlex[size_t(cell.number - 1)];
        column.textExtra = cell.column.textExtra;
        column.slot = cell.number - 1;
        columns.append(column);
    }
    TableColumns::Column trailing;
    trailing.name = shape.trailing;
    trailing.kind = TableColumns::Kind::Fixed;
    trailing.width = kTrailingWidth;
    trailing.alignRight = true;
    columns.append(trailing);
    TableColumns::Options options;
    options.inset = {kSide, kSide, kLeastSide, kLeastSide};
    options.wholeGap = kSide;
    return new TableColumns(columns, options, parent);
}

Tablerowshell::Shape Tablerowshell::shapeOf(const Cells& cells) {
    Shape shape;
    shape.main.name = QStringLiteral("main");
    for (int i = 0; i < kCellCount; ++i)
        if (!isEmptyCell(cells.cells[size_t(i)]))
            shape.cells.append({i + 1, Column{QStringLiteral("cell%1").arg(i + 1)}});
    return shape;
}

Tablerowshell::Tablerowshell(TableColumns* columns, const NamedCells& cells, QWidget* parent)
    : WeightedRow(columns, kVertical, parent) {
    setStyle(cells.background);
    findSlots();
    setLeading(cells.leading);
    for (const auto& [name, cell] : cells.cells)
        if (cell) setCell(name, styled(cell));
}

Tablerowshell::Tablerowshell(const Cells& cells, QWidget* parent)
    : WeightedRow(columnsFor(shapeOf(cells)), kVertical, parent) {
    columns()->setParent(this);
    setStyle(cells.background);
    findSlots();
    setLeading(cells.leading);
    // An empty cell stays the row's (and hidden), so that it goes with the row.
    auto put = [this](QWidget* cell, const QString& column) {
        if (!cell) return;
        if (isEmptyCell(cell)) {
            cell->setParent(this);
            cell->hide();
            return;
        }
        setCell(column, styled(cell));
    };
    put(cells.main, QStringLiteral("main"));
    for (int i = 0; i < kCellCount; ++i)
        put(cells.cells[size_t(i)], QStringLiteral("cell%1").arg(i + 1));
    put(cells.trailing, QStringLiteral("action"));
}

void Tablerowshell::setStyle(const std::optional<QColor>& background) {
    setObjectName(QStringLiteral("tablerowshell"));
    setFont(KitFont::inter(12, QFont::Medium));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(0x475467));
    palette.setColor(QPalette::Text, QColor::fromRgb(0x475467));
    setPalette(palette);
    setBackground(background.value_or(QColor(Qt::white)));
}

QWidget* Tablerowshell::styled(QWidget* cell) const {
    // A cell without a style of its own is given the row's text style rather than left to
    // inherit it: Qt does not pass a parent's font and colours on to a widget that a style sheet
    // reaches (a page's "background: white;" reaches every row below it), so an inherited style
    // would depend on which style sheets were polished, and when.
    if (!cell->testAttribute(Qt::WA_SetFont)) cell->setFont(font());
    if (!cell->testAttribute(Qt::WA_SetPalette)) cell->setPalette(palette());
    return cell;
}

void Tablerowshell::setLeading(QWidget* leading) {
    if (!leading) return;
    m_leading = styled(leading);
    leading->setParent(this);
    leading->setVisible(!isEmptyCell(leading));
}

void Tablerowshell::findSlots() {
    m_slotColumn.fill(-1);
    for (int i = 0; i < columns()->count(); ++i) {
        const int slot = columns()->column(i).slot;
        if (slot >= 0 && slot < kCellCount) m_slotColumn[size_t(slot)] = i;
    }
}

ElidedLabel* Tablerowshell::text(const QString& text) {
    auto* label = new ElidedLabel(text);
    label->setObjectName(QStringLiteral("cellText"));
    return label;
}

bool Tablerowshell::isEmptyCell(const QWidget* cell) {
    if (!cell) return true;
    const auto* box = qobject_cast<const SizedBox*>(cell);
    return box && box->isZeroSize();
}

int Tablerowshell::leadingFlex() const {
    return columns()->column(0).flex;
}

QRect Tablerowshell::cellColumn(int index) const {
    if (index < 0 || index >= kCellCount) return {};
    const int column = m_slotColumn[size_t(index)];
    return column < 0 ? QRect() : columnRect(column);
}

QRect Tablerowshell::leadingBlock() const {
    return columnRect(0);
}

QRect Tablerowshell::trailingBlock() const {
    return columnRect(int(columns()->count()) - 1);
}

int Tablerowshell::contentHeight() const {
    return std::max(WeightedRow::contentHeight(), heightOf(m_leading));
}

QSize Tablerowshell::sizeHint() const {
    return QSize(960, contentHeight() + 2 * kVertical);
}

QSize Tablerowshell::minimumSizeHint() const {
    return QSize(kSide + kLeadingWidth + kLeadingAfter + kTrailingWidth + kSide,
                 contentHeight() + 2 * kVertical);
}

void Tablerowshell::placeCells() {
    WeightedRow::placeCells();
    // In the block before the main cell, as wide as the block's lead is now.
    const QRect block = columnRect(0);
    const int left = block.left() + kSide;
    const int right = block.left() + columns()->leadIn(0, block.width()) - kLeadingAfter;
    place(m_leading, left, std::max(left, right), false);
}
