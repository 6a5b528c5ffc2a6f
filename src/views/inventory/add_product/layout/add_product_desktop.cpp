#include "views/inventory/add_product/layout/add_product_desktop.h"

#include "controllers/inventory/add_product_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/stepper_field.h"
#include "views/inventory/add_product/widgets/add_product_form.h"
#include "views/inventory/add_product/widgets/category_dropdown.h"
#include "views/inventory/add_product/widgets/description_area.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/add_product/widgets/product_image_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ProductFormParts;

AddProductDesktop::AddProductDesktop(QWidget* parent) : ProductFormLayout(parent) {
    setObjectName(QStringLiteral("addProductDesktop"));
    build();
}

QWidget* AddProductDesktop::buildBody(AddProductController* controller) {
    auto* form = new QWidget();
    const ProductFormControls f = ProductFormControls::make(controller, ProductFormControls::Kind::Add, {}, form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(f.heading);
    column->addWidget(f.imageBox);
    column->addWidget(f.note);
    column->addWidget(f.itemNameBox);
    auto* four = new QHBoxLayout();
    four->setSpacing(16);
    for (QWidget* w : {static_cast<QWidget*>(f.quantity), static_cast<QWidget*>(f.minLevel), f.unitPriceBox, f.purchasePriceBox})
        four->addWidget(w, 1, Qt::AlignTop);
    column->addLayout(four);
    auto* three = new QHBoxLayout();
    three->setSpacing(16);
    for (QWidget* w : {f.vendorBox, f.categoryBox, f.barcodeBox}) three->addWidget(w, 1, Qt::AlignTop);
    column->addLayout(three);
    column->addWidget(f.descriptionBox);
    column->addSpacing(8);
    column->addWidget(f.submit);
    column->addStretch();

    auto* cardBox = card(form);
    auto* scroll = scroller(cardBox);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("addProductContent"));
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(16);
    page->addWidget(breadcrumb(QStringLiteral("Add Product")));
    page->addWidget(scroll, 1);
    return MainPageFrame::desktop(content);
}

void AddProductDesktop::onStart(AddProductController* controller, bool /*afterBuild*/) {
    // A mode left behind by the edit or stock page is never carried into a new product.
    if (controller->isEditMode() || controller->isUpdateStockMode()) controller->startAddMode();
    controller->ensureAddModeInitialized();
}
