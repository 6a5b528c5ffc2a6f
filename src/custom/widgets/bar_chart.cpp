/*
 * Paints labelled bars over a value grid, or a progress arc or a message in their place. setBars
 * derives the value range, and yFor and barRect map values to pixels through plotRect, which the
 * tooltip lookup uses too. Label texts are measured when first needed and kept: new bars, a new
 * style or a font change clear them, and shownLabels makes them again when the width or the count
 * no longer matches. The timer that turns the arc is started by refreshTimer, when the chart is
 * both loading and visible.
 */
#include "custom/widgets/bar_chart.h"

#include "platform/widgets/tool_tip_text.h"

#include "custom/widgets/kit_font.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr double kTopSpace = 6;    // above the plot, for half of the top label
constexpr double kRightSpace = 4;  // after the last bar's slot
constexpr double kBarGap = 2;      // between two bars whose slots are narrower than a bar
constexpr double kLabelGap = 4;    // between neighbouring bar labels

// A number without a needless fraction: 100, 1.5.
QString shortNumber(double value) {
    // The 'g' format drops trailing zeros, and twelve digits are few enough to hide binary
    // rounding noise.
    return QString::number(value, 'g', 12);
}
}  // namespace

// Tries steps from small to large and returns the first that needs no more than kMaxTicks labels.
// With the fixed range and a highest value of 12, step 1 gives a top of 12.5 and 13 labels, too
// many; step 2 gives a top of 13 and the 7 labels 0 to 12, so the result is -0.5 to 13 by 2. Both
// extremes start at 0, so the bars' base is always inside the range.
BarChart::ValueRange BarChart::valueRange(const QList<double>& values, ValueRange fixed) {
    double lo = 0;
    double hi = 0;
    for (double v : values) {
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    if (lo >= fixed.min && hi <= fixed.max) return fixed;

    static constexpr double kMultipliers[] = {1, 2, 5};
    // Each round covers one power of ten, and the loop ends when the scale overflows to infinity.
    // It relies on fixed.step being above 0.
    for (double scale = fixed.step; std::isfinite(scale); scale *= 10) {
        for (double m : kMultipliers) {
            const double step = m * scale;
            const double top = hi > fixed.max ? std::ceil(hi / step) * step + step / 2 : fixed.max;
            const double bottom =
                lo < fixed.min ? std::floor(lo / step) * step - step / 2 : fixed.min;
            // Counts the multiples of the step between bottom and top, the same ones that
            // tickValues lists.
            const double ticks = std::floor(top / step) - std::ceil(bottom / step) + 1;
            if (ticks <= kMaxTicks && std::isfinite(top) && std::isfinite(bottom))
                return {bottom, top, step};
        }
    }
    // Reached only when no step was accepted before the scale overflowed, which takes values near
    // the limit of a double.
    return {lo, hi, hi - lo};
}

QList<double> BarChart::tickValues(const ValueRange& range) {
    QList<double> ticks;
    // Written as a negation so that a step that is NaN is turned away as well as zero and negative
    // ones.
    if (!(range.step > 0) || !std::isfinite(range.min) || !std::isfinite(range.max)) return ticks;
    const double first = std::ceil(range.min / range.step);
    const double last = std::floor(range.max / range.step);
    // Multiplying a counter by the step keeps rounding errors from adding up, as they would if the
    // step were added each time. The limit on the size bounds the list for a range whose step is
    // tiny for its extent.
    for (double k = first; k <= last && ticks.size() <= kMaxTicks * 4; ++k)
        ticks.append(k * range.step);
    return ticks;
}

QString BarChart::axisLabel(double units) {
    const double value = std::round(units * 100000.0);
    // Without this the base line would read "0k". Negative zero is caught too: the fixed range's
    // first tick comes from the ceiling of -0.5, which is -0.
    if (value == 0) return u"0"_s;
    const QString sign = value < 0 ? u"-"_s : QString();
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e9) return sign + shortNumber(std::round(magnitude / 1e8) / 10) + u'b';
    // Rounding to tenths before formatting leaves at most one decimal: 15 units are 1,500,000,
    // which becomes 15 tenths of a million and reads "1.5m".
    if (magnitude >= 1e6) return sign + shortNumber(std::round(magnitude / 1e5) / 10) + u'm';
    return sign + shortNumber(std::round(magnitude / 1e3)) + u'k';
}

