/*
 * Builds the add-invoice form and keeps it in step with the invoice controller, which holds the
 * values. The constructor finds the controller, builds the widget tree once and then connects the
 * controller's signals. From there data goes round in one direction: clicks and choices call the
 * controller, and refresh() reads its state back into the widgets. The text fields are bound to
 * the controller's own text objects instead. On a refresh the line cards are rebuilt, while the
 * other widgets are updated in place. With no controller, the two details sections hold just their
 * headings and refresh() returns at once.
 */
#include "views/invoice/widgets/add_invoice_view.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/form_label.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/primary_button.h"
#include "custom/widgets/stepper_field.h"
#include "platform/auth_text_controller.h"
#include "platform/widgets/navigator.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/invoice/widgets/date_box.h"
#include "views/invoice/widgets/form_select_box.h"
#include "views/invoice/widgets/invoice_item_card.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::Literals::StringLiterals;

namespace {
const QColor kDark = QColor::fromRgb(0x101828);

QLabel* heading(const QString& text) {
    auto* label = new QLabel(text);
    label->setFont(KitFont::inter(16, QFont::DemiBold));
    label->setStyleSheet(u"color: #101828;"_s);
    return label;
}

// The label above its control.
QWidget* labelled(const QString& label, QWidget* control) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    // An empty label adds no row at all, so the control stands alone, as the desktop invoice
    // number does.
    if (!label.isEmpty()) column->addWidget(new FormLabel(label));
    column->addWidget(control);
    return box;
}

QWidget* panel(const QString& name) {
    auto* box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    // The #name selector keeps the border and background on this box; a bare declaration would
    // reach the widgets inside it too.
    box->setStyleSheet(
        u"#%1 { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s.arg(name));
    return box;
}

// A titled section of the form: on a phone a white card named `cardName`, elsewhere bare.
// Returns its column, with the heading in it.
QVBoxLayout* section(bool mobile, const QString& cardName, const QString& title) {
    auto* box = mobile ? panel(cardName) : new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(mobile ? QMargins(16, 16, 16, 16) : QMargins());
    column->setSpacing(14);
    column->addWidget(heading(title));
    return column;
}

// Places widgets in rows: each inner list is one row of equal columns, 16 apart.
QWidget* rows(const QList<QList<QWidget*>>& lines) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    for (const auto& line : lines) {
        auto* row = new QHBoxLayout;
        row->setSpacing(16);
        // Equal stretch gives the widgets equal widths, and a single widget the full row. Bottom
        // alignment keeps the controls level when one has a label above it and its neighbour has
        // none.
        for (QWidget* w : line) row->addWidget(w, 1, Qt::AlignBottom);
        column->addLayout(row);
    }
    return box;
}

// The label starts empty; refresh() writes the amount.
QLabel* sumValue(const QString& name, bool bold) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setFont(KitFont::inter(14, bold ? QFont::Bold : QFont::Medium));
    label->setStyleSheet(u"color: #101828;"_s);
    return label;
}

QWidget* sumRow(const QString& text, QLabel* value, bool bold) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* label = new QLabel(text);
    label->setFont(KitFont::inter(14, bold ? QFont::Bold : QFont::Normal));
    label->setStyleSheet(bold ? u"color: #101828;"_s : u"color: #667085;"_s);
    layout->addWidget(label);
    // The stretch pushes the amount to the right edge, whatever the length of the text.
    layout->addStretch(1);
    layout->addWidget(value);
    return row;
}
}  // namespace

