#pragma once

#include <QWidget>

// One line of text cut with an ellipsis when it does not fit; a cut text shows whole on hover.
// Widths, cut texts and laid-out texts come from the record kept for all such labels (KeptText).
// It takes the font and the text colour (WindowText) of its parent unless given its own, so a
// table row can style all its plain cells at once.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text = QString(), QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    void setColor(const QColor& color);
    // The text as painted at the current width (with the ellipsis when cut).
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The text with its line breaks as spaces.
    QString oneLine() const;
    // The one-line text's advance in the current font, measured once per text and font: a
    // table's layout asks every cell for its size hint many times over.
    qreal advance() const;

    QString m_text;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    mutable qreal m_advance = -1;  // not measured yet
};
