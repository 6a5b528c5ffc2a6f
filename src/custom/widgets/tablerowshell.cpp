#include "custom/widgets/tablerowshell.h"

#include "custom/widgets/column_share.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/sized_box.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr int kSide = 12;  // space at the sides of a cell
// A table whose columns are lined up and short of room narrows the space at the sides of its
// cells down to this before it cuts what they show.
constexpr int kLeastSide = 4;
constexpr int kLeadingWidth = 52;
constexpr int kLeadingAfter = 6;  // space between the leading cell and the main cell's own space
constexpr int kTrailingWidth = 56;
constexpr int kVertical = 12;
}  // namespace

Tablerowshell::Tablerowshell(const Cells& cells, QWidget* parent)
    : QWidget(parent),
      m_leading(cells.leading),
      m_main(cells.main),
      m_trailing(cells.trailing),
      m_background(cells.background.value_or(QColor(Qt::white))) {
    for (int i = 0; i < kCellCount; ++i) m_cellWidgets[size_t(i)] = cells.cells[size_t(i)];
    setObjectName(QStringLiteral("tablerowshell"));
    setFont(KitFont::inter(12, QFont::Medium));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(0x475467));
    palette.setColor(QPalette::Text, QColor::fromRgb(0x475467));
    setPalette(palette);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    int present = 0;
    for (QWidget* cell : cells.cells)
        if (!isEmptyCell(cell)) ++present;
    m_leadingFlex = present > 4 ? 70 : 50;

    auto adopt = [this](QWidget* cell) {
        if (!cell) return;
        cell->setParent(this);
        // A cell without a style of its own is given the row's text style rather than left to
        // inherit it: Qt does not pass a parent's font and colours on to a widget that a style
        // sheet reaches (a page's "background: white;" reaches every row below it), so an
        // inherited style would depend on which style sheets were polished, and when.
        if (!cell->testAttribute(Qt::WA_SetFont)) cell->setFont(font());
        if (!cell->testAttribute(Qt::WA_SetPalette)) cell->setPalette(this->palette());
        cell->setVisible(!isEmptyCell(cell));
    };
    adopt(cells.leading);
    adopt(cells.main);
    for (QWidget* cell : cells.cells) adopt(cell);
    adopt(cells.trailing);
    relayout();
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

Tablerowshell::ColumnFloors Tablerowshell::wholeColumns() const {
    ColumnFloors floors{};
    if (!isEmptyCell(m_main)) floors[0] = ColumnShare::cellFloor(m_main);
    for (int i = 0; i < kCellCount; ++i) {
        const QWidget* cell = m_cellWidgets[size_t(i)];
        if (!isEmptyCell(cell)) floors[size_t(i) + 1] = ColumnShare::cellFloor(cell);
    }
    return floors;
}

Tablerowshell::ColumnFloors Tablerowshell::widest(const ColumnFloors& a, const ColumnFloors& b) {
    ColumnFloors floors;
    for (size_t i = 0; i < floors.size(); ++i) floors[i] = std::max(a[i], b[i]);
    return floors;
}

void Tablerowshell::setColumnFloors(const ColumnFloors& floors, const ColumnFloors& least) {
    if (m_linedUp && floors == m_floors && least == m_least) return;
    m_linedUp = true;
    m_floors = floors;
    m_least = least;
    m_columnsWidth = -1;
    relayout();
}

void Tablerowshell::lineUp(const QList<Tablerowshell*>& rows, const QList<Tablerowshell*>& measured,
                           const ColumnFloors& base) {
    ColumnFloors least = rows.isEmpty() ? ColumnFloors{} : rows.first()->m_least;
    for (const Tablerowshell* row : measured) least = widest(least, row->wholeColumns());
    const ColumnFloors floors = widest(least, base);
    for (Tablerowshell* row : rows) row->setColumnFloors(floors, least);
}

QRect Tablerowshell::cellColumn(int index) const {
    if (index < 0 || index >= kCellCount) return {};
    const std::optional<Column> c = columnsFor(width()).cells[size_t(index)];
    if (!c) return {};
    return QRect(c->left, 0, c->right - c->left, height());
}

QRect Tablerowshell::leadingBlock() const {
    const Column c = columnsFor(width()).leading;
    return QRect(c.left, 0, c.right - c.left, height());
}

QRect Tablerowshell::trailingBlock() const {
    const Column c = columnsFor(width()).trailing;
    return QRect(c.left, 0, c.right - c.left, height());
}

int Tablerowshell::contentHeight() const {
    int tallest = 0;
    auto consider = [&tallest](const QWidget* cell) {
        if (isEmptyCell(cell)) return;
        const int h = cell->hasHeightForWidth() ? cell->heightForWidth(cell->width())
                                                : cell->sizeHint().height();
        tallest = std::max(tallest, std::clamp(h, cell->minimumHeight(), cell->maximumHeight()));
    };
    consider(m_leading);
    consider(m_main);
    for (const QPointer<QWidget>& cell : m_cellWidgets) consider(cell);
    consider(m_trailing);
    return tallest;
}

