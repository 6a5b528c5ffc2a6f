#pragma once

#include <QPoint>
#include <QPointer>
#include <QScrollArea>

// A band that scrolls only sideways: its content is laid out at least `minimumContentWidth`
// wide, or the whole width when that is more. That least width is the content's own: what its
// parts would like (their minimum size hints) never widens it, so a content given 0 is always
// exactly as wide as the band.
//
// It moves with a horizontal wheel, with Shift and the vertical wheel, by dragging with the
// mouse anywhere on the content or its scroll bar, and with the keyboard: a control inside that
// takes the focus is scrolled into view. A plain vertical wheel is left to what scrolls up and
// down. The platform's sideways scroll bar shows under the content whenever the content is wider
// than the band, so that a person sees there is more and can drag it there.
//
// `Height::Content`: the band is as high as its content at the laid-out width (for a page that
// scrolls up and down as a whole). `Height::Fill`: the content is as high as the band (for a
// table whose rows scroll inside it).
class SidewaysStrip : public QScrollArea {
    Q_OBJECT
public:
    enum class Height { Content, Fill };

    SidewaysStrip(QWidget* content, int minimumContentWidth, Height height = Height::Content,
                  QWidget* parent = nullptr);

    int minimumContentWidth() const { return m_minimumContentWidth; }
    // Whether the content is wider than the band, so that there is somewhere to move to.
    bool movesSideways() const;
    // Puts `content` in place of the current one (which is deleted), keeping the position.
    void setContent(QWidget* content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void setLeastWidth(QWidget* content, int width);
    void watch(QWidget* widget);
    bool wheel(QWheelEvent* event);
    bool mouse(QObject* watched, QEvent* event);
    // Moves the content by `pixels` (positive: towards its right end); false when already at
    // that end.
    bool moveBy(int pixels);
    void fit();
    int contentHeight(int width) const;
    // Whether the sideways bar shows at the band's current width.
    bool barShown() const;

    int m_minimumContentWidth;
    Height m_height;
    bool m_fitting = false;

    // A press that may become a drag.
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressAt;  // global
    int m_pressValue = 0;
};