BarChart::BarChart(QWidget* parent) : QWidget(parent), m_spin(new QTimer(this)) {
    setObjectName(u"barChart"_s);
    setFont(KitFont::inter(10));
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // At 8 degrees every 16 ms a full turn takes 45 steps, about 0.7 seconds.
    m_spin->setInterval(16);
    connect(m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void BarChart::setBars(QList<Bar> bars) {
    m_bars = std::move(bars);
    // The cache compares only width and count, so new bars of the same number would otherwise keep
    // the old texts.
    m_labels.clear();
    QList<double> values;
    values.reserve(m_bars.size());
    for (const Bar& bar : std::as_const(m_bars)) values.append(bar.value);
    m_range = valueRange(values);
    update();
}

void BarChart::setStyle(const Style& style) {
    m_style = style;
    // The reserved space and labelEveryBar decide how much room the labels have, so they must be
    // cut afresh.
    m_labels.clear();
    update();
}

void BarChart::setLoading(bool loading) {
    if (m_loading == loading) return;
    m_loading = loading;
    refreshTimer();
    update();
}

void BarChart::setFailed(bool failed, const QString& message) {
    // The message is dropped when the failure is cleared, so errorText is empty unless the chart
    // has failed.
    const QString text = failed ? message : QString();
    if (m_failed == failed && m_error == text) return;
    m_failed = failed;
    m_error = text;
    update();
}

void BarChart::setEmptyText(const QString& text) {
    if (m_empty == text) return;
    m_empty = text;
    update();
}

// Loading comes before a failure, so a retry shows the circle and not the old message. Bars is
// returned only when there is at least one bar, which lets the code for that state divide by the
// number of bars.
BarChart::Showing BarChart::showing() const {
    if (m_loading) return Showing::Progress;
    if (m_failed) return Showing::Error;
    if (m_bars.isEmpty()) return Showing::Empty;
    return Showing::Bars;
}

// Sizes are held at 0 or above for a widget smaller than its reserved space.
QRectF BarChart::plotRect() const {
    const double left = m_style.leftReserved;
    const double bottom = height() - m_style.bottomReserved;
    return QRectF(left, kTopSpace, std::max(0.0, width() - left - kRightSpace),
                  std::max(0.0, bottom - kTopSpace));
}

double BarChart::yFor(double value) const {
    const QRectF plot = plotRect();
    const double span = m_range.max - m_range.min;
    if (!(span > 0)) return plot.bottom();
    return plot.bottom() - (value - m_range.min) / span * plot.height();
}

// With a plot 276 wide and 12 bars each slot is 23, so a bar of 24 shrinks to 21. Taking the
// smaller and larger y keeps the height positive for negative values, whose bars hang below the
// zero line.
QRectF BarChart::barRect(int index) const {
    if (index < 0 || index >= m_bars.size()) return {};
    const QRectF plot = plotRect();
    const double slot = plot.width() / double(m_bars.size());
    // The bar's own width wherever it fits; where the slots are narrower the bars narrow too, a
    // small gap apart, so that no bar covers its neighbour (and hides its value).
    const double width = std::max(1.0, std::min(m_style.barWidth, slot - kBarGap));
    const double centre = plot.left() + slot * (index + 0.5);
    const double zero = yFor(0);
    const double end = yFor(m_bars.at(index).value);
    return QRectF(QPointF(centre - width / 2, std::min(zero, end)),
                  QPointF(centre + width / 2, std::max(zero, end)));
}

// Every bar is labelled while the labels fit beside each other (or always, when the style says
// so); only when they would overlap, or be cut, are they thinned, to every few bars, so that each
// label shown is whole. A label far wider than most (more than twice the median) does not thin
// the others out: it is cut with an ellipsis to its room instead.
int BarChart::labelEvery() const {
    if (m_bars.isEmpty() || m_style.labelEveryBar) return 1;
    const double slot = plotRect().width() / double(m_bars.size());
    if (slot <= 0) return 1;
    const QFontMetricsF metrics(font());
    QList<double> widths;
    widths.reserve(m_bars.size());
    for (const Bar& bar : m_bars)
        if (!bar.label.isEmpty()) widths.append(metrics.horizontalAdvance(bar.label));
    if (widths.isEmpty()) return 1;
    // nth_element puts the median in place without sorting the whole list; for an even count it is
    // the upper of the two middle widths.
    const auto middle = widths.begin() + widths.size() / 2;
    std::nth_element(widths.begin(), middle, widths.end());
    const double bound = 2 * *middle;
    double widest = 0;
    for (double w : widths)
        if (w <= bound) widest = std::max(widest, w);
    // For widths of 30, 32, 34 and 90 the median is 34 and the bound 68, so 90 is left out and 38
    // pixels are needed with the gap. Slots of 15 then give every third bar a label.
    const double needed = std::ceil(widest) + kLabelGap;
    if (needed <= slot) return 1;
    return int(std::min<double>(double(m_bars.size()), std::ceil(needed / slot)));
}

QString BarChart::shownLabel(int index) const {
    if (index < 0 || index >= m_bars.size()) return {};
    return shownLabels().at(index);
}

const QStringList& BarChart::shownLabels() const {
    const double width = plotRect().width();
    // Clearing m_labels is enough to force a rebuild, since its size then differs from the number
    // of bars. The returned reference is good until the next rebuild.
    if (m_labelsWidth == width && m_labels.size() == m_bars.size()) return m_labels;
    m_labels.clear();
    m_labels.reserve(m_bars.size());
    const int every = labelEvery();
    m_labelsEvery = every;
    // Each label keeps clear of its shown neighbours: it is cut to its room less the gap.
    const double room =
        m_bars.isEmpty() ? 0 : std::max(0.0, width / double(m_bars.size()) * every - kLabelGap);
    const QFontMetricsF metrics(font());
    for (int i = 0; i < m_bars.size(); ++i)
        m_labels.append(i % every == 0
                            ? metrics.elidedText(m_bars.at(i).label, Qt::ElideRight, room)
                            : QString());
    m_labelsWidth = width;
    return m_labels;
}

QSize BarChart::sizeHint() const {
    return {320, 240};
}
QSize BarChart::minimumSizeHint() const {
    return {m_style.leftReserved + 40, m_style.bottomReserved + 40};
}

void BarChart::refreshTimer() {
    // A hidden chart does not wake up for the animation; showEvent starts it again if loading is
    // still on.
    if (m_loading && isVisible())
        m_spin->start();
    else
        m_spin->stop();
}

void BarChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    refreshTimer();
}

void BarChart::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    refreshTimer();
}

