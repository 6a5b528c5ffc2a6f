/*
 * Builds the same report form as the desktop page, but without its title and with another fallback
 * message, inside the tablet frame.
 */
#include "views/reports/layout/reports_tablet.h"

#include "controllers/reports/report_controller.h"
#include "custom/layout/main_page_frame.h"
#include "views/reports/widget/report_form.h"

#include <QVBoxLayout>

ReportsTablet::ReportsTablet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportsTablet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_form = new ReportForm(ReportController::findOrRegister(),
                            {/*pageTitle=*/false, /*stackedDates=*/false,
                             QStringLiteral("Report generated and sent successfully")});
    // The bar carries the heading, which is why the form's own title is off.
    MainPageFrame::TopBar bar;
    bar.title = QStringLiteral("Reports");
    m_frame = MainPageFrame::tablet(m_form, bar);
    column->addWidget(m_frame);
}