// The order of steps matters: buildForm() reads m_controller to bind the fields, and refresh()
// writes to widgets that buildForm() makes. So the controller comes first and the refresh last.
AddInvoiceView::AddInvoiceView(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    m_controller = InvoiceController::findOrRegister();
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"addInvoiceScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With no sideways scrolling, the content has to fit the width it is given.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildForm());

    m_frame =
        MainPageFrame::fillOpenedPage(this, MainPageFrame::kindOf(kind), scroll, u"Add Invoice"_s);

    if (m_controller) {
        connect(m_controller, &InvoiceController::formChanged, this, &AddInvoiceView::refresh);
        connect(m_controller, &InvoiceController::listChanged, this, &AddInvoiceView::refresh);
        // A change of the price text touches just the total value and the add button, so these two
        // are updated without rebuilding the line cards.
        connect(m_controller->unitPriceCtrl(), &AuthTextController::textChanged, this, [this] {
            refreshTotalValue();
            refreshAddButton();
        });
    }
    // The signals report later changes only; this call shows what the controller already holds,
    // such as a form begun at another width.
    refresh();
}

// Stacks the breadcrumb, the two details sections, the line cards, the summary and the create
// button in one scrolled column. It also sets m_lines and m_create, which refresh() and
// refreshLines() use without a null check.
QWidget* AddInvoiceView::buildForm() {
    auto* content = new QWidget;
    content->setObjectName(u"addInvoiceContent"_s);
    content->setStyleSheet(
        u"#addInvoiceContent { background: %1; }"_s.arg(AppColor::bgcolor.name()));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);

    // Breadcrumb: "Invoice" opens the list on top, then where we are.
    auto* crumbs = new QHBoxLayout;
    auto* link = new QPushButton(u"Invoice"_s);
    link->setObjectName(u"breadcrumbInvoice"_s);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(KitFont::inter(14, QFont::Medium));
    link->setStyleSheet(
        u"QPushButton { background: transparent; border: none; color: #667085; padding: 0; }"_s);
    connect(link, &QPushButton::clicked, this,
            [] { Navigator::instance().toNamed(u"/invoicepage"_s); });
    auto* chevron = new QLabel(u"›"_s);
    chevron->setStyleSheet(u"color: #98A2B3;"_s);
    auto* here = new QLabel(u"Add Invoice"_s);
    here->setFont(KitFont::inter(14, QFont::DemiBold));
    here->setStyleSheet(u"color: %1;"_s.arg(AppColor::primaryColor.name()));
    crumbs->addWidget(link);
    crumbs->addWidget(chevron);
    crumbs->addWidget(here);
    crumbs->addStretch(1);
    column->addLayout(crumbs);

    QWidget* form = m_kind == Kind::Mobile ? new QWidget : panel(u"addInvoicePanel"_s);
    // This limit works together with the stretches around the form further down; the mobile form
    // has neither and fills the width.
    if (m_kind != Kind::Mobile) form->setMaximumWidth(m_kind == Kind::Desktop ? 980 : 900);
    auto* inside = new QVBoxLayout(form);
    inside->setContentsMargins(m_kind == Kind::Mobile ? QMargins() : QMargins(24, 24, 24, 24));
    inside->setSpacing(20);
    inside->addWidget(invoiceDetails());
    inside->addWidget(productDetails());

    auto* lines = new QWidget;
    lines->setObjectName(u"invoiceLines"_s);
    // This column holds nothing but line cards, so refreshLines() can empty it completely without
    // touching the rest of the form.
    m_lines = new QVBoxLayout(lines);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(8);
    inside->addWidget(lines);

    QWidget* sums = summary();
    // On a phone the summary gets a card of its own, like the other sections; elsewhere it already
    // stands inside the form's panel.
    if (m_kind == Kind::Mobile) {
        QWidget* box = panel(u"summaryCard"_s);
        auto* boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(16, 16, 16, 16);
        boxColumn->addWidget(sums);
        inside->addWidget(box);
    } else {
        inside->addWidget(sums);
    }

    m_create = new PrimaryButton(u"Create Invoice"_s);
    m_create->setObjectName(u"createInvoiceButton"_s);
    // The disabled look is the primary colour at 45% opacity: 0.45 * 255 + 0.5 = 115.25, cut to an
    // alpha of 115. Adding 0.5 turns the cut into rounding.
    m_create->setDisabledColor(QColor(AppColor::primaryColor.red(), AppColor::primaryColor.green(),
                                      AppColor::primaryColor.blue(), int(0.45 * 255 + 0.5)));
    // The callback holds a guarded pointer, so a press after the controller is gone does nothing
    // instead of reaching a deleted object.
    QPointer<InvoiceController> c = m_controller;
    m_create->setOnPressed([c] {
        if (c) c->createInvoiceAndShowResult();
    });
    inside->addWidget(m_create);

    auto* centre = new QHBoxLayout;
    if (m_kind != Kind::Mobile) centre->addStretch(1);
    // With weights 1 : 100 : 1 the form takes nearly all the width until its maximum stops it;
    // what is left is shared equally by the two sides. On desktop, a row 1180 wide leaves 1180 -
    // 980 = 200, so 100 on each side.
    centre->addWidget(form, 100);
    if (m_kind != Kind::Mobile) centre->addStretch(1);
    column->addLayout(centre);
    column->addStretch(1);
    return content;
}

