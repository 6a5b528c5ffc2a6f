#pragma once

#include <QWidget>

class QPainter;

// The small square tick box of the category tables: ticked, a brand-coloured border with a check
// mark (and, unless told otherwise, a faint brand fill); unticked, a grey border. A tap emits
// `tapped`; the owner decides what the tick means and sets it back.
class CategoryCheckBox : public QWidget {
    Q_OBJECT
public:
    struct Style {
        int size = 18;
        int markSize = 14;
        bool fill = true;
    };

    explicit CategoryCheckBox(bool checked, Style style, QWidget* parent = nullptr);
    explicit CategoryCheckBox(bool checked = false, QWidget* parent = nullptr);

    bool isChecked() const { return m_checked; }
    void setChecked(bool checked);

    QSize sizeHint() const override;

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawBox(QPainter& painter) const;

    bool m_checked;
    Style m_style;
};
