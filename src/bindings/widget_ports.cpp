/*
 * Creates one widget-side object for each of four interfaces and gives up its ownership to that
 * interface, through which callers then reach it.
 */
#include "bindings/widget_ports.h"

#include "bindings/dialog_questions.h"
#include "bindings/navigator_routes.h"
#include "bindings/snackbar_notices.h"
#include "bindings/widget_desktop.h"

namespace WidgetPorts {

void install() {
    UserNotices::install(std::make_unique<SnackbarNotices>());
    UserQuestions::install(std::make_unique<DialogQuestions>());
    PageRoutes::install(std::make_unique<NavigatorRoutes>());
    DesktopServices::install(std::make_unique<WidgetDesktop>());
}

}  // namespace WidgetPorts
