#pragma once

#include <QAbstractButton>

class QTimer;

// The full-width submit button of the product forms: 46 high, brand blue with a white
// semi-bold label. Busy, it turns pale blue, ignores presses and shows a small white progress
// circle instead of its label.
class FormSubmitButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FormSubmitButton(const QString& label, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_busy = false;
    int m_angle = 0;
    QTimer* m_spin;
};
