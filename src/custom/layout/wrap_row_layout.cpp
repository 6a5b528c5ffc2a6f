/*
 * Wraps items into lines. Placing, measuring the height for a width and counting lines all go
 * through arrange(), so the height reported and the lines laid out agree. The layout owns its
 * items until takeAt() hands them out.
 */
#include "custom/layout/wrap_row_layout.h"

#include <QWidget>

WrapRowLayout::WrapRowLayout(int horizontalSpacing, int verticalSpacing, QWidget* parent)
    : QLayout(parent), m_hSpacing(horizontalSpacing), m_vSpacing(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

WrapRowLayout::~WrapRowLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void WrapRowLayout::addItem(QLayoutItem* item) { m_items.append(item); }

QLayoutItem* WrapRowLayout::takeAt(int index) {
    // The null past the end is what stops the destructor's loop.
    if (index < 0 || index >= m_items.size()) return nullptr;
    return m_items.takeAt(index);
}

void WrapRowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// The preferred size is that of all items on one line; wrapping shows only in heightForWidth().
QSize WrapRowLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize size = item->sizeHint();
        width += (width > 0 ? m_hSpacing : 0) + size.width();
        height = qMax(height, size.height());
    }
    return {width, height};
}

QSize WrapRowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : m_items)
        if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    return size;
}

int WrapRowLayout::lineCount(int width) const {
    int lines = 0;
    arrange(QRect(0, 0, width, 0), false, &lines);
    return lines;
}

int WrapRowLayout::arrange(const QRect& rect, bool apply, int* lines) const {
    int x = rect.x();
    int y = rect.y();
    int lineHeight = 0;
    int lineNumber = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty()) continue;
        const QSize size = item->sizeHint().boundedTo(QSize(rect.width(), QWIDGETSIZE_MAX));
        if (lineNumber == 0) lineNumber = 1;
        // QRect::right() is x + width - 1, hence the + 1. At width 100 and spacing 10, items of 45
        // and 45 end at 100 and share a line; 45 and 46 would wrap. The first test keeps a line's
        // first item from wrapping.
        if (x > rect.x() && x + size.width() > rect.right() + 1) {
            x = rect.x();
            y += lineHeight + m_vSpacing;
            lineHeight = 0;
            ++lineNumber;
        }
        if (apply) item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + m_hSpacing;
        lineHeight = qMax(lineHeight, size.height());
    }
    if (lines) *lines = lineNumber;
    return y + lineHeight - rect.y();
}
