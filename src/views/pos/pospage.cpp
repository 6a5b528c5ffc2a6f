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
        tillShown();
    });
    // On top again (back from the history, or the drawer's "Pos" for the cashier, whose home
    // page it is): what was sold, restocked or deleted meanwhile shows.
    connect(&Navigator::instance(), &Navigator::pageShownAgain, this, [this](QWidget* page) {
        if (page == this) tillShown();
    });
}

void PosPage::tillShown() {
    if (auto* controller = Registry::instance().find<PosController>()) controller->tillShown();
}
