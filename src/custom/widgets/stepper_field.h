#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QPushButton;

// A labelled whole-number stepper: the label, then a bordered box holding a minus button, the
// value and a plus button. The buttons only emit `minusClicked` / `plusClicked`; the owner
// applies its own limits and sets the new value.
class StepperField : public QWidget {
    Q_OBJECT
public:
    struct Style {
        int sidePadding = 4;
        int height = 44;
        QColor border = QColor::fromRgb(0xE9EAEB);
        QColor fill = QColor(Qt::white);
        QColor minusBackground = QColor::fromRgb(0xF0F4FF);
        QColor minusIcon = QColor::fromRgb(0x252B37);
        QColor plusBackground = QColor::fromRgb(0x0635D1);
        QColor plusIcon = QColor(Qt::white);
    };

    StepperField(const QString& label, int value, QWidget* parent = nullptr);
    StepperField(const QString& label, int value, const Style& style, QWidget* parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);

Q_SIGNALS:
    void minusClicked();
    void plusClicked();

private:
    int m_value;
    QLabel* m_valueLabel;
};
