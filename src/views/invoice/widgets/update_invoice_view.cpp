/*
 * Builds the payment form for the controller's selected invoice and keeps it showing the
 * controller's state. The constructor looks the controller up, builds the card, places it in the
 * page frame and then calls `refresh`, which runs again on each `paymentChanged`. Input goes the
 * other way: the amount box is built on the controller's own `amountPaidCtrl`, a chosen method is
 * passed to `setPaymentMethod`, and the button calls `updatePayment`. Without a controller the
 * card ends after its text lines, and the input widgets stay null.
 */
#include "views/invoice/widgets/update_invoice_view.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/form_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/primary_button.h"
#include "platform/widgets/navigator.h"
#include "views/invoice/widgets/date_box.h"
#include "views/invoice/widgets/form_input_box.h"
#include "views/invoice/widgets/form_select_box.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kGap = 14;

// The box is returned without a parent, so the caller must place it in a layout or give it one.
// The label and the control become its children through the column.
QWidget* labelled(const QString& label, QWidget* control) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new FormLabel(label));
    column->addWidget(control);
    return box;
}
}  // namespace

// `refresh` cuts this text by position, so the opening "Invoice " must stay eight characters long.
// An id of 0 counts as having no number.
QString UpdateInvoiceView::invoiceNumberText(InvoiceController* controller) {
    const auto invoice = controller ? controller->selectedInvoice() : std::nullopt;
    const QString number = invoice && invoice->id != 0 ? InvoiceController::formatInvoiceNo(invoice->id) : u"INV-—"_s;
    return u"Invoice #"_s + number;
}

// The empty result without an invoice has a use: `refresh` hides the amounts and the note below
// them when it gets one.
QString UpdateInvoiceView::amountsText(InvoiceController* controller) {
    const auto invoice = controller ? controller->selectedInvoice() : std::nullopt;
    if (!invoice) return {};
    // A wrapped line never splits an amount.
    return u"Invoice total: "_s + InvoiceController::formatMoneyUnbroken(invoice->total()) +
           u"  ·  Already paid: "_s + InvoiceController::formatMoneyUnbroken(invoice->amountPaid);
}

UpdateInvoiceView::UpdateInvoiceView(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    m_controller = InvoiceController::find();  // registered by the invoice list
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    auto* content = new QWidget;
    content->setObjectName(u"updateInvoiceContent"_s);
    content->setStyleSheet(u"#updateInvoiceContent { background: %1; }"_s.arg(AppColor::bgcolor.name()));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);
    if (kind == Kind::Desktop) {
        // A round white button with the arrow, then "Back".
        QAbstractButton* back = CategoryPageKit::backLink(
            nullptr, [] { Navigator::instance().goBack(); }, KitFont::inter(14, QFont::Medium));
        back->setObjectName(u"updateBack"_s);
        auto* row = new QHBoxLayout;
        row->addWidget(back);
        row->addStretch(1);
        column->addLayout(row);
    }
    auto* centre = new QHBoxLayout;
    if (kind != Kind::Mobile) centre->addStretch(1);
    // The factor of 100 against 1 on either side lets the card grow to its maximum width first;
    // the side stretches then share the rest and centre it. With 1000 to fill on desktop, the card
    // gets 520 and about 240 is left on each side.
    centre->addWidget(buildCard(), 100);
    if (kind != Kind::Mobile) centre->addStretch(1);
    column->addLayout(centre);
    column->addStretch(1);

    QWidget* body = content;
    // Tablet and mobile pages scroll up and down only. The content is resized with the scroll
    // area, so it follows the page's width, and the scroll area owns it from `setWidget` on.
    if (kind != Kind::Desktop) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(u"updateInvoiceScroll"_s);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(content);
        body = scroll;
    }
    m_frame = MainPageFrame::fillOpenedPage(this, MainPageFrame::kindOf(kind), body,
                                            u"Update Invoice"_s, true);
    if (m_controller) connect(m_controller, &InvoiceController::paymentChanged, this, &UpdateInvoiceView::refresh);
    // Fills the labels and fields for the first time; the signal connected above only covers later
    // changes.
    refresh();
}

