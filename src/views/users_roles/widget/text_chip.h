#pragma once

#include <QColor>
#include <QWidget>

// A rounded chip holding one line of text, without a dot: the role pill of the users table and
// the permission chips of the roles table. It keeps its own width, and when it is given less,
// cuts the text with an ellipsis (the whole text is its tool tip then). It never grows wider
// than its text.
class TextChip : public QWidget {
    Q_OBJECT
public:
    TextChip(const QString& text, const QColor& background, const QColor& foreground, int radius,
             QWidget* parent = nullptr);

    QString text() const { return m_text; }
    QColor background() const { return m_background; }
    QColor foreground() const { return m_foreground; }
    void setText(const QString& text);
    void setColors(const QColor& background, const QColor& foreground);
    // The text as painted at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int kSide = 10;
    void refreshToolTip();
    // The text's advance in the current font, measured once per text and font.
    int advance() const;
    QString m_text;
    mutable int m_advance = -1;  // not measured yet
    QColor m_background;
    QColor m_foreground;
    int m_radius;
};
