/*
 * Builds the tablet add form: a fixed column of heading, picture, note and submit button, with the
 * remaining fields in an AdaptiveColumns widget between note and button. The controls are made
 * once and only moved between the two arrangements, so the arranging callback reads them from a
 * shared struct. That struct must be filled before the first arrangement runs.
 */
#include "views/inventory/add_product/layout/add_product_tablet.h"

#include "controllers/inventory/add_product_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/stepper_field.h"
#include "views/inventory/add_product/widgets/adaptive_columns.h"
#include "views/inventory/add_product/widgets/add_product_form.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_form_pages.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/add_product/widgets/product_image_box.h"

#include <QGridLayout>
#include <memory>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace ProductFormParts;

namespace {
constexpr int kAddCardMaxWidth = 860;
constexpr int kTwoColumnsFrom = 700;
}  // namespace

AddProductTablet::AddProductTablet(QWidget* parent) : ProductFormLayout(parent) {
    setObjectName(QStringLiteral("addProductTablet"));
    build();
}

QWidget* AddProductTablet::buildBody(AddProductController* controller) {
    auto* form = new QWidget();
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    // The controls need the AdaptiveColumns as their parent, yet its callback needs the controls.
    // Sharing an empty struct breaks the circle: the callback keeps the pointer and reads the
    // struct only when it runs, after make has filled it.
    auto controls = std::make_shared<ProductFormControls>();
    auto* arranged = new AdaptiveColumns(
        kTwoColumnsFrom,
        [controls](QGridLayout* grid, bool wide) {
            const ProductFormControls& c = *controls;
            if (wide) {
                auto* left = new QVBoxLayout();
                left->setSpacing(16);
                left->addWidget(c.itemNameBox);
                auto* steppers = new QHBoxLayout();
                steppers->setSpacing(16);
                steppers->addWidget(c.quantity, 1);
                steppers->addWidget(c.minLevel, 1);
                left->addLayout(steppers);
                for (QWidget* w : {c.unitPriceBox, c.purchasePriceBox, c.vendorBox}) left->addWidget(w);
                // The stretch at the foot of each column takes up spare height, so the shorter
                // column keeps its fields at the top instead of spreading them out.
                left->addStretch();
                auto* right = new QVBoxLayout();
                right->setSpacing(16);
                for (QWidget* w : {c.categoryBox, c.barcodeBox, c.descriptionBox}) right->addWidget(w);
                right->addStretch();
                grid->addLayout(left, 0, 0);
                grid->addLayout(right, 0, 1);
                grid->setColumnStretch(0, 1);
                grid->setColumnStretch(1, 1);
                return;
            }
            // One column in reading order: the item name takes row 0, the two steppers rows 1 and
            // 2, and the description row 8. The casts give the list a single element type.
            int row = 0;
            for (QWidget* w : {c.itemNameBox, static_cast<QWidget*>(c.quantity), static_cast<QWidget*>(c.minLevel),
                               c.unitPriceBox, c.purchasePriceBox, c.vendorBox, c.categoryBox, c.barcodeBox,
                               c.descriptionBox})
                grid->addWidget(w, row++, 0);
        },
        form);
    arranged->setObjectName(QStringLiteral("tabletFields"));
    *controls = ProductFormControls::make(controller, ProductFormControls::Kind::Add, {}, arranged);
    const ProductFormControls& f = *controls;
    // These four were made as children of the columns widget but stand outside it, so they move to
    // the form that lays them out.
    for (QWidget* w : {static_cast<QWidget*>(f.heading), static_cast<QWidget*>(f.imageBox), static_cast<QWidget*>(f.note),
                       static_cast<QWidget*>(f.submit)})
        w->setParent(form);
    // The first arrangement, which has to follow the filling of the struct, as the callback would
    // otherwise place null widgets. Width 0 is below 700, so it gives one column; a later resize
    // to 700 or more switches to two.
    arranged->arrangeFor(0);

    column->addWidget(f.heading);
    column->addWidget(f.imageBox);
    column->addWidget(f.note);
    column->addWidget(arranged);
    column->addSpacing(8);
    column->addWidget(f.submit);

    auto* scroll =
        ProductFormPages::centredCard(form, kAddCardMaxWidth, ProductFormControls::Kind::Add);

    auto* back = new QPushButton(QStringLiteral("Back"));
    back->setObjectName(QStringLiteral("backButton"));
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setFont(KitFont::inter(14, QFont::DemiBold));
    back->setStyleSheet(QStringLiteral("QPushButton { color: #0635D1; border: none; padding: 6px 12px; }"));
    QObject::connect(back, &QPushButton::clicked, back, [] { openInventory(); });

    MainPageTopBar bar;
    bar.title = QStringLiteral("Add Product");
    bar.drawer = true;
    bar.actions = {back};
    return MainPageFrame::tablet(scroll, bar);
}

void AddProductTablet::onStart(AddProductController* controller, bool afterBuild) {
    // A build starts a new product each time. At other times only a controller still in edit or
    // stock mode is reset, so a product being entered is kept.
    if (afterBuild || controller->isEditMode() || controller->isUpdateStockMode()) controller->startAddMode();
}
