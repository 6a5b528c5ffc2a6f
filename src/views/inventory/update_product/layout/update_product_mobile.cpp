/*
 * Phone form of the update-stock page: the shared stock form in a scrolling column under a top bar
 * with a back action. Without a product it shows only a message under a plain bar. buildBody()
 * just creates the widgets; onStart() puts the product into the form.
 */
#include "views/inventory/update_product/layout/update_product_mobile.h"

#include "custom/layout/main_page_frame.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/update_product/widgets/stock_form.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace ProductFormParts;

UpdateProductMobile::UpdateProductMobile(std::optional<Product> product, QWidget* parent)
    : ProductFormLayout(parent), m_product(std::move(product)) {
    setObjectName(QStringLiteral("updateProductMobile"));
    build();
}

QWidget* UpdateProductMobile::buildBody(AddProductController* controller) {
    if (!m_product) {
        MainPageTopBar bar;
        bar.drawer = false;
        return MainPageFrame::mobile(centredMessage(QStringLiteral("No product selected")), bar);
    }

    auto* holder = new QWidget();
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(16, 16, 16, 24);
    // The message box takes its text's width here, unlike on the wide pages, where it spans the
    // card.
    margins->addWidget(card(StockForm::make(controller, /*messageFullWidth=*/false), nullptr, 16));
    // Keeps the card at the top when the screen is higher than the form.
    margins->addStretch();
    auto* scroll = scroller(holder);
    scroll->setObjectName(QStringLiteral("updateProductContent"));

    MainPageTopBar bar;
    bar.title = QStringLiteral("Update Stock");
    bar.drawer = false;
    // Captures nothing, so the callback doesn't depend on this layout still being alive.
    bar.onBack = [] { openInventory(); };
    return MainPageFrame::mobile(scroll, bar);
}

void UpdateProductMobile::onStart(AddProductController* controller, bool) {
    StockForm::start(controller, m_product);
}