bool BarChart::event(QEvent* event) {
    // The kept texts were cut to fit by the old font's widths.
    if (event->type() == QEvent::FontChange) m_labels.clear();
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (showing() == Showing::Bars) {
            const QRectF plot = plotRect();
            const double slot = plot.width() / double(m_bars.size());
            const double x = help->pos().x() - plot.left();
            // The whole slot counts, not just the painted bar, so a very short bar can still be
            // hovered. In slots of 23, an x of 50 gives index 2, the third bar.
            const int index = slot > 0 ? int(std::floor(x / slot)) : -1;
            if (x >= 0 && index >= 0 && index < m_bars.size()) {
                const Bar& bar = m_bars.at(index);
                QToolTip::showText(help->globalPos(),
                                   ToolTipText::plain(bar.hint.isEmpty() ? bar.label : bar.hint),
                                   this);
                return true;
            }
        }
        // Off the bars an earlier tooltip is taken away, and the event is ignored.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void BarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    switch (showing()) {
        case Showing::Progress:
            paintProgress(p);
            break;
        case Showing::Error:
            paintMessage(p, m_error, m_style.errorColor);
            break;
        case Showing::Empty:
            paintMessage(p, m_empty, QColor::fromRgbF(0, 0, 0, 0.6));
            break;
        case Showing::Bars:
            paintBars(p);
            break;
    }
}

