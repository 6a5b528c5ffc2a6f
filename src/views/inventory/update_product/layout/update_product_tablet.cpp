/*
 * Tablet form of the update-stock page: the shared wide page in a narrower card, centred in both
 * directions, under a top bar with the drawer. Without a product it shows a message and turns the
 * drawer off.
 */
#include "views/inventory/update_product/layout/update_product_tablet.h"

#include "custom/layout/main_page_frame.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/update_product/widgets/stock_form.h"

#include <QMargins>

using namespace ProductFormParts;

namespace {
constexpr int kTabletCardWidth = 480;
}

UpdateProductTablet::UpdateProductTablet(std::optional<Product> product, QWidget* parent)
    : ProductFormLayout(parent), m_product(std::move(product)) {
    setObjectName(QStringLiteral("updateProductTablet"));
    // Must follow the initialisation of m_product, which buildBody() reads to choose between
    // message and form.
    build();
}

QWidget* UpdateProductTablet::buildBody(AddProductController* controller) {
    if (!m_product) {
        MainPageTopBar bar;
        bar.drawer = false;
        return MainPageFrame::tablet(centredMessage(QStringLiteral("No product selected")), bar);
    }

    // Centred both ways in the area under the breadcrumb.
    QWidget* content =
        StockForm::widePage(controller, kTabletCardWidth, QMargins(16, 16, 16, 24), 16, true);

    MainPageTopBar bar;
    bar.title = QStringLiteral("Update Stock");
    bar.drawer = true;
    return MainPageFrame::tablet(content, bar);
}

void UpdateProductTablet::onStart(AddProductController* controller, bool) {
    // The flag is ignored because StockForm::start() itself checks whether the product is already
    // loaded.
    StockForm::start(controller, m_product);
}
