#include "views/inventory/add_product/layout/add_product_desktop.h"

#include "controllers/inventory/add_product_controller.h"
#include "views/inventory/add_product/widgets/product_form_pages.h"

AddProductDesktop::AddProductDesktop(QWidget* parent) : ProductFormLayout(parent) {
    setObjectName(QStringLiteral("addProductDesktop"));
    build();
}

QWidget* AddProductDesktop::buildBody(AddProductController* controller) {
    return ProductFormPages::desktop(controller, ProductFormControls::Kind::Add);
}

void AddProductDesktop::onStart(AddProductController* controller, bool /*afterBuild*/) {
    // A mode left behind by the edit or stock page is never carried into a new product.
    if (controller->isEditMode() || controller->isUpdateStockMode()) controller->startAddMode();
    controller->ensureAddModeInitialized();
}
