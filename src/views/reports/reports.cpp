/*
 * Hands Layout three factories, in the order mobile, tablet, desktop; each builds a new page when
 * it is called.
 */
#include "views/reports/reports.h"

#include "views/reports/layout/reports_desktop.h"
#include "views/reports/layout/reports_mobile.h"
#include "views/reports/layout/reports_tablet.h"

ReportsPage::ReportsPage(QWidget* parent)
    : Layout([] { return new ReportsMobile; }, [] { return new ReportsTablet; },
             [] { return new ReportsDesktop; }, parent) {
    setObjectName(QStringLiteral("reportsPage"));
}
