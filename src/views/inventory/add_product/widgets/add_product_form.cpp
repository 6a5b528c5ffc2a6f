/*
 * Creates the form's controls in one pass and returns them as a struct of plain pointers, leaving
 * their placement to the caller. Text fields are tied to the controller's own text objects, the
 * picture box is connected through ProductImageBinding, and the submit button calls back into the
 * controller. The kind decides the picture binding, the quantity stepper and the submit action.
 */
#include "views/inventory/add_product/widgets/add_product_form.h"

#include "controllers/inventory/add_product_controller.h"
#include "custom/widgets/stepper_field.h"
#include "views/inventory/add_product/widgets/category_dropdown.h"
#include "views/inventory/add_product/widgets/description_area.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/add_product/widgets/product_image_binding.h"
#include "views/inventory/add_product/widgets/product_image_box.h"

#include <QLabel>
#include <QPointer>

using namespace ProductFormParts;

// The controller is used without a check and must not be null. The struct owns nothing: the
// widgets belong to their Qt parent, and copying the struct copies only pointers.
ProductFormControls ProductFormControls::make(AddProductController* controller, Kind kind, const Look& look,
                                              QWidget* parent) {
    ProductFormControls f;
    f.heading = ProductFormParts::heading(parent);
    // The look settles the picture's height, the hint text and what stands in for a picture that
    // cannot be drawn: the empty state or a grey panel.
    f.imageBox = new ProductImageBox(look.imageHeight, look.browseHint,
                                     look.brokenShowsEmpty ? ProductImageBox::Broken::EmptyState
                                                           : ProductImageBox::Broken::GreyPanel,
                                     parent);
    if (kind == Kind::Add)
        ProductImageBinding::bindAdd(f.imageBox, controller);
    else
        ProductImageBinding::bindEdit(f.imageBox, controller);
    f.note = imageNote(parent);

    f.itemName = textField(controller->itemNameCtrl(), QStringLiteral("Enter item name"), parent);
    f.itemName->setObjectName(QStringLiteral("itemNameField"));
    f.itemNameBox = labelled(QStringLiteral("Item Name"), f.itemName, parent);
    // In the edit form quantity stays null, so a layout shared by both kinds has to test it before
    // placing it.
    if (kind == Kind::Add) f.quantity = quantityStepper(controller, parent);
    f.minLevel = minLevelStepper(controller, parent);
    f.unitPrice = textField(controller->unitPriceCtrl(), QStringLiteral("NGN"), parent);
    f.unitPrice->setObjectName(QStringLiteral("unitPriceField"));
    f.unitPriceBox = labelled(QStringLiteral("Unit Price"), f.unitPrice, parent);
    f.purchasePrice = textField(controller->purchasePriceCtrl(), QStringLiteral("NGN"), parent);
    f.purchasePrice->setObjectName(QStringLiteral("purchasePriceField"));
    f.purchasePriceBox = labelled(QStringLiteral("Purchase Price"), f.purchasePrice, parent);
    f.vendor = textField(controller->vendorCtrl(), QStringLiteral("Enter vendor name"), parent);
    f.vendor->setObjectName(QStringLiteral("vendorField"));
    f.vendorBox = labelled(QStringLiteral("Vendor"), f.vendor, parent);
    f.category = new CategoryDropdown(controller, parent);
    f.categoryBox = labelled(QStringLiteral("Category"), f.category, parent);
    f.barcode = barcodeField(controller, parent);
    f.barcodeBox = labelled(QStringLiteral("Barcode"), f.barcode, parent);
    f.description = descriptionArea(controller, parent);
    f.descriptionBox = labelled(QStringLiteral("Description"), f.description, parent);

    // The button's callback may outlive the controller, so it captures a QPointer and does nothing
    // once the controller is gone.
    QPointer<AddProductController> c(controller);
    if (kind == Kind::Add) {
        f.submit = submitButton(controller, QStringLiteral("Add Product"), [c] {
            if (c) c->submitAdd();
        }, parent);
    } else {
        f.submit = submitButton(controller, QStringLiteral("Save Changes"), [c] {
            if (c) c->submitEdit();
        }, parent);
    }
    return f;
}
