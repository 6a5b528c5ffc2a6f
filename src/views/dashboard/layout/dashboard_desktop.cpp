/*
 * Builds the unstacked dashboard body, places it in the desktop page frame with no margins around
 * it, and last of all asks for the greeting after the first frame.
 */
#include "views/dashboard/layout/dashboard_desktop.h"

#include "custom/layout/main_page_frame.h"
#include "views/dashboard/dashboard.h"
#include "views/dashboard/widget/dashboard_body.h"

#include <QVBoxLayout>

DashboardDesktop::DashboardDesktop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardDesktop"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new DashboardBody(/*stacked=*/false);
    m_frame = MainPageFrame::desktop(m_body);
    column->addWidget(m_frame);
    DashboardPage::greetAfterFirstFrame(this);
}
