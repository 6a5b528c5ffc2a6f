#pragma once

#include "controllers/load_state.h"
#include "platform/controller.h"

#include <QString>

#include <QCoroTask>

#include <functional>

// What the revenue and the sales chart controllers share: the chosen period ("Daily" or
// "Monthly"), the read of that period's points, and its loading and error state. Each choice of
// the other period reads anew; nothing is kept per period. When a newer read has started, the
// answer of an older one is dropped, so the chart always shows the chosen period.
// Observable: every change emits changed().
class PeriodMetricsController : public Controller {
    Q_OBJECT
public:
    static inline const QString kDaily = QStringLiteral("Daily");
    static inline const QString kMonthly = QStringLiteral("Monthly");

    using Controller::Controller;

    // Starts the read of the daily points.
    void onInit() override;

    // Reads the chosen period ("monthly" for "Monthly", otherwise "daily"). A failure clears the
    // points and keeps its text as it reads whole (FailureText::whole); it never reaches the
    // caller.
    QCoro::Task<void> fetch();
    // Reads again while what is shown stays (no loading state): the answer replaces it only
    // while `wanted` holds (its page is still the one shown) and no newer read has started; a
    // failure keeps it. Nothing while a read runs; the period chosen is read.
    QCoro::Task<void> refresh(std::function<bool()> wanted);
    // Chooses "Daily" or "Monthly" and reads it; the period already chosen and any other text
    // change nothing.
    void setPeriod(const QString& period);

    QString selectedPeriod() const { return m_selectedPeriod; }
    LoadState loadState() const { return m_state; }
    bool isLoading() const { return m_state == LoadState::Loading; }
    // Why the last read failed; empty unless the read is Failed.
    QString errorMessage() const { return m_errorMessage; }
    // Whether the points of an answer are held.
    virtual bool hasMetrics() const = 0;

Q_SIGNALS:
    void changed();

protected:
    // Reads one period ("daily" or "monthly") and returns what stores its answer; throws on
    // failure. The store runs only while the answer is still wanted.
    virtual QCoro::Task<std::function<void()>> read(QString period) = 0;
    // Drops the held answer.
    virtual void forget() = 0;

private:
    QString m_selectedPeriod = kDaily;
    LoadState m_state = LoadState::Idle;
    QString m_errorMessage;
    quint64 m_generation = 0;  // the newest read
};
