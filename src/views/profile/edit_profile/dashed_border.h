#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QWidget>

// A rounded outline drawn as dashes laid along it by length, from where the outline starts: each
// dash `dash` long, then a gap of `gap`; the last dash is cut where the outline ends. The child
// is clipped to the same rounded rectangle.
class DashedBorder : public QWidget {
    Q_OBJECT
public:
    struct Style {
        qreal radius = 10;
        qreal dash = 6;
        qreal gap = 5;
        qreal strokeWidth = 1.2;
        QColor colour = QColor::fromRgb(0xB9C7FF);
    };

    // The form's look: radius 10, dashes of 6 with gaps of 5, a 1.2 light-blue stroke.
    explicit DashedBorder(QWidget* child, QWidget* parent = nullptr);
    DashedBorder(QWidget* child, const Style& style, QWidget* parent = nullptr);

    QWidget* child() const { return m_child; }
    const Style& style() const { return m_style; }

    // Where the dashes of an outline `length` long lie: (start, end) along it.
    static QList<QPair<qreal, qreal>> dashSpans(qreal length, qreal dash, qreal gap);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* m_child;
    Style m_style;
};
