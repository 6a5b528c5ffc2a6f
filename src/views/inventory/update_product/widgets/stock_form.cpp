/*
 * Builds the stock form and its wide page, and loads the product into the controller behind them.
 * make() stacks heading, stepper, message and button, and widePage() puts the result in a card
 * under the breadcrumb. All parts work on the same AddProductController: the button submits
 * through it, and its formChanged signal refreshes the message. Building doesn't load anything;
 * start() does that separately.
 */
#include "views/inventory/update_product/widgets/stock_form.h"

#include "controllers/inventory/add_product_controller.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/stepper_field.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// A message as wide as its text on one line, and wrapped only where its row is narrower than
// that. (A wrapping QLabel would ask for a column of half its text's width or less, so a long
// message wrapped into a narrow block beside empty room.)
class MessageLabel : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override {
        int line = 0;
        for (const QString& part : text().split(QLatin1Char('\n')))
            line = std::max(line, fontMetrics().horizontalAdvance(part));
        const QMargins m = contentsMargins();
        const int w = line + 1 + m.left() + m.right() + 2 * margin();
        return {w, heightForWidth(w)};
    }
};
}  // namespace

namespace StockForm {

QLabel* messageBox(AddProductController* controller, QWidget* parent) {
    auto* box = new MessageLabel(parent);
    box->setTextFormat(Qt::PlainText);
    box->setObjectName(QStringLiteral("stockMessage"));
    box->setWordWrap(true);
    box->setFont(KitFont::inter(13, QFont::Medium));
    box->setStyleSheet(
        QStringLiteral("QLabel { background: #FFFAEB; border: 1px solid #FEC84B; color: #B54708;"
                       " border-radius: 10px; padding: 10px 12px; }"));
    QPointer<AddProductController> c(controller);
    const auto sync = [box, c] {
        // The controller may be destroyed before the box; the box then keeps its last text.
        if (!c) return;
        box->setText(c->error());
        box->setVisible(!c->error().isEmpty());
    };
    // Run once by hand, since an error already present sends no signal and an empty box would
    // otherwise show until the first change.
    sync();
    // With the box as context object the connection ends when the box is destroyed, so the raw
    // `box` pointer in the lambda can't dangle.
    QObject::connect(controller, &AddProductController::formChanged, box, sync);
    return box;
}

QWidget* make(AddProductController* controller, bool messageFullWidth, QWidget* parent) {
    auto* form = new QWidget(parent);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(ProductFormParts::heading(form));
    column->addWidget(ProductFormParts::quantityStepper(controller, form));
    QLabel* message = messageBox(controller, form);
    if (messageFullWidth) {
        column->addWidget(message);
    } else {
        // As wide as its text, and as high as its lines need at that width.
        auto* row = new QHBoxLayout;
        row->addWidget(message);
        // Takes the width the message leaves over, so the box isn't stretched across the card.
        row->addStretch();
        column->addLayout(row);
    }
    QPointer<AddProductController> c(controller);
    column->addWidget(ProductFormParts::submitButton(
        controller, QStringLiteral("Update stock"),
        [c] {
            // The guard turns a click into nothing once the controller is gone.
            if (c) c->submitUpdateStock();
        },
        form));
    return form;
}

QHBoxLayout* centred(QWidget* card) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    row->addWidget(card);
    row->addStretch();
    return row;
}

QWidget* widePage(AddProductController* controller, int cardWidth, const QMargins& margins,
                  int spacing, bool middle) {
    QWidget* cardBox = ProductFormParts::card(make(controller, /*messageFullWidth=*/true));
    // The width has to be fixed because the stretches on both sides in centred() would otherwise
    // leave the card at the width it asks for.
    cardBox->setFixedWidth(cardWidth);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("updateProductContent"));
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(margins);
    page->setSpacing(spacing);
    page->addWidget(ProductFormParts::breadcrumb(QStringLiteral("Update Stock")));
    if (middle) page->addStretch(1);
    page->addLayout(centred(cardBox));
    // With `middle`, equal stretches above and below split the spare height, 300 pixels into 150
    // and 150. Otherwise only this last one exists and the card stays up under the breadcrumb.
    page->addStretch(middle ? 1 : 0);
    return content;
}

void start(AddProductController* controller, const std::optional<Product>& product) {
    if (!product) return;
    // Compares ids only. A second start with the same product, for instance when another layout
    // uses the same controller, loads nothing and so doesn't overwrite a quantity already entered;
    // a different id replaces the form's content.
    if (controller->stockProductId() != product->id) controller->loadForUpdateStock(*product);
}

}  // namespace StockForm
