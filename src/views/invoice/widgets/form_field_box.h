#pragma once

#include <QColor>
#include <QWidget>

// The frame of the invoice form controls: a box of a given height and background with a thin
// light-grey border and rounded corners; the framed control stands at its left, centred
// vertically.
class FormFieldBox : public QWidget {
    Q_OBJECT
public:
    FormFieldBox(QWidget* child, int height = 42, int padding = 12, const QColor& background = Qt::white,
                 QWidget* parent = nullptr);
    QWidget* child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_child;
    QColor m_background;
};
