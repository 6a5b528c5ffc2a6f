#pragma once

#include <QAbstractButton>
#include <QColor>

// The filled button of the settings forms: its label in white on the brand colour, 44 high.
// Disabled it fades to the brand colour at `disabledAlpha`; busy it is disabled and shows a small
// white spinner instead of its label.
class FillButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit FillButton(const QString& label, QWidget* parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // The fill's opacity while busy (55 % unless set).
    void setBusyAlpha(double alpha);
    void setRadius(qreal radius);
    QColor fillColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool m_busy = false;
    double m_disabledAlpha = 0.35;
    double m_busyAlpha = 0.55;
    qreal m_radius = 10;
    int m_angle = 0;
    int m_timer = 0;
};
