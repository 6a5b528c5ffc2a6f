#pragma once

#include "views/dashboard/widget/charts/chart_card.h"

#include <QPointer>
#include <QString>

class BarChart;
class TopSellingCategoryController;

// The "Top Selling Category" card: one bar per category, its height the category's income in
// units of 100,000, labelled with the whole category name. The pill in the header shows the
// period the figures cover ("Monthly" while no answer is held); it is a label only.
class Topsellingcategory : public ChartCard {
    Q_OBJECT
public:
    // Uses the registered controller, registering one for the current page when none is.
    explicit Topsellingcategory(QWidget* parent = nullptr);

    BarChart* chart() const { return m_chart; }
    ChartPill* periodPill() const { return m_pill; }

private:
    void refresh();

    QPointer<TopSellingCategoryController> m_controller;
    BarChart* m_chart;
    ChartPill* m_pill;
};