QWidget* UpdateInvoiceView::buildCard() {
    auto* card = new QWidget;
    card->setObjectName(u"updateInvoiceCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    // The rule names the card's object name, so the border and round corners do not spread to the
    // widgets inside it.
    card->setStyleSheet(u"#updateInvoiceCard { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s);
    if (m_kind != Kind::Mobile) card->setMaximumWidth(m_kind == Kind::Desktop ? 520 : 760);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    if (m_kind != Kind::Mobile) {
        auto* title = new QLabel(u"Update Invoice"_s);
        title->setObjectName(u"updateTitle"_s);
        title->setFont(KitFont::inter(20, QFont::DemiBold));
        title->setStyleSheet(u"color: #101828;"_s);
        column->addWidget(title);
    }
    m_invoiceLine = new QLabel;
    m_invoiceLine->setObjectName(u"updateInvoiceNumber"_s);
    m_invoiceLine->setFont(KitFont::inter(15, QFont::DemiBold));
    // Rich text is needed here because `refresh` gives the word and the number different colours
    // with spans.
    m_invoiceLine->setTextFormat(Qt::RichText);
    column->addWidget(m_invoiceLine);
    // What the invoice comes to and what is recorded so far.
    m_amounts = new QLabel;
    m_amounts->setObjectName(u"updateInvoiceAmounts"_s);
    m_amounts->setTextFormat(Qt::PlainText);
    m_amounts->setWordWrap(true);
    m_amounts->setFont(KitFont::plexSans(12.91, QFont::Medium));
    m_amounts->setStyleSheet(u"color: #667085;"_s);
    column->addWidget(m_amounts);
    // "Amount Paid" replaces the amount recorded as paid: said plainly, so that no one types
    // this payment alone and takes the earlier ones off the invoice.
    m_amountNote = new QLabel(kAmountNote);
    m_amountNote->setObjectName(u"updateInvoiceAmountNote"_s);
    m_amountNote->setTextFormat(Qt::PlainText);
    m_amountNote->setWordWrap(true);
    m_amountNote->setFont(KitFont::plexSans(12.91, QFont::Medium));
    m_amountNote->setStyleSheet(u"color: #344054;"_s);
    column->addWidget(m_amountNote);

    // From here on the widgets need a controller. `m_submit` and the other fields stay null after
    // this return, which is why `refresh` stops early in that case.
    if (!m_controller) return card;
    // The callbacks below hold this guarded pointer, which turns null when the controller is
    // destroyed, so a late press or choice does nothing.
    QPointer<InvoiceController> c = m_controller;
    m_amount = new FormInputBox(m_controller->amountPaidCtrl(), u"0.00"_s);
    m_amount->setObjectName(u"amountPaidBox"_s);
    m_method = new FormSelectBox(u"Choose option"_s);
    m_method->setObjectName(u"paymentMethodBox"_s);
    connect(m_method, &FormSelectBox::chosen, this, [c](const QString& method) {
        if (c) c->setPaymentMethod(method);
    });
    // Made empty; `refresh` writes the date into it.
    m_date = new DateBox(DateBox::Kind::Fixed, QString());
    // The order matters: `placeFields` puts the boxes in place by their index, and the other
    // layouts add them in the same order.
    m_fieldBoxes = {labelled(u"Amount Paid"_s, m_amount), labelled(u"Payment Method"_s, m_method),
                    labelled(u"Payment Date"_s, m_date)};
    m_fields = new QWidget;
    m_fields->setObjectName(u"paymentFields"_s);
    if (m_kind == Kind::Tablet) {
        // Placed by hand: three in a row from 680 of inner width, else two and one below.
        for (QWidget* w : std::as_const(m_fieldBoxes)) w->setParent(m_fields);
        // This widget has no layout on a tablet, so its resize events are what trigger
        // `placeFields`.
        m_fields->installEventFilter(this);
    } else {
        QBoxLayout* layout = m_kind == Kind::Desktop ? static_cast<QBoxLayout*>(new QHBoxLayout(m_fields))
                                                     : static_cast<QBoxLayout*>(new QVBoxLayout(m_fields));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(kGap);
        for (QWidget* w : std::as_const(m_fieldBoxes)) layout->addWidget(w, 1);
    }
    column->addWidget(m_fields);

    m_notice = new QLabel;
    m_notice->setObjectName(u"updatePaymentNotice"_s);
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setFont(KitFont::inter(13, QFont::Medium));
    m_notice->setStyleSheet(
        u"QLabel { background: #FFFAEB; border: 1px solid #FEC84B; color: #B54708;"
        " border-radius: 10px; padding: 10px 12px; }"_s);
    // Stays hidden until `refresh` finds a notice to show.
    m_notice->hide();
    column->addWidget(m_notice);

    m_submit = new PrimaryButton(u"Update Payment"_s);
    m_submit->setObjectName(u"updatePaymentButton"_s);
    m_submit->setColor(AppColor::primaryColor);
    m_submit->setDisabledColor(QColor::fromRgba(0x990635D1));
    m_submit->setFixedHeight(44);
    m_submit->setOnPressed([c] {
        if (c) c->updatePayment();
    });
    column->addWidget(m_submit);
    return card;
}

// Lays the boxes out from the inner width. At 700 there is one row, each box (700 - 28) / 3 = 224
// wide, starting at 0, 238 and 476. At 600 there are two columns of (600 - 14) / 2 = 293, and the
// third box goes to the left of a second row, `h + 14` down. The first box's height is used for
// all of them, and a remainder of the division is left unused at the right.
void UpdateInvoiceView::placeFields(int innerWidth) {
    const bool three = innerWidth >= 680;
    const int h = m_fieldBoxes.isEmpty() ? 0 : m_fieldBoxes.first()->sizeHint().height();
    const int w = three ? (innerWidth - 2 * kGap) / 3 : (innerWidth - kGap) / 2;
    for (int i = 0; i < m_fieldBoxes.size(); ++i) {
        const int rowIndex = three ? 0 : i / 2;
        const int colIndex = three ? i : i % 2;
        m_fieldBoxes[i]->setGeometry(colIndex * (w + kGap), rowIndex * (h + kGap), w, h);
    }
    // Without a layout the container has no height of its own to report, so it is set here. That
    // can cause another resize event, but the width decides the placing, so a second pass at the
    // same width sets the same height and the process ends.
    m_fields->setFixedHeight(three ? h : 2 * h + kGap);
}

// The event is only observed: the base class's answer is returned, so the container still handles
// its own resize.
bool UpdateInvoiceView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_fields && event->type() == QEvent::Resize) placeFields(m_fields->width());
    return QWidget::eventFilter(watched, event);
}

