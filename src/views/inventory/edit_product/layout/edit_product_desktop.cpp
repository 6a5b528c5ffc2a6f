#include "views/inventory/edit_product/layout/edit_product_desktop.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/stepper_field.h"
#include "views/inventory/add_product/widgets/add_product_form.h"
#include "views/inventory/add_product/widgets/category_dropdown.h"
#include "views/inventory/add_product/widgets/description_area.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/add_product/widgets/product_image_box.h"
#include "views/inventory/edit_product/layout/edit_product_start.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ProductFormParts;

EditProductDesktop::EditProductDesktop(std::optional<Product> product, QWidget* parent)
    : ProductFormLayout(parent), m_product(std::move(product)) {
    setObjectName(QStringLiteral("editProductDesktop"));
    build();
}

QWidget* EditProductDesktop::buildBody(AddProductController* controller) {
    if (!m_product) return MainPageFrame::desktop(centredMessage(QStringLiteral("No product selected for editing")));

    auto* form = new QWidget();
    const ProductFormControls f = ProductFormControls::make(controller, ProductFormControls::Kind::Edit, {}, form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(f.heading);
    column->addWidget(f.imageBox);
    column->addWidget(f.note);
    column->addWidget(f.itemNameBox);
    for (const auto& group : {QList<QWidget*>{f.minLevel, f.unitPriceBox, f.purchasePriceBox},
                              QList<QWidget*>{f.vendorBox, f.categoryBox, f.barcodeBox}}) {
        auto* row = new QHBoxLayout();
        row->setSpacing(16);
        for (QWidget* w : group) row->addWidget(w, 1, Qt::AlignTop);
        column->addLayout(row);
    }
    column->addWidget(f.descriptionBox);
    column->addSpacing(8);
    column->addWidget(f.submit);
    column->addStretch();

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("editProductContent"));
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(16);
    page->addWidget(breadcrumb(QStringLiteral("Edit Product")));
    page->addWidget(scroller(card(form)), 1);
    return MainPageFrame::desktop(content);
}

void EditProductDesktop::onStart(AddProductController* controller, bool) { startEditing(controller, m_product); }
