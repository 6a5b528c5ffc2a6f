/*
 * Builds the wide edit page inside the shared edit layout. With a product it shows the desktop
 * form in edit mode, without one a centred message in the desktop frame.
 */
#include "views/inventory/edit_product/layout/edit_product_desktop.h"

#include "custom/layout/main_page_frame.h"
#include "views/inventory/add_product/widgets/product_form_pages.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"

EditProductDesktop::EditProductDesktop(std::optional<Product> product, QWidget* parent)
    : EditProductLayout(std::move(product), parent) {
    setObjectName(QStringLiteral("editProductDesktop"));
    // Called here and not in a base constructor, where a virtual call would not yet reach this
    // class's buildBody.
    build();
}

QWidget* EditProductDesktop::buildBody(AddProductController* controller) {
    if (!hasProduct())
        return MainPageFrame::desktop(
            ProductFormParts::centredMessage(QStringLiteral("No product selected for editing")));
    return ProductFormPages::desktop(controller, ProductFormControls::Kind::Edit);
}
