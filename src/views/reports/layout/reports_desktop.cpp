/*
 * Builds the report form on the controller from findOrRegister(), with its own title on and the
 * dates side by side, and wraps it in the desktop frame.
 */
#include "views/reports/layout/reports_desktop.h"

#include "controllers/reports/report_controller.h"
#include "custom/layout/main_page_frame.h"
#include "views/reports/widget/report_form.h"

#include <QVBoxLayout>

ReportsDesktop::ReportsDesktop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportsDesktop"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_form = new ReportForm(ReportController::findOrRegister(),
                            {/*pageTitle=*/true, /*stackedDates=*/false,
                             QStringLiteral("Your report will be sent to your email")});
    // The form must exist first, since the frame is built around it.
    m_frame = MainPageFrame::desktop(m_form);
    column->addWidget(m_frame);
}
