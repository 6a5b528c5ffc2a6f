#pragma once

#include <QWidget>

#include <functional>

class QGridLayout;

// Arranges its child widgets one way below a width and another way from it on. `arrange` places
// the widgets into the fresh grid it is given; it runs again only when the side of the
// breakpoint changes, so the widgets (and what was typed into them) are kept.
class AdaptiveColumns : public QWidget {
    Q_OBJECT
public:
    using Arrange = std::function<void(QGridLayout* grid, bool wide)>;

    AdaptiveColumns(int breakpoint, Arrange arrange, QWidget* parent = nullptr);

    bool isWide() const { return m_wide; }
    // Arranges for `width` now (the widget's own width once it is laid out).
    void arrangeFor(int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int m_breakpoint;
    Arrange m_arrange;
    bool m_wide = false;
    bool m_arranged = false;
};
