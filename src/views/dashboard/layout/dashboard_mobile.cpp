/*
 * Builds the dashboard body in its stacked form, places it in the mobile page frame under a
 * default top bar, then asks for the greeting after the first frame.
 */
#include "views/dashboard/layout/dashboard_mobile.h"

#include "custom/layout/main_page_frame.h"
#include "views/dashboard/dashboard.h"
#include "views/dashboard/widget/dashboard_body.h"

#include <QVBoxLayout>

DashboardMobile::DashboardMobile(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardMobile"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new DashboardBody(/*stacked=*/true);
    m_frame = MainPageFrame::mobile(m_body, MainPageFrame::TopBar{});
    column->addWidget(m_frame);
    DashboardPage::greetAfterFirstFrame(this);
}
