/*
 * Checks a bar chart's value axis, the geometry of its bars, the labels below them and which state
 * it shows. The axis tests call static functions that turn values into a range, a range into ticks
 * and a tick into text. The other tests build a chart of a set size without showing it and ask it
 * for rectangles and labels. Values are in units of 100,000, so 2.5 is 250k and 10 is labelled
 * "1m". Sizes that depend on the font are checked by bounds or measured with the chart's own font.
 */
#include "custom/widgets/bar_chart.h"
#include "support/test_main.h"

#include <QtTest>

#include <cmath>
#include <limits>

// Lets a range travel through a test table as a column type. The macro has to stand outside the
// namespaces.
Q_DECLARE_METATYPE(BarChart::ValueRange)

namespace tst_bar_chart {

using namespace Qt::Literals::StringLiterals;

using Range = BarChart::ValueRange;

namespace {
// Goes from range to ticks to text, so one list comparison covers the number of ticks, their order
// and their wording.
QStringList labelsOf(const Range& range) {
    QStringList labels;
    for (double tick : BarChart::tickValues(range)) labels << BarChart::axisLabel(tick);
    return labels;
}

// The chart has no parent, so the caller owns it; the tests here hold it in a unique_ptr. The size
// is set by hand because nothing lays the chart out.
BarChart* chartWith(const QList<BarChart::Bar>& bars, QSize size = {420, 240}) {
    auto* chart = new BarChart;
    chart->resize(size);
    chart->setBars(bars);
    return chart;
}
}  // namespace

class TestBarChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The range stays -0.5..7.5 (labels 0 to 700k) while the data fits; data past either side
    // widens that side and, when more than nine labels would be needed, the step.
    void valueRange_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<Range>("range");
        QTest::addColumn<QStringList>("labels");

