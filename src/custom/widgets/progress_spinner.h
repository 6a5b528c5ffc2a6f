#pragma once

#include <QColor>
#include <QWidget>

class QTimer;

// A turning arc, the kit's progress indicator. It turns only while shown.
class ProgressSpinner : public QWidget {
    Q_OBJECT
public:
    explicit ProgressSpinner(int size = 28, const QColor& color = QColor::fromRgba(0xFF0635D1),
                             qreal stroke = 3, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color;
    qreal m_stroke;
    QTimer* m_timer;
    int m_angle = 0;
};
