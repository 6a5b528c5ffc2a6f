#pragma once

#include "models/statistics_model.h"

#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <QString>

#include <optional>

class Dashboardcard;
class StatisticsController;

// The row of the seven statistics cards, scrolling sideways when it is wider than the page.
// Every card shows "----" while no figures are held.
class StatCardsRow : public QScrollArea {
    Q_OBJECT
public:
    explicit StatCardsRow(StatisticsController* controller, QWidget* parent = nullptr);

    QList<Dashboardcard*> cards() const { return m_cards; }

    // The seven values as the cards show them, left to right.
    static QStringList valuesFor(const std::optional<Statistics>& statistics);
    // A count in plain digits; "----" for none.
    static QString _value(std::optional<qint64> count);

private:
    void refresh();

    QPointer<StatisticsController> m_controller;
    QList<Dashboardcard*> m_cards;
};
