/*
 * Declares a widget whose show and hide events control its animation timer.
 */
#pragma once

#include <QColor>
#include <QWidget>

// A small turning progress circle.
class Spinner : public QWidget {
    Q_OBJECT
public:
    Spinner(int size, const QColor& colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_colour;
    int m_angle = 0;
    // The running timer's id; 0 means none, so showEvent starts only one.
    int m_timer = 0;
};
