#pragma once

#include "custom/layout/layout.h"

// The page of "/dashboard": the statistics cards, the revenue and sales charts, the top
// categories and the top products, in the mobile, tablet or desktop layout by width.
class DashboardPage : public Layout {
    Q_OBJECT
public:
    explicit DashboardPage(QWidget* parent = nullptr);

    // After sign-in the route carries {"showSuccess": true}: each layout, once its first frame is
    // drawn, has the page's controller greet the user when the current route's arguments say so.
    static void greetAfterFirstFrame(QWidget* layout);

private:
    // Shown again after another page covered it (a drawer tap back to it, going back).
    void reloadFigures();
};
