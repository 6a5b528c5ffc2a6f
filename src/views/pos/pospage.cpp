#include "views/pos/pospage.h"

#include "controllers/pos/pos_controller.h"
#include "platform/registry.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/navigator.h"
#include "views/pos/layout/pos_desktop.h"
#include "views/pos/layout/pos_mobile.h"
#include "views/pos/layout/pos_tablet.h"

PosPage::PosPage(QWidget* parent)
    : Layout([] { return new PosMobile(); }, [] { return new PosTablet(); }, [] { return new PosDesktop(); },
             parent) {
    setObjectName(QStringLiteral("posPage"));
    afterFirstFrame(this, [this] {
        // Only while the page is still the one shown.
        if (!isVisible() && Navigator::instance().currentPage() != this) return;
        if (auto* controller = Registry::instance().find<PosController>()) controller->tillShown();
    });
}
