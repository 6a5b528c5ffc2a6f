#pragma once

#include <QWidget>

#include <optional>

// A box of a fixed width and/or height, optionally holding one child that fills it. An unset
// side follows the child (or is zero without one).
//
// In a `Tablerowshell`, a sized box whose width and height are each zero or unset stands for an
// empty cell, whatever it holds: `SizedBox::shrink()` is the usual way to leave a cell out.
class SizedBox : public QWidget {
    Q_OBJECT
public:
    SizedBox(std::optional<int> width, std::optional<int> height, QWidget* child = nullptr,
             QWidget* parent = nullptr);

    // An empty box of zero size.
    static SizedBox* shrink(QWidget* parent = nullptr) {
        return new SizedBox(0, 0, nullptr, parent);
    }

    std::optional<int> boxWidth() const { return m_width; }
    QWidget* child() const { return m_child; }
    // True when the width and the height are each zero or unset.
    bool isZeroSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<int> m_width;
    std::optional<int> m_height;
    QWidget* m_child;
};
