#include "views/dashboard/dashboard.h"

#include "custom/widgets/material_glyph.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "views/dashboard/layout/dashboard_desktop.h"
#include "views/dashboard/layout/dashboard_mobile.h"
#include "views/dashboard/layout/dashboard_tablet.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

DashboardPage::DashboardPage(QWidget* parent)
    : Layout([] { return new DashboardMobile; }, [] { return new DashboardTablet; },
             [] { return new DashboardDesktop; }, parent) {
    setObjectName(u"dashboardPage"_s);
}

bool DashboardPage::asksForGreeting(const QVariant& arguments) {
    if (arguments.typeId() != QMetaType::QVariantMap) return false;
    const QVariant flag = arguments.toMap().value(u"showSuccess"_s);
    return flag.typeId() == QMetaType::Bool && flag.toBool();
}

void DashboardPage::greetAfterFirstFrame(QWidget* layout) {
    afterFirstFrame(layout, [] {
        if (!asksForGreeting(Navigator::instance().arguments())) return;
        Snackbar::Options o;
        o.title = u"Success"_s;
        o.message = u"Login successful. Welcome back!"_s;
        o.background = QColor::fromRgba(0xFF22C55E);
        o.foreground = Qt::white;
        o.icon = MaterialGlyph::icon(MaterialGlyph::checkCircleOutline, Qt::white, 24);
        o.durationMs = 3000;
        Snackbar::show(o);
    });
}
