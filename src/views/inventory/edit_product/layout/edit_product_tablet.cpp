/*
 * Builds the medium-width edit page. Unlike the desktop and mobile variants it arranges the form
 * itself: ProductFormControls makes the fields bound to the controller, buildBody stacks them in
 * one column, and two groups of three reflow with the width. The finished form goes into a centred
 * card under a titled top bar.
 */
#include "views/inventory/edit_product/layout/edit_product_tablet.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/stepper_field.h"
#include "views/inventory/add_product/widgets/adaptive_columns.h"
#include "views/inventory/add_product/widgets/add_product_form.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_form_pages.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/add_product/widgets/product_image_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ProductFormParts;

namespace {
constexpr int kEditCardMaxWidth = 920;
constexpr int kThreeColumnsFrom = 760;

// Three fields in one row from 760 pixels on; below, the first two side by side and the third
// under them at full width.
AdaptiveColumns* groupOfThree(QWidget* a, QWidget* b, QWidget* c, const QString& name, QWidget* parent) {
    // The callback places the same three widgets for either arrangement, so the fields and what
    // was typed in them outlive a switch between the two.
    auto* group = new AdaptiveColumns(
        kThreeColumnsFrom,
        [a, b, c](QGridLayout* grid, bool wide) {
            grid->addWidget(a, 0, 0, Qt::AlignTop);
            grid->addWidget(b, 0, 1, Qt::AlignTop);
            if (wide) {
                grid->addWidget(c, 0, 2, Qt::AlignTop);
                // The third column gets a stretch only when it holds a field, because a stretched
                // empty column would still take a share of the width.
                grid->setColumnStretch(2, 1);
            } else {
                // Second row, first column, spanning one row and two columns.
                grid->addWidget(c, 1, 0, 1, 2);
            }
            grid->setColumnStretch(0, 1);
            grid->setColumnStretch(1, 1);
        },
        parent);
    group->setObjectName(name);
    // The fields become children of the group before the first arrangement, so they live and die
    // with it.
    for (QWidget* w : {a, b, c}) w->setParent(group);
    // A width of 0 is below 760, so the group starts with two fields above one.
    group->arrangeFor(0);
    return group;
}
}  // namespace

EditProductTablet::EditProductTablet(std::optional<Product> product, QWidget* parent)
    : EditProductLayout(std::move(product), parent) {
    setObjectName(QStringLiteral("editProductTablet"));
    // Runs after the base has stored the product, because buildBody asks hasProduct first.
    build();
}

QWidget* EditProductTablet::buildBody(AddProductController* controller) {
    if (!hasProduct()) {
        MainPageTopBar bar;
        bar.drawer = true;
        return MainPageFrame::tablet(centredMessage(QStringLiteral("No product selected for editing")), bar);
    }

    auto* form = new QWidget();
    ProductFormControls::Look look;
    look.imageHeight = 170;
    // The controls are made before the column, which then only decides their order from top to
    // bottom.
    const ProductFormControls f = ProductFormControls::make(controller, ProductFormControls::Kind::Edit, look, form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(breadcrumb(QStringLiteral("Edit Product"), form));
    column->addWidget(f.heading);
    column->addWidget(f.imageBox);
    column->addWidget(f.note);
    column->addWidget(f.itemNameBox);
    column->addWidget(groupOfThree(f.minLevel, f.unitPriceBox, f.purchasePriceBox, QStringLiteral("priceFields"), form));
    column->addWidget(groupOfThree(f.vendorBox, f.categoryBox, f.barcodeBox, QStringLiteral("detailFields"), form));
    column->addWidget(f.descriptionBox);
    column->addSpacing(8);
    column->addWidget(f.submit);

    auto* scroll =
        ProductFormPages::centredCard(form, kEditCardMaxWidth, ProductFormControls::Kind::Edit);

    MainPageTopBar bar;
    bar.title = QStringLiteral("Edit Product");
    bar.drawer = true;
    return MainPageFrame::tablet(scroll, bar);
}
