#include "views/inventory/edit_product/layout/edit_product_mobile.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/stepper_field.h"
#include "views/inventory/add_product/widgets/add_product_form.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/add_product/widgets/product_image_box.h"
#include "views/inventory/edit_product/layout/edit_product_start.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ProductFormParts;

EditProductMobile::EditProductMobile(std::optional<Product> product, QWidget* parent)
    : ProductFormLayout(parent), m_product(std::move(product)) {
    setObjectName(QStringLiteral("editProductMobile"));
    build();
}

QWidget* EditProductMobile::buildBody(AddProductController* controller) {
    if (!m_product) {
        MainPageTopBar bar;
        bar.drawer = false;
        return MainPageFrame::mobile(centredMessage(QStringLiteral("No product selected")), bar);
    }

    auto* form = new QWidget();
    const ProductFormControls f = ProductFormControls::make(controller, ProductFormControls::Kind::Edit, {}, form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    for (QWidget* w : {static_cast<QWidget*>(f.heading), static_cast<QWidget*>(f.imageBox), static_cast<QWidget*>(f.note),
                       f.itemNameBox, static_cast<QWidget*>(f.minLevel), f.unitPriceBox, f.purchasePriceBox,
                       f.vendorBox, f.categoryBox, f.barcodeBox, f.descriptionBox})
        column->addWidget(w);
    column->addSpacing(6);
    column->addWidget(f.submit);

    auto* holder = new QWidget();
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(16, 16, 16, 24);
    margins->addWidget(card(form, nullptr, 16));
    margins->addStretch();
    auto* scroll = scroller(holder);
    scroll->setObjectName(QStringLiteral("editProductContent"));

    MainPageTopBar bar;
    bar.title = QStringLiteral("Edit Product");
    bar.drawer = false;
    bar.onBack = [] { openInventory(); };
    return MainPageFrame::mobile(scroll, bar);
}

void EditProductMobile::onStart(AddProductController* controller, bool) { startEditing(controller, m_product); }