        const QStringList fixed{u"0"_s,    u"100k"_s, u"200k"_s, u"300k"_s,
                                u"400k"_s, u"500k"_s, u"600k"_s, u"700k"_s};
        QTest::newRow("no data") << QList<double>{} << Range{-0.5, 7.5, 1} << fixed;
        QTest::newRow("inside") << QList<double>{0.2, 2.5, 7.4} << Range{-0.5, 7.5, 1} << fixed;
        QTest::newRow("on the edges") << QList<double>{-0.5, 7.5} << Range{-0.5, 7.5, 1} << fixed;
        // Only the 3 counts here. An infinity let into the range would leave no finite upper end.
        QTest::newRow("not finite values left out")
            << QList<double>{std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(), 3}
            << Range{-0.5, 7.5, 1} << fixed;
        // The range ends half a step past the outermost tick: 7.8 needs the tick 8, so the top is
        // 8.5.
        QTest::newRow("just above: one more label")
            << QList<double>{7.8} << Range{-0.5, 8.5, 1} << fixed + QStringList{u"800k"_s};
        // With step 1 the ticks would run from 0 to 10, eleven labels and over the limit of nine.
        // Step 2 gives six, and the top is 10 plus half a step, 11. The lower end stays at -0.5
        // since no value lies below it.
        QTest::newRow("960k: step 200k")
            << QList<double>{1.5, 9.6} << Range{-0.5, 11, 2}
            << QStringList{u"0"_s, u"200k"_s, u"400k"_s, u"600k"_s, u"800k"_s, u"1m"_s};
        // The limit itself is allowed: step 2 from 0 to 16 makes exactly nine labels.
        QTest::newRow("1.6m: nine labels")
            << QList<double>{16} << Range{-0.5, 17, 2}
            << QStringList{u"0"_s,  u"200k"_s, u"400k"_s, u"600k"_s, u"800k"_s,
                           u"1m"_s, u"1.2m"_s, u"1.4m"_s, u"1.6m"_s};
        // A step of 20 would still give at least thirteen labels, so the step goes to 50: six
        // labels, and a top of 250 + 25 = 275.
        QTest::newRow("25m: step 5m")
            << QList<double>{90, 250} << Range{-0.5, 275, 50}
            << QStringList{u"0"_s, u"5m"_s, u"10m"_s, u"15m"_s, u"20m"_s, u"25m"_s};
        // The tick -1 covers -0.8, and -1 to 7 makes nine labels, so the step can stay 1.
        QTest::newRow("small loss: one label below")
            << QList<double>{-0.8, 3} << Range{-1.5, 7.5, 1} << QStringList{u"-100k"_s} + fixed;
        // The outermost tick must reach the value, so -1.15 needs -2, not -1. With step 1, -2 to 7
        // would be ten labels; with step 2 the lower end is -2 - 1 = -3. The top stays 7.5, which
        // leaves 6 as the last tick.
        QTest::newRow("larger loss: step 200k")
            << QList<double>{-1.15, 5} << Range{-3, 7.5, 2}
            << QStringList{u"-200k"_s, u"0"_s, u"200k"_s, u"400k"_s, u"600k"_s};
        // Both ends move with the same step: -3 needs the tick -4 and 12 is a tick itself, so the
        // range is -5 to 13 with nine labels.
        QTest::newRow("both sides")
            << QList<double>{-3, 12} << Range{-5, 13, 2}
            << QStringList{u"-400k"_s, u"-200k"_s, u"0"_s,  u"200k"_s, u"400k"_s,
                           u"600k"_s,  u"800k"_s,  u"1m"_s, u"1.2m"_s};
        // A step of 1000 would need thirteen labels up to 12000, so it is 2000, with seven labels
        // and a top of 13000.
        QTest::newRow("billions") << QList<double>{12000} << Range{-0.5, 13000, 2000}
                                  << QStringList{u"0"_s,    u"200m"_s, u"400m"_s, u"600m"_s,
                                                 u"800m"_s, u"1b"_s,   u"1.2b"_s};
    }
    void valueRange() {
        QFETCH(QList<double>, values);
        QFETCH(Range, range);
        QFETCH(QStringList, labels);
        const Range got = BarChart::valueRange(values);
        QCOMPARE(got.min, range.min);
        QCOMPARE(got.max, range.max);
        QCOMPARE(got.step, range.step);
        QCOMPARE(labelsOf(got), labels);
        for (double v : values)
            if (std::isfinite(v))
                QVERIFY2(v >= got.min && v <= got.max, qPrintable(QString::number(v)));
    }

    // Any data, however large or small, ends inside its range with at most nine labels.
    void everyRangeHoldsItsData() {
        for (double v : {1e-9, 0.49, 7.51, 99.9, 123456.0, 3e15, -7.51, -99.9, -3e15}) {
            const Range r = BarChart::valueRange({v});
            QVERIFY2(v >= r.min && v <= r.max, qPrintable(QString::number(v)));
            QVERIFY(BarChart::tickValues(r).size() <= BarChart::kMaxTicks);
            // The comparison is exact, so the ticks have to hit 0 itself and not a rounding error
            // beside it, even with steps as large as 3e15 needs.
            QVERIFY(BarChart::tickValues(r).contains(0.0));
        }
    }

    // A bar stands on the zero line: 2.5 units (250,000) reach between the 200k and 300k lines; a
    // loss hangs below the line.
    void barsStartAtZero() {
        std::unique_ptr<BarChart> chart(chartWith({{u"Mon"_s, 2.5, {}}, {u"Tue"_s, -0.3, {}}}));
        const QRectF up = chart->barRect(0);
        QCOMPARE(up.bottom(), chart->yFor(0));
        // Pixel rows grow downwards, so the bar's top lies above the 200k line when its number is
        // smaller than yFor(2).
        QVERIFY(up.top() < chart->yFor(2) && up.top() > chart->yFor(3));
        const QRectF down = chart->barRect(1);
        QCOMPARE(down.top(), chart->yFor(0));
        QVERIFY(down.bottom() > chart->yFor(0));
        // The loss of -0.3 is inside the fixed lower end of -0.5, so it hangs below the line
        // without widening the range.
        QCOMPARE(chart->range(), BarChart::kFixedRange);
        QVERIFY(chart->plotRect().contains(up) && chart->plotRect().contains(down));
        // The bars keep their width wherever it fits; where it does not, they narrow only as much
        // as keeps them from covering each other.
        QCOMPARE(up.width(), 24.0);
        // Sixty bars in 420 pixels leave at most 7 pixels for a slot, too few for the full width
        // of 24.
        std::unique_ptr<BarChart> crowded(chartWith(QList<BarChart::Bar>(60, {u"x"_s, 1, {}})));
        const QRectF first = crowded->barRect(0);
        const QRectF second = crowded->barRect(1);
        QVERIFY2(first.right() < second.left(),
                 qPrintable(u"%1 and %2 overlap"_s.arg(first.right()).arg(second.left())));
    }

    // Every bar is labelled while the labels fit side by side, however narrow the slots; labels
    // are thinned only where they would overlap, and shown labels never do.
    void labelsNeverOverlap_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("all");
        QStringList digits, days, dates;
        for (int i = 0; i < 20; ++i) digits << QString::number(i % 10);
        for (int i = 0; i < 30; ++i)
            days << QStringList{u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s, u"Fri"_s}.at(i % 5);
        for (int i = 1; i <= 30; ++i) dates << u"Jan %1"_s.arg(i);
        // Twenty slots in 320 pixels are at most 16 pixels each, yet a single digit fits, so no
        // label may be dropped.
        QTest::newRow("narrow slots, narrower labels") << digits << 320 << true;
        QTest::newRow("a week") << days.mid(0, 7) << 420 << true;
        QTest::newRow("a month of days, mobile") << days << 360 << false;
        QTest::newRow("a month of dates, desktop") << dates << 900 << false;
        QTest::newRow("a month of days, wide") << days << 1400 << true;
    }
    void labelsNeverOverlap() {
        QFETCH(QStringList, labels);
        QFETCH(int, width);
        QFETCH(bool, all);
        QList<BarChart::Bar> bars;
        for (const QString& label : labels) bars.append({label, 1, {}});
        std::unique_ptr<BarChart> chart(chartWith(bars, {width, 240}));
        const QFontMetricsF metrics(chart->font());
        const QRectF plot = chart->plotRect();
        const double slot = plot.width() / double(bars.size());
        int shown = 0;
        std::optional<double> lastRight;
        for (int i = 0; i < bars.size(); ++i) {
            const QString text = chart->shownLabel(i);
            if (text.isEmpty()) continue;
            ++shown;
            const double half = metrics.horizontalAdvance(text) / 2;
            // The test works out the middle of each slot itself. Plot width is shared equally
            // among the bars, and this has to match how the chart places its labels.
            const double centre = plot.left() + slot * (i + 0.5);
            // The right edge is kept from the last label shown, not from the previous bar, so
            // thinned labels in between do not weaken the check. It is empty until the first
            // label.
            if (lastRight) QVERIFY2(centre - half > *lastRight, qPrintable(text));
            lastRight = centre + half;
        }
        QVERIFY(!chart->shownLabel(0).isEmpty());
        QCOMPARE(shown == bars.size(), all);
        // Thinning must not go so far that only the first label is left.
        QVERIFY(shown > 1);
    }

    // Labels longer than their room are cut with an ellipsis; crowded bars label every few.
    void labelsUnderTheBars() {
        const QString longLabel = u"A category name of forty characters long"_s;
        std::unique_ptr<BarChart> chart(
            chartWith({{longLabel, 1, {}}, {u"Tue"_s, 2, {}}, {u"Wed"_s, 3, {}}}));
        QVERIFY(chart->shownLabel(0).endsWith(u'…'));
        QVERIFY(chart->shownLabel(0).size() < longLabel.size());
        // The cut concerns the long label alone; a short neighbour stays whole.
        QCOMPARE(chart->shownLabel(1), u"Tue"_s);

        // Here a slot is little more than a pixel wide. The bound of 60 is loose because the exact
        // number depends on the font; it means about one label in six at the most.
        std::unique_ptr<BarChart> year(chartWith(QList<BarChart::Bar>(365, {u"Mon"_s, 1, {}})));
        int shown = 0;
        for (int i = 0; i < 365; ++i) shown += year->shownLabel(i).isEmpty() ? 0 : 1;
        QVERIFY(shown > 0 && shown < 60);
        QVERIFY(!year->shownLabel(0).isEmpty());
    }

    // What shows: the progress circle first, then the error, then the empty text, else bars.
    void showing() {
        std::unique_ptr<BarChart> chart(chartWith({}));
        chart->setEmptyText(u"No revenue data"_s);
        QCOMPARE(chart->showing(), BarChart::Showing::Empty);
        chart->setFailed(true, u"Exception: boom"_s);
        QCOMPARE(chart->showing(), BarChart::Showing::Error);
        // A failure is a failure without words for it too.
        chart->setFailed(true, {});
        QCOMPARE(chart->showing(), BarChart::Showing::Error);
        // Words without a failure show nothing of it.
        chart->setFailed(false, u"Exception: boom"_s);
        QCOMPARE(chart->showing(), BarChart::Showing::Empty);
        QVERIFY(chart->errorText().isEmpty());
        chart->setFailed(true, u"Exception: boom"_s);
        // The failure is still set at this point, so this shows that loading wins over it.
        chart->setLoading(true);
        QCOMPARE(chart->showing(), BarChart::Showing::Progress);
        chart->setLoading(false);
        chart->setFailed(false);
        chart->setBars({{u"Mon"_s, 1, {}}});
        QCOMPARE(chart->showing(), BarChart::Showing::Bars);
        // Every state paints.
        for (bool loading : {true, false}) {
            // The first pass paints the progress circle, the second the bars set above.
            chart->setLoading(loading);
            QVERIFY(!chart->grab().isNull());
        }
    }
};

}  // namespace tst_bar_chart

OVRA_TEST_MAIN(tst_bar_chart::TestBarChart)
#include "tst_bar_chart.moc"
