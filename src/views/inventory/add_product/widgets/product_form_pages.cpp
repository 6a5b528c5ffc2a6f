/*
 * Assembles page bodies from the controls that ProductFormControls::make creates on a fresh form
 * widget. The wide and narrow builders order those controls in a column, wrap the form in a card
 * and a scroller and hand the result to MainPageFrame. centredCard does only the wrapping, for a
 * form its caller has already built. The kind picks the title and the object name, and no state is
 * kept here between calls.
 */
#include "views/inventory/add_product/widgets/product_form_pages.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/stepper_field.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/add_product/widgets/product_image_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ProductFormParts;

namespace {
QString pageTitle(ProductFormControls::Kind kind) {
    return kind == ProductFormControls::Kind::Add ? QStringLiteral("Add Product")
                                                  : QStringLiteral("Edit Product");
}

QString contentName(ProductFormControls::Kind kind) {
    return kind == ProductFormControls::Kind::Add ? QStringLiteral("addProductContent")
                                                  : QStringLiteral("editProductContent");
}

// The form's fields in order, the quantity stepper only where the form has one.
QList<QWidget*> stepperAndPriceFields(const ProductFormControls& f) {
    // The quantity pointer is null for a form without that stepper, so the list holds four fields
    // or three.
    QList<QWidget*> fields;
    if (f.quantity) fields.append(f.quantity);
    fields << f.minLevel << f.unitPriceBox << f.purchasePriceBox;
    return fields;
}
}  // namespace

namespace ProductFormPages {

QWidget* desktop(AddProductController* controller, ProductFormControls::Kind kind) {
    auto* form = new QWidget();
    // The controls are made with the form as their parent, so the form has to exist first; the
    // layouts below only place them.
    const ProductFormControls f = ProductFormControls::make(controller, kind, {}, form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(f.heading);
    column->addWidget(f.imageBox);
    column->addWidget(f.note);
    column->addWidget(f.itemNameBox);
    // Stretch 1 shares each row evenly among its fields, so the first row has four columns with
    // the quantity and three without. AlignTop keeps a short field level with a taller neighbour.
    for (const QList<QWidget*>& group :
         {stepperAndPriceFields(f), QList<QWidget*>{f.vendorBox, f.categoryBox, f.barcodeBox}}) {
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
    content->setObjectName(contentName(kind));
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(16);
    page->addWidget(breadcrumb(pageTitle(kind)));
    // Only the scroller has a stretch factor, so it takes the height left under the breadcrumb,
    // which stays in place while the form scrolls.
    page->addWidget(scroller(card(form)), 1);
    return MainPageFrame::desktop(content);
}

QWidget* mobile(AddProductController* controller, ProductFormControls::Kind kind,
                const ProductFormControls::Look& look) {
    auto* form = new QWidget();
    const ProductFormControls f = ProductFormControls::make(controller, kind, look, form);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // The casts give the braced list one element type; with mixed pointer types the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(f.heading), static_cast<QWidget*>(f.imageBox),
                       static_cast<QWidget*>(f.note), f.itemNameBox})
        column->addWidget(w);
    for (QWidget* w : stepperAndPriceFields(f)) column->addWidget(w);
    for (QWidget* w : {f.vendorBox, f.categoryBox, f.barcodeBox, f.descriptionBox})
        column->addWidget(w);
    column->addSpacing(6);
    column->addWidget(f.submit);

    auto* holder = new QWidget();
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(16, 16, 16, 24);
    margins->addWidget(card(form, nullptr, 16));
    margins->addStretch();
    auto* scroll = scroller(holder);
    // The name goes on the scroll area here, but on the widget around breadcrumb and card in the
    // wide body.
    scroll->setObjectName(contentName(kind));

    MainPageTopBar bar;
    bar.title = pageTitle(kind);
    bar.drawer = false;
    bar.onBack = [] { openInventory(); };
    return MainPageFrame::mobile(scroll, bar);
}

QScrollArea* centredCard(QWidget* form, int maxWidth, ProductFormControls::Kind kind) {
    auto* cardBox = card(form);
    cardBox->setMaximumWidth(maxWidth);
    auto* holder = new QWidget();
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 24, 16, 24);
    // Without a horizontal flag the card fills the width up to its maximum and is centred in the
    // rest: in a holder 1000 wide with maxWidth 600, the margins leave 968, so 184 stays free on
    // each side.
    centre->addWidget(cardBox, 0, Qt::AlignTop);
    auto* scroll = scroller(holder);
    scroll->setObjectName(contentName(kind));
    return scroll;
}

}  // namespace ProductFormPages
