/*
 * Supplies the one-column add form with its own image look, and decides when the controller is put
 * back into add mode.
 */
#include "views/inventory/add_product/layout/add_product_mobile.h"

#include "controllers/inventory/add_product_controller.h"
#include "views/inventory/add_product/widgets/product_form_pages.h"

AddProductMobile::AddProductMobile(QWidget* parent) : ProductFormLayout(parent) {
    setObjectName(QStringLiteral("addProductMobile"));
    build();
}

QWidget* AddProductMobile::buildBody(AddProductController* controller) {
    ProductFormControls::Look look;
    look.imageHeight = 150;
    look.browseHint = QStringLiteral("Tap to browse files");
    look.brokenShowsEmpty = true;
    return ProductFormPages::mobile(controller, ProductFormControls::Kind::Add, look);
}

void AddProductMobile::onStart(AddProductController* controller, bool afterBuild) {
    // Outside a build, a controller already in add mode is left alone, so what was entered stays.
    if (afterBuild || controller->isEditMode() || controller->isUpdateStockMode()) controller->startAddMode();
}
