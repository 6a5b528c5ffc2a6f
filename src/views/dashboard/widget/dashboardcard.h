#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class ElidedLabel;
class FigureLabel;

// One statistics card of the dashboard, 260 wide: the title, the value with the trend badge
// after it, and the icon on its tile at the right. The value is never cut: a figure too wide to
// leave room for the badge shows without it.
class Dashboardcard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 260;

    Dashboardcard(const QString& title, const QString& value, const QString& iconAsset,
                  const QColor& iconBackground, QWidget* parent = nullptr);

    QString title() const;
    QString value() const;
    void setValue(const QString& value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _fitTrend();

    ElidedLabel* m_title;
    FigureLabel* m_value;
    QWidget* m_trend;
};
