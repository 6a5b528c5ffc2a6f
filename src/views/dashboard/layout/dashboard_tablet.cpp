/*
 * Builds the same unstacked body as the desktop form but places it in the tablet frame with a
 * default top bar, then asks for the greeting after the first frame.
 */
#include "views/dashboard/layout/dashboard_tablet.h"

#include "custom/layout/main_page_frame.h"
#include "views/dashboard/dashboard.h"
#include "views/dashboard/widget/dashboard_body.h"

#include <QVBoxLayout>

DashboardTablet::DashboardTablet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardTablet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new DashboardBody(/*stacked=*/false);
    m_frame = MainPageFrame::tablet(m_body, MainPageFrame::TopBar{});
    column->addWidget(m_frame);
    DashboardPage::greetAfterFirstFrame(this);
}