void BarChart::paintProgress(QPainter& p) {
    QPen pen(m_style.barColor, 3);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const QRectF circle(width() / 2.0 - 14, height() / 2.0 - 14, 28, 28);
    // Angles are in sixteenths of a degree and run anticlockwise, so the negated start makes the
    // arc turn clockwise. It spans 270 degrees, leaving a quarter open.
    p.drawArc(circle.adjusted(2, 2, -2, -2), -m_angle * 16, 270 * 16);
}

void BarChart::paintMessage(QPainter& p, const QString& text, const QColor& color) {
    QFont f = KitFont::inter(12);
    p.setFont(f);
    p.setPen(color);
    p.drawText(QRectF(rect()).adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void BarChart::paintBars(QPainter& p) {
    const QRectF plot = plotRect();
    const QFontMetricsF metrics(font());
    p.setFont(font());

    // Grid lines and value labels.
    for (double tick : tickValues(m_range)) {
        // Rounding and adding a half puts the one-pixel line on pixel centres, so antialiasing
        // does not smear it over two rows.
        const double y = std::round(yFor(tick)) + 0.5;
        p.setPen(QPen(m_style.gridColor, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(m_style.axisLabelColor);
        const QRectF labelBox(0, y - metrics.height() / 2, m_style.leftReserved - 6,
                              metrics.height());
        p.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter, axisLabel(tick));
    }

    // Bars: the end away from 0 rounded. A rounded rectangle with a plain one over its end at 0
    // draws the same as one path with two rounded corners, at a fraction of the cost.
    p.setPen(Qt::NoPen);
    p.setBrush(m_style.barColor);
    p.save();
    // The clip leaves a pixel of slack above and below the plot. It must be undone before the
    // labels are drawn, as they lie under the plot.
    p.setClipRect(plot.adjusted(0, -1, 0, 1));
    for (int i = 0; i < m_bars.size(); ++i) {
        const QRectF bar = barRect(i);
        if (bar.height() <= 0 || bar.width() <= 0) continue;
        // The radius shrinks with the bar: one 21 wide and 5 high gets 5 in place of 8. A result
        // under 1.5 is drawn as a plain rectangle.
        const double r = std::min({m_style.cornerRadius, bar.width() / 2, bar.height()});
        if (r < 1.5) {
            p.drawRect(bar);
            continue;
        }
        p.drawRoundedRect(bar, r, r);
        // The zero end is the bottom of a positive bar and the top of a negative one; that is the
        // end squared off.
        const bool up = m_bars.at(i).value >= 0;
        p.drawRect(up ? QRectF(bar.left(), bar.bottom() - r, bar.width(), r)
                      : QRectF(bar.left(), bar.top(), bar.width(), r));
    }
    p.restore();

    // The bars' labels.
    p.setPen(m_style.barLabelColor);
    const QStringList& labels = shownLabels();
    // Read only after shownLabels, which may just have worked it out again.
    const int every = m_labelsEvery;
    const double slot = plot.width() / double(m_bars.size());
    // The box spans all the slots up to the next shown label, while the text was cut to that less
    // kLabelGap, so neighbours keep their distance.
    const double room = slot * every;
    const double top = plot.bottom() + m_style.labelGap;
    for (int i = 0; i < m_bars.size(); i += every) {
        const QString& text = labels.at(i);
        if (text.isEmpty()) continue;
        const double centre = plot.left() + slot * (i + 0.5);
        p.drawText(QRectF(centre - room / 2, top, room, metrics.height() + 2),
                   Qt::AlignHCenter | Qt::AlignTop, text);
    }
}
