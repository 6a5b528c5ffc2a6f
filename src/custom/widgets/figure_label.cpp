/*
 * Keeps a label's minimum width at the larger of its own text's width and a width shared with its
 * column. keepWhole() works out that minimum again after construction, a new text, a font change
 * and lineUp(). A text set after lineUp() can widen its own label but not its neighbours, so the
 * column must be lined up again.
 */
#include "custom/widgets/figure_label.h"

#include "platform/widgets/kept_text.h"

#include <QEvent>

#include <algorithm>
#include <cmath>

FigureLabel::FigureLabel(const QString& text, QWidget* parent) : ElidedLabel(text, parent) {
    keepWhole();
}

void FigureLabel::setText(const QString& text) {
    ElidedLabel::setText(text);
    keepWhole();
}

int FigureLabel::wholeWidth() const {
    QString line = text();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Rounded up: a fraction of a pixel short is enough for an ellipsis.
    return int(std::ceil(KeptText::advance(font(), line)));
}

void FigureLabel::lineUp(const QList<QWidget*>& column) {
    int widest = 0;
    for (QWidget* cell : column)
        if (auto* figure = qobject_cast<FigureLabel*>(cell))
            widest = std::max(widest, figure->wholeWidth());
    // A second pass, because the widest figure must be known first: figures of 40 and 65 both get
    // 65.
    for (QWidget* cell : column) {
        if (auto* figure = qobject_cast<FigureLabel*>(cell)) {
            figure->m_columnWidth = widest;
            figure->keepWhole();
        } else {
            // Other cells only grow, so lining up again with narrower figures does not shrink
            // them.
            cell->setMinimumWidth(std::max(cell->minimumWidth(), widest));
        }
    }
}

void FigureLabel::changeEvent(QEvent* event) {
    ElidedLabel::changeEvent(event);
    // The font it takes from its parent arrives once it has one.
    if (event->type() == QEvent::FontChange) keepWhole();
}

void FigureLabel::keepWhole() {
    setMinimumWidth(std::max(wholeWidth(), m_columnWidth));
}
