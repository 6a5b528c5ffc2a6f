#pragma once

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QTimer;

// A bar chart painted in one widget: one bar per point, side by side in the given order, each
// starting at 0, with the far end's corners rounded; a value axis at the left with labels and
// horizontal grid lines at every step; the points' labels under their bars on one line, cut with
// an ellipsis. Values are in chart units (the dashboard's unit is 100,000 naira).
//
// In place of the bars the chart shows, first of these: a turning progress circle while
// loading, the failure's message in red once its data failed to load, the empty text when there
// are no bars.
//
// Hovering a bar shows its hint (its whole label when it has none) as a tooltip.
class BarChart : public QWidget {
    Q_OBJECT
public:
    struct Bar {
        QString label;
        double value = 0;
        QString hint;
    };

    struct Style {
        double barWidth = 24;
        double cornerRadius = 8;
        QColor barColor = QColor::fromRgba(0xFF0635D1);
        int leftReserved = 40;    // room for the value labels
        int bottomReserved = 36;  // room for the bars' labels
        int labelGap = 4;         // between the plot and the bars' labels
        QColor gridColor = QColor::fromRgba(0xFFEEEEEE);
        QColor axisLabelColor = QColor::fromRgbF(0, 0, 0, 0.54);
        QColor barLabelColor = QColor::fromRgbF(0, 0, 0, 0.87);
        QColor errorColor = QColor::fromRgba(0xFFD32F2F);
        // Every bar keeps its label, cut to its own slot, however narrow the slots; otherwise
        // crowded labels are thinned to every few bars.
        bool labelEveryBar = false;
    };

    // The vertical extent of the plot and the distance between two labelled values.
    struct ValueRange {
        double min = 0;
        double max = 0;
        double step = 1;
        bool operator==(const ValueRange&) const = default;
    };

    // The range the chart keeps while its data fits: -0.5 to 7.5 with a label at every unit.
    static constexpr ValueRange kFixedRange{-0.5, 7.5, 1.0};
    // The most labelled values a range may have (the fixed range has 8: 0 to 7).
    static constexpr int kMaxTicks = 9;

    // The range for `values`: `fixed` while every value (and 0, where the bars start) lies within
    // it. Otherwise the step grows through 1, 2, 5, 10, 20, 50, ... times fixed.step until no
    // more than kMaxTicks labels are needed, and each side that the data passes moves to half a
    // step beyond the last labelled value past the data; a side the data does not pass stays
    // where `fixed` has it. Values that are not finite are left out.
    static ValueRange valueRange(const QList<double>& values, ValueRange fixed = kFixedRange);
    // The labelled values of a range: the multiples of its step within it, lowest first.
    static QList<double> tickValues(const ValueRange& range);
    // The label of a value given in units of 100,000: "0"; "100k" to "900k"; from a million
    // "1m", "1.5m"; from a billion "1b". A negative value gets "-" first.
    static QString axisLabel(double units);

    explicit BarChart(QWidget* parent = nullptr);

    void setBars(QList<Bar> bars);
    const QList<Bar>& bars() const { return m_bars; }
    void setStyle(const Style& style);
    const Style& style() const { return m_style; }
    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    // Whether the data failed to load, and the message shown for it then.
    void setFailed(bool failed, const QString& message = {});
    QString errorText() const { return m_error; }
    void setEmptyText(const QString& text);
    QString emptyText() const { return m_empty; }

    // What the chart shows now.
    enum class Showing { Progress, Error, Empty, Bars };
    Showing showing() const;

    ValueRange range() const { return m_range; }
    // Where things are drawn at the current size.
    QRectF plotRect() const;
    QRectF barRect(int index) const;
    double yFor(double value) const;
    // The label drawn under bar `index`: cut to its room, empty when left out for want of room
    // (narrow bars label every second, third, ... one, unless the style labels every bar).
    QString shownLabel(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int labelEvery() const;
    // The labels as drawn at the current width, made again when the width or the bars change,
    // with how many bars apart they stand (`m_labelsEvery`): measuring every label for it is most
    // of what a paint costs, so it is worked out once with them.
    const QStringList& shownLabels() const;
    void paintBars(QPainter& p);
    void paintProgress(QPainter& p);
    void paintMessage(QPainter& p, const QString& text, const QColor& color);
    void refreshTimer();

    QList<Bar> m_bars;
    Style m_style;
    ValueRange m_range = kFixedRange;
    bool m_loading = false;
    bool m_failed = false;
    QString m_error;
    QString m_empty;
    QTimer* m_spin;
    int m_angle = 0;
    mutable QStringList m_labels;
    mutable double m_labelsWidth = -1;
    mutable int m_labelsEvery = 1;
};
