#pragma once

#include <QPushButton>

// One page number of a pager: a 40 by 40 button, its number in blue, on a tinted rounded square
// when it is the current page and a light one under the mouse. It paints itself: a pager
// renumbered as a list is filtered marks another page without restyling anything.
class PagerNumberButton : public QPushButton {
    Q_OBJECT
public:
    explicit PagerNumberButton(QWidget* parent = nullptr);

    bool isCurrent() const { return m_current; }
    // Marks the button (its "current" property, its weight and its look).
    void setCurrent(bool current);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_current = false;
};
