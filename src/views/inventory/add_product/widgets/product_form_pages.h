#pragma once

#include "views/inventory/add_product/widgets/add_product_form.h"

class AddProductController;
class QScrollArea;

// The page bodies that the add and edit layouts share: the same controls in the same places,
// titled "Add Product" or "Edit Product", with the quantity stepper where the form has one.
namespace ProductFormPages {

// The wide body: the drawer and header, the breadcrumb and a white card that scrolls the form;
// the steppers and the prices in one row, vendor, category and barcode in the next.
QWidget* desktop(AddProductController* controller, ProductFormControls::Kind kind);
// The narrow body: a top bar with a back arrow to the inventory and one column of fields in a card.
QWidget* mobile(AddProductController* controller, ProductFormControls::Kind kind,
                const ProductFormControls::Look& look = {});
// The tablet form's card, at most `maxWidth` wide, centred at the top of a scrolling page.
QScrollArea* centredCard(QWidget* form, int maxWidth, ProductFormControls::Kind kind);

}  // namespace ProductFormPages
