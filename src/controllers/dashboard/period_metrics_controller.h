#pragma once

#include "controllers/dashboard/dashboard_card_controller.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// What the revenue and the sales chart controllers share: the chosen period ("Daily" or
// "Monthly") and the read of that period's points. Each choice of the other period reads anew;
// nothing is kept per period. An older read's answer is dropped, so the chart always shows the
// chosen period.
class PeriodMetricsController : public DashboardCardController {
    Q_OBJECT
public:
    static inline const QString kDaily = QStringLiteral("Daily");
    static inline const QString kMonthly = QStringLiteral("Monthly");

    using DashboardCardController::DashboardCardController;

    // Starts the read of the daily points.
    void onInit() override;

    // Reads the chosen period ("monthly" for "Monthly", otherwise "daily"). A failure clears the
    // points and keeps its text as it reads whole (FailureText::whole); it never reaches the
    // caller.
    QCoro::Task<void> fetch() { return load(); }
    // Chooses "Daily" or "Monthly" and reads it; the period already chosen and any other text
    // change nothing.
    void setPeriod(const QString& period);

    QString selectedPeriod() const { return m_selectedPeriod; }
    // Whether the points of an answer are held.
    virtual bool hasMetrics() const = 0;

protected:
    // Reads one period ("daily" or "monthly") as read() does.
    virtual QCoro::Task<std::function<void()>> readPeriod(QString period) = 0;

private:
    QCoro::Task<std::function<void()>> read() final;

    QString m_selectedPeriod = kDaily;
};

// The chart controller of one kind of metrics (RevenueMetrics, SalesMetrics): the last answer
// and its points.
template <class Metrics>
class PeriodMetricsOf : public PeriodMetricsController {
public:
    using Point = typename decltype(Metrics::chartData)::value_type;

    using PeriodMetricsController::PeriodMetricsController;

    // The last answer; none before the first and after a failure.
    const std::optional<Metrics>& metrics() const { return m_metrics; }
    // The points of the answer; none while there is no answer.
    QList<Point> chartData() const { return m_metrics ? m_metrics->chartData : QList<Point>(); }
    bool hasMetrics() const override { return m_metrics.has_value(); }

protected:
    // The repository's read of one period.
    virtual QCoro::Task<Metrics> fetchPeriod(QString period) = 0;

private:
    QCoro::Task<std::function<void()>> readPeriod(QString period) final {
        return readInto(this, &m_metrics, fetchPeriod(std::move(period)));
    }
    void forget() final { m_metrics.reset(); }

    std::optional<Metrics> m_metrics;
};
