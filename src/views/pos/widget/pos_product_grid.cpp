#include "views/pos/widget/pos_product_grid.h"

#include "controllers/pos/pos_controller.h"
#include "views/pos/widget/posproductcard.h"

#include <QEvent>
#include <QScrollBar>

#include <cmath>

PosProductGrid::PosProductGrid(PosController* controller, QWidget* parent)
    : QAbstractScrollArea(parent), m_controller(controller) {
    setObjectName(QStringLiteral("posProductGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QAbstractScrollArea { background: transparent; }"));
    viewport()->setStyleSheet(PosProductCard::kStyle);
    verticalScrollBar()->setSingleStep(48);
    if (m_controller) {
        connect(m_controller, &PosController::filteredProductsChanged, this, [this] {
            verticalScrollBar()->setValue(0);  // a new selection starts at its top
            refresh();
        });
        connect(m_controller, &PosController::stockChanged, this, &PosProductGrid::refresh);
    }
    refresh();
}

int PosProductGrid::columnsFor(double rowWidth, bool cartShown) {
    const double reserved = cartShown ? 366.0 : 0.0;
    const int columns = int(std::floor((rowWidth - 48.0 - reserved + 16.0) / 216.0));
    return qBound(1, columns, 10);
}

bool PosProductGrid::cardFitsBesideCart(double rowWidth) {
    return std::floor((rowWidth - 48.0 - 366.0 + 16.0) / 216.0) >= 1.0;
}

void PosProductGrid::setColumns(int columns) {
    columns = qBound(1, columns, 10);
    if (columns == m_columns) return;
    m_columns = columns;
    refresh();
}

int PosProductGrid::rowCount() const {
    const int count = m_controller ? m_controller->filteredCount() : 0;
    return (count + m_columns - 1) / m_columns;
}

QList<PosProductCard*> PosProductGrid::visibleCards() const {
    QList<PosProductCard*> out;
    for (PosProductCard* card : m_cards)
        if (card->isVisibleTo(viewport())) out.append(card);
    return out;
}

void PosProductGrid::refresh() {
    ++m_generation;  // every card shows its product afresh
    const int rows = rowCount();
    const int content = rows > 0 ? rows * kRowHeight + (rows - 1) * kGap : 0;
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(viewport()->height());
    bar->setRange(0, qMax(0, content - viewport()->height()));
    relayout();
}

void PosProductGrid::relayout() {
    const int count = m_controller ? m_controller->filteredCount() : 0;
    const int width = viewport()->width();
    const int height = viewport()->height();
    const int top = verticalScrollBar()->value();
    const int pitch = kRowHeight + kGap;
    const int cardWidth = qMax(1, (width - (m_columns - 1) * kGap) / m_columns);

    const int firstRow = top / pitch;
    const int lastRow = qMin(rowCount() - 1, (top + height) / pitch);
    const int needed = count == 0 || lastRow < firstRow ? 0 : (lastRow - firstRow + 1) * m_columns;

    while (m_cards.size() < needed) {
        auto* card = new PosProductCard(m_controller, viewport());
        m_cards.append(card);
        m_boundIndex.append(-1);
        m_boundGeneration.append(0);
    }
    for (int i = 0; i < m_cards.size(); ++i) {
        PosProductCard* card = m_cards.at(i);
        const int index = firstRow * m_columns + i;
        if (i >= needed || index >= count) {
            card->hide();
            continue;
        }
        if (m_boundIndex.at(i) != index || m_boundGeneration.at(i) != m_generation) {
            card->setProduct(m_controller->filteredAt(index));
            m_boundIndex[i] = index;
            m_boundGeneration[i] = m_generation;
        }
        const int row = index / m_columns;
        const int column = index % m_columns;
        card->setGeometry(column * (cardWidth + kGap), row * pitch - top, cardWidth, kRowHeight);
        card->show();
    }
}

void PosProductGrid::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    refresh();
}

void PosProductGrid::scrollContentsBy(int, int) { relayout(); }

bool PosProductGrid::viewportEvent(QEvent* event) {
    // The cards draw themselves; the viewport has nothing of its own to paint.
    if (event->type() == QEvent::Paint) return true;
    return QAbstractScrollArea::viewportEvent(event);
}
