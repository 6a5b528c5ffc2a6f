/*
 * Builds the narrow edit page inside the shared edit layout. With a product it shows the mobile
 * form in edit mode, without one a short message under a top bar.
 */
#include "views/inventory/edit_product/layout/edit_product_mobile.h"

#include "custom/layout/main_page_frame.h"
#include "views/inventory/add_product/widgets/product_form_pages.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"

EditProductMobile::EditProductMobile(std::optional<Product> product, QWidget* parent)
    : EditProductLayout(std::move(product), parent) {
    setObjectName(QStringLiteral("editProductMobile"));
    // Must run in this constructor, since buildBody is overridden here and reads the product
    // already stored by the base.
    build();
}

QWidget* EditProductMobile::buildBody(AddProductController* controller) {
    if (!hasProduct()) {
        MainPageTopBar bar;
        bar.drawer = false;
        return MainPageFrame::mobile(
            ProductFormParts::centredMessage(QStringLiteral("No product selected")), bar);
    }
    return ProductFormPages::mobile(controller, ProductFormControls::Kind::Edit);
}