// Makes each field once and then arranges the same fields by width. Without a controller it
// returns before m_issue and m_due are made, which is why refresh() has to check the controller
// before it uses them.
QWidget* AddInvoiceView::invoiceDetails() {
    QVBoxLayout* column =
        section(m_kind == Kind::Mobile, u"invoiceDetailsCard"_s, u"Invoice Details"_s);
    // section() hands back just its column; the box to place in the form is that layout's parent
    // widget.
    QWidget* box = column->parentWidget();
    if (!m_controller) return box;

    FormTextField* number = ProductFormParts::textField(
        m_controller->invoiceNoCtrl(), m_kind == Kind::Desktop ? u"INV-00000"_s : u"INV-000000"_s);
    number->setObjectName(u"invoiceNumber"_s);
    // The number is shown but can't be edited: its text comes from invoiceNoCtrl(), and being
    // disabled it takes no focus either.
    number->setReadOnly(true);
    number->setEnabled(false);
    FormTextField* name =
        ProductFormParts::textField(m_controller->customerNameCtrl(), u"Enter customer name"_s);
    name->setObjectName(u"customerName"_s);
    FormTextField* phone =
        ProductFormParts::textField(m_controller->customerPhoneCtrl(), u"Enter phone number"_s);
    phone->setObjectName(u"customerPhone"_s);
    FormTextField* email =
        ProductFormParts::textField(m_controller->customerEmailCtrl(), u"Enter customer email"_s);
    email->setObjectName(u"customerEmail"_s);
    // The number field must stay out of this list: refresh() sets each listed field's read-only
    // flag to isCreating(), which would clear the number's own flag whenever no creation runs.
    m_customerFields = {name, phone, email};
    m_issue = new DateBox(DateBox::Kind::ReadOnly, InvoiceController::kNoDate);
    m_due = new DateBox(DateBox::Kind::Pick, InvoiceController::kNoDate);
    QPointer<InvoiceController> c = m_controller;
    // The tap only asks the controller to pick a date. The box keeps its text until refresh()
    // writes the controller's due date into it.
    connect(m_due, &DateBox::tapped, this, [c] {
        if (c) c->pickDueDate();
    });

    QWidget* numberField =
        labelled(m_kind == Kind::Desktop ? QString() : u"Invoice number"_s, number);
    QWidget* nameField = labelled(u"Customer Name"_s, name);
    QWidget* phoneField = labelled(u"Customer Phone number"_s, phone);
    QWidget* emailField = labelled(u"Customer Email"_s, email);
    QWidget* issueField = labelled(u"Issue Date"_s, m_issue);
    QWidget* dueField = labelled(u"Due Date"_s, m_due);
    if (m_kind == Kind::Desktop)
        column->addWidget(
            rows({{numberField, nameField, phoneField}, {emailField, issueField, dueField}}));
    else if (m_kind == Kind::Tablet)
        column->addWidget(
            rows({{numberField, nameField}, {phoneField}, {emailField}, {issueField, dueField}}));
    else
        column->addWidget(rows(
            {{numberField}, {nameField}, {phoneField}, {emailField}, {issueField}, {dueField}}));
    return box;
}

