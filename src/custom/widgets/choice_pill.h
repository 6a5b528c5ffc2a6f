#pragma once

#include <QColor>
#include <QPushButton>

// One pill of a row of choices (a list's status filter): 32 high and rounded, its text with 14
// of space at each side. The chosen pill shows white text on the brand colour; the others show
// their idle colours, with a lighter background under the mouse. It paints itself: choosing
// another pill restyles nothing.
class ChoicePill : public QPushButton {
    Q_OBJECT
public:
    struct Look {
        QColor background;
        QColor text;
        QColor hoverBackground;
    };

    ChoicePill(const QString& text, const Look& idle, QWidget* parent = nullptr);

    // Marks the pill chosen or not (also its boolean property "current").
    void setChosen(bool chosen);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kSide = 14;
    Look m_idle;
    bool m_chosen = false;
};