// Copies the controller's state into the widgets and writes nothing back. The typed amount is left
// alone, so a refresh from here does not overwrite it.
void UpdateInvoiceView::refresh() {
    // `mid(8)` drops "Invoice " and keeps the "#", so "Invoice #INV-00012" leaves "#INV-00012" for
    // the blue span. The text is escaped because the label reads it as HTML.
    m_invoiceLine->setText(
        u"<span style='color:#101828'>Invoice </span><span style='color:#4F6BED'>%1</span>"_s.arg(
            invoiceNumberText(m_controller).mid(8).toHtmlEscaped()));
    m_amounts->setText(amountsText(m_controller));
    m_amounts->setVisible(!m_amounts->text().isEmpty());
    m_amountNote->setVisible(!m_amounts->text().isEmpty());
    // The lines above cope with a missing controller; what follows uses widgets that exist only
    // when the card was built with one.
    if (!m_controller || !m_submit) return;
    m_notice->setText(m_controller->paymentNotice());
    m_notice->setVisible(!m_notice->text().isEmpty());
    QList<FormSelectBox::Item> methods;
    for (const QString& m : m_controller->paymentMethods()) methods.append({m, m});
    m_method->setItems(methods);
    const QString method = m_controller->paymentMethod();
    // An empty method is passed as no value at all, not as an option with an empty name.
    m_method->setValue(method.isEmpty() ? std::nullopt : std::optional<QString>(method));
    // When the controller has no payment date, today's is shown. It is for display and is not
    // stored in the controller.
    const auto date = m_controller->paymentDate().value_or(QDateTime::currentDateTime());
    m_date->setText(InvoiceController::formatDate(date.date()));
    const bool updating = m_controller->isUpdatingPayment();
    const bool fullyPaid = m_controller->selectedIsFullyPaid();
    // The button is blocked for two reasons, and updating comes first in the label: while a
    // payment is being sent the text is empty beside the loading state, even for an invoice
    // already paid in full.
    m_submit->setButtonDisabled(updating || fullyPaid);
    m_submit->setLoading(updating);
    m_submit->setLabel(updating ? QString() : fullyPaid ? u"Fully Paid"_s : u"Update Payment"_s);
}