// Makes the inputs for one line and the button that turns them into an item. The choice and the
// quantity live in the controller; the widgets report clicks and are written back by refresh().
QWidget* AddInvoiceView::productDetails() {
    QVBoxLayout* column =
        section(m_kind == Kind::Mobile, u"productDetailsCard"_s, u"Product Details"_s);
    QWidget* box = column->parentWidget();
    if (!m_controller) return box;
    QPointer<InvoiceController> c = m_controller;

    m_product = new FormSelectBox(u"Select product"_s);
    m_product->setObjectName(u"productSelect"_s);
    m_product->setSearchable(true);
    connect(m_product, &FormSelectBox::chosen, this, [c](const QString& id) {
        // An empty id is dropped here, so a choice without a product leaves the controller's
        // selection as it was.
        if (c && !id.isEmpty()) c->selectProduct(id);
    });
    FormTextField* price = ProductFormParts::textField(m_controller->unitPriceCtrl(), u"0.00"_s);
    price->setObjectName(u"unitPrice"_s);
    // The price can't be typed; the field shows whatever text unitPriceCtrl() holds.
    price->setReadOnly(true);
    // The stepper is given its own "Quantity" text, so it goes into the rows without labelled().
    // Its clicks don't count by themselves: the controller decides the new quantity and refresh()
    // shows it.
    m_stepper = new StepperField(u"Quantity"_s, m_controller->quantity());
    m_stepper->setObjectName(u"quantityStepper"_s);
    connect(m_stepper, &StepperField::minusClicked, this, [c] {
        if (c) c->decQty();
    });
    connect(m_stepper, &StepperField::plusClicked, this, [c] {
        if (c) c->incQty();
    });
    m_totalValue = new QLabel;
    m_totalValue->setObjectName(u"totalValue"_s);
    m_totalValue->setFont(KitFont::plexSans(14.7, QFont::Medium));
    m_totalValue->setFixedHeight(44);
    m_totalValue->setContentsMargins(12, 0, 12, 0);
    m_totalValue->setStyleSheet(
        u"QLabel { background: #F9FAFB; border: 1px solid #E2E2E2; border-radius: 8px; "
        "color: #101828; }"_s);
    QWidget* totalField = labelled(u"Total Value"_s, m_totalValue);

    m_addProduct = new QPushButton(u"Add Product"_s);
    m_addProduct->setObjectName(u"addProductButton"_s);
    m_addProduct->setFont(KitFont::inter(14, QFont::DemiBold));
    m_addProduct->setFixedHeight(42);
    m_addProduct->setCursor(Qt::PointingHandCursor);
    connect(m_addProduct, &QPushButton::clicked, this, [this, c] {
        // The check is repeated at the click, because the button's enabled state dates from the
        // last refreshAddButton().
        if (c && c->canAddProduct()) c->addItemFromInputs();
    });
    // The two looks (active: filled blue, white letters; inactive: pale blue, blue letters) fade
    // into each other over 160 ms.
    m_addLook = new QVariantAnimation(this);
    m_addLook->setDuration(160);
    // The animated value t runs from 0 (inactive) to 1 (active), and each colour channel moves in
    // proportion. A channel going from 0.2 to 1.0 stands at 0.2 + 0.8 * 0.25 = 0.4 when t is 0.25.
    // Background and letters are mixed with the same t, so they change together.
    connect(m_addLook, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const double t = v.toDouble();
        auto mix = [t](QColor a, QColor b) {
            return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                                    a.greenF() + (b.greenF() - a.greenF()) * t,
                                    a.blueF() + (b.blueF() - a.blueF()) * t);
        };
        const QColor pale = QColor::fromRgb(0xE1E6FB);
        m_addProduct->setStyleSheet(
            u"QPushButton { background: %1; color: %2; border: none; border-radius: 8px; "
            "padding: 0 18px; }"_s.arg(mix(pale, AppColor::primaryColor).name(),
                                       mix(AppColor::primaryColor, Qt::white).name()));
    });
    // This run from 0 to 0 gives the button its inactive style, matching the initial m_addActive =
    // false. refreshAddButton() returns early when the state is unchanged, so a button that starts
    // inactive would otherwise stay unstyled. The connection above has to exist first.
    m_addLook->setStartValue(0.0);
    m_addLook->setEndValue(0.0);
    m_addLook->start();

    QWidget* productField = labelled(u"Product"_s, m_product);
    QWidget* priceField = labelled(u"Unit Price"_s, price);
    if (m_kind == Kind::Desktop) {
        column->addWidget(rows({{productField, priceField, m_stepper}}));
        auto* row = new QHBoxLayout;
        totalField->setFixedWidth(300);
        row->addWidget(totalField);
        row->addStretch(1);
        // Bottom alignment sets the button level with the total's box rather than with the label
        // above it.
        row->addWidget(m_addProduct, 0, Qt::AlignBottom);
        column->addLayout(row);
    } else if (m_kind == Kind::Tablet) {
        column->addWidget(rows({{productField, priceField}, {m_stepper, totalField}}));
        column->addWidget(m_addProduct, 0, Qt::AlignRight);
    } else {
        column->addWidget(rows({{productField}, {priceField}, {m_stepper}, {totalField}}));
        column->addWidget(m_addProduct);
    }
    return box;
}

