#pragma once

#include <QColor>
#include <QPoint>
#include <QRectF>
#include <QWidget>

#include <optional>

class QPainter;

// A coloured status badge: a dot and a one-line text in a pill with fully rounded ends.
//
// The pill takes the width its layout offers and draws itself only as wide as its content, at
// the left. Offered less than 90 it is "narrow": 6 of side space and a 4 gap after the dot
// instead of 8 and 6. The text gets at most the offered width less the side spaces, the dot and
// the gap, and is cut with an ellipsis past that.
class StatusPill : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNarrowBelow = 90;
    static constexpr int kDot = 6;

    StatusPill(const QString& text, const QColor& background, const QColor& foreground,
               QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QColor background() const { return m_background; }
    QColor foreground() const { return m_foreground; }
    void setText(const QString& text);
    void setColors(const QColor& background, const QColor& foreground);
    // The dot in a colour of its own (an invalid colour: the text's colour).
    void setDotColor(const QColor& dot);
    QColor dotColor() const { return m_dot.isValid() ? m_dot : m_foreground; }
    // Fixed inner space around the content, kept at every offered width (no narrow form).
    void setPadding(int horizontal, int vertical);
    // A corner radius of its own (a negative one: fully rounded ends).
    void setCornerRadius(qreal radius);
    qreal cornerRadius() const;

    // Where the parts are drawn at a given offered width (the widget's own width by default).
    struct Geometry {
        bool narrow = false;
        int sideSpace = 8;
        int gap = 6;
        QRectF pill;
        QRectF dot;
        QRectF textRect;
        QString shownText;
        int verticalSpace = 2;
    };
    Geometry geometry(int offeredWidth) const;
    Geometry geometry() const { return geometry(width()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the pill as paintEvent() does, on any painter (a picture of it, say).
    void drawPill(QPainter& painter) const;
    // A cut text shows whole on hover.
    bool event(QEvent* event) override;

private:
    // The text's advance in the current font, measured once per text and font: a table's layout
    // asks its cells for their size hints many times over.
    qreal advance() const;

    QString m_text;
    mutable qreal m_advance = -1;  // not measured yet
    QColor m_background;
    QColor m_foreground;
    QColor m_dot;
    std::optional<QPoint> m_padding;  // horizontal, vertical
    qreal m_radius = -1;
    // The font's key for the kept pictures, made again only when the font changes.
    mutable QFont m_keyFont;
    mutable QString m_fontKey;
};
