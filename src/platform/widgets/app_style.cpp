/*
 * Draws and measures scroll bars itself and leaves every other control to the wrapped style.
 * subControlRect() works out where the handle and the page areas lie, and drawComplexControl()
 * paints the handle at that same place, so what is drawn and what takes the mouse agree. Both
 * depend on the option being a QStyleOptionSlider and otherwise fall back on QProxyStyle.
 */
#include "platform/widgets/app_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOptionSlider>

AppStyle::AppStyle(QStyle* base) : QProxyStyle(base) {}

void AppStyle::install() {
    // QApplication takes ownership of the new style, and QProxyStyle of the Fusion base it wraps.
    QApplication::setStyle(new AppStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
}

int AppStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                          const QWidget* widget) const {
    switch (metric) {
        case PM_ScrollBarExtent:
            return kBarThickness;
        case PM_ScrollBarSliderMin:
            return kHandleMinLength;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect AppStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                               SubControl part, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
        return QProxyStyle::subControlRect(control, option, part, widget);

    // No arrow buttons: the groove is the whole bar, and the handle's length is the share of the
    // whole that is in view.
    const QRect whole = bar->rect;
    const bool across = bar->orientation == Qt::Horizontal;
    const int length = across ? whole.width() : whole.height();
    // With nothing to scroll (maximum equals minimum) the handle fills the bar.
    int handle = length;
    if (bar->maximum != bar->minimum) {
        const qint64 range = qint64(bar->maximum) - bar->minimum;
        // In 64 bits, as the product could overflow an int. For a 400 px bar, range 1500 and
        // pageStep 500: 500 * 400 / 2000 = 100 px.
        handle = int(qint64(bar->pageStep) * length / (range + bar->pageStep));
        // A range of 19500 would give 10 px, raised here to 40. The inner qMin keeps the lower
        // bound from passing the upper one on a bar shorter than 40 px.
        handle = qBound(qMin(kHandleMinLength, length), handle, length);
    }
    // The handle travels over what it leaves free: in the 400 px example, position 750 of 1500
    // puts its start at 150 of 300.
    const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                              length - handle, bar->upsideDown);
    const auto span = [&](int from, int size) {
        return across ? QRect(whole.left() + from, whole.top(), size, whole.height())
                      : QRect(whole.left(), whole.top() + from, whole.width(), size);
    };
    QRect r;
    switch (part) {
        case SC_ScrollBarGroove:
            r = whole;
            break;
        case SC_ScrollBarSlider:
            r = span(start, handle);
            break;
        case SC_ScrollBarSubPage:
            r = span(0, start);
            break;
        case SC_ScrollBarAddPage:
            // The page areas and the handle cover the bar without gap or overlap: 0 to 150, 150 to
            // 250 and 250 to 400 in the example.
            r = span(start + handle, length - start - handle);
            break;
        default:  // the arrow buttons there are not
            return {};
    }
    // Mirrors the result within the bar for right-to-left layouts.
    return visualRect(bar->direction, whole, r);
}

void AppStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect handle = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    if (handle.isEmpty()) return;
    const bool onHandle = (bar->activeSubControls & SC_ScrollBarSlider) &&
                          (bar->state & (State_MouseOver | State_Sunken));
    // Half the thickness makes the ends half circles: 4 px on an 8 px bar.
    const qreal radius =
        (bar->orientation == Qt::Horizontal ? handle.height() : handle.width()) / 2.0;
    QPainterPath path;
    path.addRoundedRect(QRectF(handle), radius, radius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, onHandle ? kHandleActive : kHandle);
    painter->restore();
}
