#include "custom/widgets/weighted_row.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/table_columns.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

WeightedRow::WeightedRow(TableColumns* columns, int vertical, QWidget* parent)
    : QWidget(parent), m_columns(columns), m_vertical(vertical) {
    m_cells.resize(columns->count());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(columns, &TableColumns::changed, this, &WeightedRow::columnsChanged);
}

void WeightedRow::setCell(int column, QWidget* cell) {
    if (column < 0 || column >= m_cells.size()) return;
    m_cells[column] = cell;
    if (cell) {
        // A cell hidden on purpose stays so; any other shows with the line.
        const bool hidden = cell->testAttribute(Qt::WA_WState_ExplicitShowHide) && cell->isHidden();
        cell->setParent(this);
        cell->setVisible(!hidden);
    }
    updateGeometry();
    placeCells();
}

void WeightedRow::setCell(QStringView column, QWidget* cell) {
    setCell(m_columns->at(column), cell);
}

QWidget* WeightedRow::cell(int column) const {
    return column >= 0 && column < m_cells.size() ? m_cells.at(column).data() : nullptr;
}

QWidget* WeightedRow::cell(QStringView column) const {
    return cell(m_columns->at(column));
}

QRect WeightedRow::columnRect(int column) const {
    if (column < 0 || column >= m_columns->count()) return {};
    const TableColumns::Span span = m_columns->spans(width()).at(column);
    return QRect(span.left, 0, span.width(), height());
}

QRect WeightedRow::columnRect(QStringView column) const {
    return columnRect(m_columns->at(column));
}

void WeightedRow::setTitles(int first, const QStringList& titles, const QFont& font,
                            const QColor& color) {
    for (qsizetype i = 0; i < titles.size(); ++i) {
        const int column = first + int(i);
        auto* title = new ElidedLabel(titles.at(i));
        title->setObjectName(QStringLiteral("headCell"));
        title->setFont(font);
        title->setColor(color);
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (column < m_columns->count() && m_columns->column(column).alignRight)
            title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setCell(column, title);
    }
}

void WeightedRow::setBackground(const QColor& color) {
    m_background = color;
    // A line that covers itself whole spares what lies under it from being painted again.
    setAttribute(Qt::WA_OpaquePaintEvent, color.alpha() == 255);
    update();
}

int WeightedRow::heightOf(const QWidget* cell) {
    if (!cell || cell->isHidden()) return 0;
    const int h =
        cell->hasHeightForWidth() ? cell->heightForWidth(cell->width()) : cell->sizeHint().height();
    return std::clamp(h, cell->minimumHeight(), cell->maximumHeight());
}

int WeightedRow::contentHeight() const {
    int tallest = 0;
    for (const QPointer<QWidget>& cell : m_cells) tallest = std::max(tallest, heightOf(cell));
    return tallest;
}

QSize WeightedRow::sizeHint() const {
    const TableColumns::Options& options = m_columns->options();
    int width = options.left + options.right;
    for (qsizetype i = 0; i < m_columns->count(); ++i)
        if (m_columns->column(i).kind == TableColumns::Kind::Fixed)
            width += m_columns->column(i).width + options.inset.before + options.inset.after;
    return QSize(width, contentHeight() + 2 * m_vertical);
}

QSize WeightedRow::minimumSizeHint() const {
    return sizeHint();
}

void WeightedRow::resizeEvent(QResizeEvent*) {
    placeCells();
}

void WeightedRow::showEvent(QShowEvent*) {
    // A cell given a new text, or shown or hidden, while the line was hidden told nobody: Qt asks
    // only a visible parent to lay out again. So the line takes the height its cells now need
    // and places them again each time it shows.
    if (sizeHint().height() != height()) updateGeometry();
    placeCells();
}

bool WeightedRow::event(QEvent* event) {
    // A cell whose size hint changed (a new text, say) asks its parent to lay out again. The
    // line's edges never depend on its own cells, so while it keeps its height (one-line cells
    // given new texts) only its own cells are placed again: the table around it stays as laid
    // out.
    if (event->type() == QEvent::LayoutRequest) {
        if (isHidden() || height() <= 0 || sizeHint().height() != height()) updateGeometry();
        placeCells();
    }
    return QWidget::event(event);
}

void WeightedRow::paintEvent(QPaintEvent*) {
    if (!m_background) return;
    QPainter p(this);
    p.fillRect(rect(), *m_background);
}

void WeightedRow::columnsChanged() {
    // A hidden line places its cells when it shows.
    if (isVisible()) placeCells();
}

void WeightedRow::place(QWidget* cell, int left, int right, bool alignRight) {
    if (!cell || cell->isHidden()) return;
    const int room = std::max(0, right - left);
    const QSizePolicy::Policy policy = cell->sizePolicy().horizontalPolicy();
    // Left-aligned cells that can grow take the whole room; cells set to the right and cells of
    // a fixed size keep their size hint.
    const bool grows = (policy & QSizePolicy::GrowFlag) || policy == QSizePolicy::Ignored;
    int w = grows && !alignRight ? room : std::min(room, cell->sizeHint().width());
    w = std::min({w, cell->maximumWidth(), room});
    w = std::max(w, std::min(cell->minimumWidth(), room));
    const int area = std::max(0, height() - 2 * m_vertical);
    int h = cell->hasHeightForWidth() ? cell->heightForWidth(w) : cell->sizeHint().height();
    h = std::clamp(h, cell->minimumHeight(), cell->maximumHeight());
    h = std::min(h, area);
    const int x = alignRight ? right - w : left;
    cell->setGeometry(x, m_vertical + (area - h) / 2, w, h);
}

void WeightedRow::placeCells() {
    const QList<TableColumns::Span>& spans = m_columns->spans(width());
    // Where a column's cell room starts and ends.
    auto room = [&](qsizetype i) {
        const TableColumns::Span span = spans.at(i);
        int before = 0;
        int after = 0;
        m_columns->insetIn(i, span.width(), &before, &after);
        return std::pair{span.left + m_columns->leadIn(i, span.width()) + before,
                         span.right - after};
    };
    for (qsizetype i = 0; i < m_cells.size(); ++i) {
        QWidget* cell = m_cells.at(i);
        if (!cell) continue;
        auto [left, right] = room(i);
        // On into a neighbouring column, up to the gap from its cell (set to the far side).
        const int gap = m_columns->options().wholeGap;
        if (const int way = m_columns->runsOn(i); way != 0) {
            auto [otherLeft, otherRight] = room(i + way);
            const int otherRoom = std::max(0, otherRight - otherLeft);
            const QWidget* other = m_cells.at(i + way);
            const int shown =
                other && !other->isHidden() ? std::min(otherRoom, other->sizeHint().width()) : 0;
            if (way > 0)
                right = std::max(right, otherRight - shown - gap);
            else
                left = std::min(left, otherLeft + shown + gap);
        }
        place(cell, left, right, m_columns->column(i).alignRight);
    }
}