// Builds the four amount rows and keeps their value labels in members, so that refresh() can
// rewrite the amounts without rebuilding the rows.
QWidget* AddInvoiceView::summary() {
    auto* box = new QWidget;
    box->setObjectName(u"invoiceSummary"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* title = heading(u"Summary"_s);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    m_subtotal = sumValue(u"summarySubtotal"_s, false);
    m_discount = sumValue(u"summaryDiscount"_s, false);
    m_tax = sumValue(u"summaryTax"_s, false);
    m_total = sumValue(u"summaryTotal"_s, true);
    column->addWidget(sumRow(u"Subtotal"_s, m_subtotal, false));
    column->addWidget(sumRow(u"Discount"_s, m_discount, false));
    column->addWidget(sumRow(u"Tax"_s, m_tax, false));
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #EAECF0; border: none;"_s);
    column->addWidget(line);
    column->addWidget(sumRow(u"Total"_s, m_total, true));
    return box;
}

// Counts the cards on screen, not the controller's items; the two agree once refreshLines() has
// run.
int AddInvoiceView::lineCount() const {
    return m_lines ? m_lines->count() : 0;
}

// Copies the controller's whole state into the widgets. It runs once at the end of construction
// and again on each formChanged or listChanged, so it must stay correct when nothing, or only one
// value, has changed.
void AddInvoiceView::refresh() {
    if (!m_controller) return;
    const InvoiceController& c = *m_controller;
    m_issue->setText(c.issueDate() ? InvoiceController::formatDate(*c.issueDate())
                                   : InvoiceController::kNoDate);
    m_due->setText(c.dueDate() ? InvoiceController::formatDate(*c.dueDate())
                               : InvoiceController::kNoDate);
    QList<FormSelectBox::Item> products;
    const QList<Product> all = c.products();
    products.reserve(all.size());
    for (const Product& p : all) products.append({p.id, p.itemName});
    // The list goes in before the value, so the selected id is set against the current products
    // and not the previous ones.
    m_product->setItems(products);
    m_product->setValue(c.selectedProductId());
    m_stepper->setValue(c.quantity());
    refreshTotalValue();
    refreshAddButton();
    refreshLines();
    m_subtotal->setText(InvoiceController::formatMoney(c.subTotal()));
    m_discount->setText(InvoiceController::formatMoney(c.discount()));
    m_tax->setText(InvoiceController::formatMoney(c.tax()));
    m_total->setText(InvoiceController::formatMoney(c.total()));
    // Never twice at once: disabled while a creation (or a load of the list it waits for) runs.
    const bool busy = c.isCreating() || c.isLoading();
    // The customer's fields lock for a creation but not for a mere load, so typing can go on while
    // the list loads. std::as_const keeps the loop from detaching the shared list.
    for (FormTextField* field : std::as_const(m_customerFields)) field->setReadOnly(c.isCreating());
    m_create->setButtonDisabled(busy);
    // The desktop button says so while the list loads too.
    const bool working = m_kind == Kind::Desktop ? busy : c.isCreating();
    // When the list loads and no creation runs, the desktop button shows "Creating...", while the
    // tablet and mobile ones keep "Create Invoice", though they are disabled as well.
    m_create->setLoading(working);
    m_create->setLabel(working ? u"Creating..."_s : u"Create Invoice"_s);
}

// Previews the line being entered: a price parsed as 12.5 with a quantity of 3 shows the money
// text for 37.5. The summary doesn't use this value; its amounts come from the controller.
void AddInvoiceView::refreshTotalValue() {
    if (!m_controller) return;
    const double value = InvoiceController::parseMoney(m_controller->unitPriceCtrl()->text()) *
                         m_controller->quantity();
    m_totalValue->setText(InvoiceController::formatMoney(value));
}

void AddInvoiceView::refreshAddButton() {
    if (!m_controller) return;
    // No line is added while an invoice is on its way: its lines are what it sends.
    const bool active = m_controller->canAddProduct() && !m_controller->isCreating();
    m_addProduct->setEnabled(active);
    m_addProduct->setCursor(active ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Refreshes are frequent and mostly leave the state as it is; without this return each one
    // would restart the fade.
    if (active == m_addActive) return;
    m_addActive = active;
    // The fade starts from the look the button has now, read before the end points change. If it
    // turns inactive when t has reached 0.6, it runs from 0.6 back to 0 instead of jumping to 1
    // first.
    const double from = m_addLook->currentValue().toDouble();
    m_addLook->stop();
    m_addLook->setStartValue(from);
    m_addLook->setEndValue(active ? 1.0 : 0.0);
    m_addLook->start();
}

// Throws away the cards and makes new ones from the controller's items, in their order. It relies
// on refresh() having checked the controller, and on m_addProduct and m_create existing for the
// Tab order.
void AddInvoiceView::refreshLines() {
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // takeAt() gives up the layout item but not the widget, which needs its own deletion.
            // That deletion is deferred because the rebuild may run inside this card's own
            // removeClicked; hiding it first keeps the old card from showing until then.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    QPointer<InvoiceController> c = m_controller;
    for (const ItemModel& line : m_controller->items()) {
        auto* card = new InvoiceItemCard(line, m_kind != Kind::Mobile);
        // A card names its line by product id rather than by position, so the request doesn't
        // depend on where the card stands.
        connect(card, &InvoiceItemCard::removeClicked, this, [c](qint64 productId) {
            if (c) c->removeItem(productId);
        });
        m_lines->addWidget(card);
    }
    // Lines made after the form would come last in the Tab order: they go between "Add
    // Product" and "Create Invoice", as on screen.
    QWidget* previous = m_addProduct;
    for (int i = 0; i < m_lines->count(); ++i) {
        auto* card = qobject_cast<InvoiceItemCard*>(m_lines->itemAt(i)->widget());
        if (!card) continue;
        QWidget::setTabOrder(previous, card->removeButton());
        previous = card->removeButton();
    }
    // Closes the chain. With two cards the order is "Add Product", first remove button, second
    // remove button, "Create Invoice"; with none, "Add Product" leads straight to "Create
    // Invoice".
    QWidget::setTabOrder(previous, m_create);
}
