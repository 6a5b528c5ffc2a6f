/*
 * Desktop form of the update-stock page: a fixed-width card with the shared stock form, or a
 * message when no product was given. The product is kept from construction and loaded into the
 * controller in onStart().
 */
#include "views/inventory/update_product/layout/update_product_desktop.h"

#include "custom/layout/main_page_frame.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/update_product/widgets/stock_form.h"

#include <QMargins>

using namespace ProductFormParts;

namespace {
constexpr int kDesktopCardWidth = 520;
}

UpdateProductDesktop::UpdateProductDesktop(std::optional<Product> product, QWidget* parent)
    : ProductFormLayout(parent), m_product(std::move(product)) {
    setObjectName(QStringLiteral("updateProductDesktop"));
    // Called here and not left to a base constructor, where m_product would not exist yet and the
    // buildBody() override would not be reached.
    build();
}

QWidget* UpdateProductDesktop::buildBody(AddProductController* controller) {
    if (!m_product) return centredMessage(QStringLiteral("No product selected"));

    return MainPageFrame::desktop(
        StockForm::widePage(controller, kDesktopCardWidth, QMargins(24, 20, 24, 24), 24, false));
}

void UpdateProductDesktop::onStart(AddProductController* controller, bool) {
    StockForm::start(controller, m_product);
}
