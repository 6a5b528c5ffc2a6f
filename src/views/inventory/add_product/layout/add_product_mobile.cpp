#include "views/inventory/add_product/layout/add_product_mobile.h"

#include "controllers/inventory/add_product_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/stepper_field.h"
#include "views/inventory/add_product/widgets/add_product_form.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/add_product/widgets/product_image_box.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ProductFormParts;

AddProductMobile::AddProductMobile(QWidget* parent) : ProductFormLayout(parent) {
    setObjectName(QStringLiteral("addProductMobile"));
    build();
}

QWidget* AddProductMobile::buildBody(AddProductController* controller) {
    auto* form = new QWidget();
    ProductFormControls::Look look;
    look.imageHeight = 150;
    look.browseHint = QStringLiteral("Tap to browse files");
    look.brokenShowsEmpty = true;
    const ProductFormControls f = ProductFormControls::make(controller, ProductFormControls::Kind::Add, look, form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    for (QWidget* w : {static_cast<QWidget*>(f.heading), static_cast<QWidget*>(f.imageBox), static_cast<QWidget*>(f.note),
                       f.itemNameBox, static_cast<QWidget*>(f.quantity), static_cast<QWidget*>(f.minLevel), f.unitPriceBox,
                       f.purchasePriceBox, f.vendorBox, f.categoryBox, f.barcodeBox, f.descriptionBox})
        column->addWidget(w);
    column->addSpacing(6);
    column->addWidget(f.submit);

    auto* holder = new QWidget();
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(16, 16, 16, 24);
    margins->addWidget(card(form, nullptr, 16));
    margins->addStretch();
    auto* scroll = scroller(holder);
    scroll->setObjectName(QStringLiteral("addProductContent"));

    MainPageTopBar bar;
    bar.title = QStringLiteral("Add Product");
    bar.drawer = false;
    bar.onBack = [] { openInventory(); };
    return MainPageFrame::mobile(scroll, bar);
}

void AddProductMobile::onStart(AddProductController* controller, bool afterBuild) {
    if (afterBuild || controller->isEditMode() || controller->isUpdateStockMode()) controller->startAddMode();
}
