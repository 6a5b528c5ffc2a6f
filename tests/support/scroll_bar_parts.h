#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

// Where the style puts a part of a scroll bar (its groove, its handle, an arrow button), asked as
// the bar itself asks when it paints.
namespace ScrollBarParts {

inline QStyleOptionSlider optionOf(const QScrollBar* bar) {
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.subControls = QStyle::SC_All;
    o.orientation = bar->orientation();
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    o.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal) o.state |= QStyle::State_Horizontal;
    return o;
}

inline QRect partOf(const QScrollBar* bar, QStyle::SubControl part) {
    const QStyleOptionSlider o = optionOf(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, part, bar);
}

}  // namespace ScrollBarParts