QSize Tablerowshell::sizeHint() const {
    return QSize(960, contentHeight() + 2 * kVertical);
}

QSize Tablerowshell::minimumSizeHint() const {
    return QSize(kSide + kLeadingWidth + kLeadingAfter + kTrailingWidth + kSide,
                 contentHeight() + 2 * kVertical);
}

void Tablerowshell::resizeEvent(QResizeEvent*) {
    relayout();
}

bool Tablerowshell::event(QEvent* event) {
    // A cell whose size hint changed (a new text, say) asks its parent to lay out again. The row's
    // width hints never depend on its cells, so while the row keeps its height (one-line cells
    // given new texts) only its own cells are placed again: the table around it stays as laid out.
    if (event->type() == QEvent::LayoutRequest) {
        if (isHidden() || height() <= 0 || sizeHint().height() != height()) updateGeometry();
        relayout();
    }
    return QWidget::event(event);
}

void Tablerowshell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), m_background);
}

void Tablerowshell::place(QWidget* cell, int left, int right, bool alignRight) {
    if (isEmptyCell(cell)) return;
    const int room = std::max(0, right - left);
    const QSizePolicy policy = cell->sizePolicy();
    // Left-aligned cells that can grow take the whole room; the right-aligned trailing cell and
    // cells of a fixed size keep their size hint.
    const bool grows = (policy.horizontalPolicy() & QSizePolicy::GrowFlag) ||
                       policy.horizontalPolicy() == QSizePolicy::Ignored;
    int w = grows && !alignRight ? room : std::min(room, cell->sizeHint().width());
    w = std::min({w, cell->maximumWidth(), room});
    w = std::max(w, std::min(cell->minimumWidth(), room));
    const int area = std::max(0, height() - 2 * kVertical);
    int h = cell->hasHeightForWidth() ? cell->heightForWidth(w) : cell->sizeHint().height();
    h = std::clamp(h, cell->minimumHeight(), cell->maximumHeight());
    h = std::min(h, area);
    const int x = alignRight ? right - w : left;
    cell->setGeometry(x, kVertical + (area - h) / 2, w, h);
}

Tablerowshell::Columns Tablerowshell::columnsFor(int width) const {
    if (width == m_columnsWidth) return m_columns;
    Columns columns;
    columns.trailing = {std::max(0, width - kSide - kTrailingWidth - kSide), width};

    // The columns present: the leading block, then the cells that are not empty. Lined up, each
    // takes its cells' width with the whole side space when there is room (its floor), and
    // keeps them with the least side space (its least width) before it cuts them.
    auto column = [this](int flex, size_t at, int fixed) -> ColumnShare::Column {
        if (!m_linedUp) return {flex, 0, 0};
        return {flex, double(fixed + m_floors[at] + 2 * kSide),
                double(fixed + m_least[at] + 2 * kLeastSide)};
    };
    QList<ColumnShare::Column> present{
        column(m_leadingFlex, 0, kSide + kLeadingWidth + kLeadingAfter)};
    for (int i = 0; i < kCellCount; ++i)
        if (!isEmptyCell(m_cellWidgets[size_t(i)]))
            present.append(column(kCellFlex[size_t(i)], size_t(i) + 1, 0));
    const QList<double> widths = ColumnShare::widths(columns.trailing.left, present);

    // Edges are rounded from the running sum, so the columns always add up exactly.
    double soFar = 0;
    auto next = [&](double w) {
        const int left = int(std::lround(soFar));
        soFar += w;
        return Column{left, int(std::lround(soFar))};
    };
    qsizetype at = 0;
    columns.leading = next(widths[at++]);
    for (int i = 0; i < kCellCount; ++i)
        if (!isEmptyCell(m_cellWidgets[size_t(i)])) columns.cells[size_t(i)] = next(widths[at++]);
    m_columnsWidth = width;
    m_columns = columns;
    return columns;
}

int Tablerowshell::sideSpace(int columnWidth, size_t at) const {
    // The space left beside what the column's cells need, split between its two sides.
    if (!m_linedUp) return kSide;
    return std::clamp((columnWidth - m_least[at]) / 2, kLeastSide, kSide);
}

void Tablerowshell::relayout() {
    const Columns columns = columnsFor(width());
    const int leadingLeft = columns.leading.left + kSide;
    place(m_leading, leadingLeft, leadingLeft + kLeadingWidth, false);
    const int mainSide =
        sideSpace(columns.leading.right - leadingLeft - kLeadingWidth - kLeadingAfter, 0);
    const int mainLeft = leadingLeft + kLeadingWidth + kLeadingAfter + mainSide;
    place(m_main, mainLeft, columns.leading.right - mainSide, false);
    for (int i = 0; i < kCellCount; ++i)
        if (const std::optional<Column>& c = columns.cells[size_t(i)]) {
            const int side = sideSpace(c->right - c->left, size_t(i) + 1);
            place(m_cellWidgets[size_t(i)], c->left + side, c->right - side, false);
        }
    place(m_trailing, columns.trailing.left + kSide, columns.trailing.right - kSide, true);
}
