/*
 * Shows the controller's current invoice as a card, laid out differently for desktop, tablet and
 * mobile. The constructor builds the lasting surroundings once (scroll area, back link, the row
 * for the card), and `rebuild` swaps just the card whenever the controller reports changed
 * details. While a desktop or mobile page with an invoice is visible, the controller also holds a
 * function that draws the card into an image; it is withdrawn when the page hides or the card is
 * replaced. The card's buttons call the controller with the invoice the card was built from.
 */
#include "views/invoice/widgets/invoice_details_view.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/figure_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/status_pill.h"
#include "platform/widgets/navigator.h"
#include "views/invoice/widgets/invoice_items_table.h"
#include "views/invoice/widgets/invoice_status_pill.h"

#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {
const QColor kDark = QColor::fromRgba(0xFF101828);
const QColor kGrey = QColor::fromRgba(0xFF667085);

// Plain text format makes names and addresses from the invoice appear literally, even if they
// contain markup. Long values wrap unless the caller turns that off.
QLabel* text(const QString& value, double size, QFont::Weight weight, const QColor& color, const QString& name = {}) {
    auto* label = new QLabel(value);
    if (!name.isEmpty()) label->setObjectName(name);
    label->setFont(KitFont::inter(size, weight));
    label->setStyleSheet(u"color: %1;"_s.arg(color.name()));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// An amount on one line, always whole.
ElidedLabel* amountText(const QString& value, double size, QFont::Weight weight,
                        const QColor& color, const QString& name = {}) {
    auto* label = new FigureLabel(value);
    if (!name.isEmpty()) label->setObjectName(name);
    label->setFont(KitFont::inter(size, weight));
    label->setColor(color);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QFrame* rule() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #EAECF0; border: none;"_s);
    return line;
}

// A grey label over its content.
QWidget* col(const QString& label, QWidget* content) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(text(label, 12, QFont::Medium, kGrey));
    column->addWidget(content);
    return box;
}

// The stretch after the pill keeps it at its own width on the left instead of spreading over the
// column.
QWidget* pillBox(const QString& status) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(statusPillFromStatus(status));
    row->addStretch(1);
    return box;
}

QWidget* customer(const Invoicemodel& i, InvoiceDetailsView::Kind kind) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(text(i.customerName, 14, QFont::DemiBold, kDark, u"detailsCustomer"_s));
    column->addWidget(text(InvoiceDetailsView::emailLine(i.customerEmail, kind), 13, QFont::Normal, kGrey,
                           u"detailsEmail"_s));
    return box;
}

// `name` identifies the row, and with "Value" added its amount: `sumTotal` holds `sumTotalValue`.
QWidget* sumRow(const QString& label, const QString& value, bool bold, const QString& name) {
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 6, 0, 6);
    QLabel* title = text(label, 13, bold ? QFont::DemiBold : QFont::Normal, bold ? kDark : kGrey);
    title->setWordWrap(false);
    layout->addWidget(title);
    layout->addStretch(1);
    // The factor of 1000 against the stretch's 1 gives the amount practically all the spare width,
    // while its right alignment keeps the figures at the edge.
    layout->addWidget(
        amountText(value, 13, bold ? QFont::Bold : QFont::Medium, kDark, name + u"Value"_s), 1000);
    return row;
}

QWidget* sums(const Invoicemodel& i) {
    auto* box = new QWidget;
    box->setObjectName(u"invoiceSums"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Taken once, so that the total and the balance rest on the same figure. With a total of 120
    // and 50 paid the balance is 70; with 150 paid it is -30, as nothing limits it to zero.
    const double total = i.total();
    const struct {
        const char* label;
        double value;
        bool bold;
        const char* name;
    } rows[] = {{"Subtotal", i.subtotal(), false, "sumSubtotal"}, {"Discount", i.discount(), false, "sumDiscount"},
                {"Tax", i.tax(), false, "sumTax"},                {"Total", total, true, "sumTotal"},
                {"Amount Paid", i.amountPaid, false, "sumPaid"},   {"Balance", total - i.amountPaid, true, "sumBalance"}};
    bool first = true;
    for (const auto& r : rows) {
        // Lines go between the rows only, so none stands above the first.
        if (!first) column->addWidget(rule());
        first = false;
        column->addWidget(sumRow(QString::fromLatin1(r.label), InvoiceController::formatMoney(r.value), r.bold,
                                 QString::fromLatin1(r.name)));
    }
    return box;
}

QWidget* mobileLine(const ItemModel& line) {
    auto* card = new QWidget;
    card->setObjectName(u"mobileItemCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"#mobileItemCard { background: #F9FAFB; border: 1px solid #EAECF0; border-radius: 8px; }"_s);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    column->addWidget(text(line.product.itemName, 14, QFont::DemiBold, kDark));
    auto* second = new QHBoxLayout;
    ElidedLabel* each = amountText(
        QString::number(line.quantity) + u" × "_s + InvoiceController::formatMoney(line.unitPrice),
        13, QFont::Normal, kGrey);
    // `amountText` aligns to the right; here the quantity and unit price start at the left edge,
    // opposite the line's total.
    each->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    second->addWidget(each, 1);
    second->addWidget(
        amountText(InvoiceController::formatMoney(line.total()), 13, QFont::Bold, kDark), 1);
    column->addLayout(second);
    column->addWidget(text(u"Discount: 0"_s, 12, QFont::Normal, kGrey));
    return card;
}

QPushButton* cardButton(const QString& name, const QString& label, bool filled) {
    auto* button = new QPushButton(label);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(44);
    button->setFont(KitFont::inter(14, QFont::DemiBold));
    // A single `arg` fills every `%1`, so the outlined button gets the same colour for its text
    // and its border.
    button->setStyleSheet(filled ? u"QPushButton { background: %1; color: white; border: none; border-radius: 8px; }"_s.arg(
                                       AppColor::primaryColor.name())
                                 : u"QPushButton { background: white; color: %1; border: 1px solid %1; border-radius: 8px; }"_s.arg(
                                       AppColor::primaryColor.name()));
    return button;
}

// The white card with rounded corners.
class Card : public QWidget {
public:
    // A width of 0 or less sets no limit; the mobile card uses this to fill the page.
    explicit Card(int maxWidth) {
        setObjectName(u"invoiceDetailsCard"_s);
        // Makes this QWidget subclass paint the background and border from its style sheet.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(u"#invoiceDetailsCard { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s);
        if (maxWidth > 0) setMaximumWidth(maxWidth);
    }
};

// The new object name no longer matches the selector in the sheet that `Card` sets, so the same
// look is set again under the new name.
QWidget* emptyState() {
    auto* card = new Card(560);
    card->setObjectName(u"invoiceDetailsEmpty"_s);
    card->setStyleSheet(u"#invoiceDetailsEmpty { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 40, 24, 40);
    QLabel* message = text(u"No invoice selected."_s, 14, QFont::Medium, kGrey, u"noInvoiceSelected"_s);
    message->setAlignment(Qt::AlignCenter);
    column->addWidget(message);
    return card;
}

// The card at `ratio` image pixels per logical pixel, at its laid-out size (also where it is
// scrolled out of view); none while it is not on screen.
std::optional<QImage> drawCard(QWidget* card, qreal ratio) {
    // The card may have been deleted or its page hidden since the drawing function was handed out;
    // both give no image.
    if (!card || !card->isVisible()) return std::nullopt;
    const QSize logical = card->size();
    // Rounded up so that a partial pixel at the edge is not lost: at a ratio of 1.25, a card 101
    // wide gives 127 pixels, not 126.
    QImage image(int(std::ceil(logical.width() * ratio)), int(std::ceil(logical.height() * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    // Must be set before painting starts: the painter then works in logical pixels, and the card
    // fills the image at any ratio.
    image.setDevicePixelRatio(ratio);
    // A new image has undefined content; the clear fill also leaves the area outside the rounded
    // corners transparent.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&image);
        // Passing `DrawChildren` alone leaves out the window background, which would otherwise
        // fill the transparent corners.
        card->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    return image;
}
}  // namespace

// An address of spaces only counts as missing on tablet and mobile but is shown as it is on
// desktop. A present address is returned untrimmed.
QString InvoiceDetailsView::emailLine(const QString& email, Kind kind) {
    const bool missing = kind == Kind::Desktop ? email.isEmpty() : email.trimmed().isEmpty();
    return missing ? u"—"_s : email;
}

// Puts together a complete card without a parent; the caller's layout adopts it. The parts come in
// the same order for each kind: title, number, customer and dates, items, sums. `kind` decides how
// they are arranged, and the buttons close the card except on the tablet. The controller may be
// null, in which case the buttons do nothing.
QWidget* InvoiceDetailsView::buildCard(InvoiceController* controller, const Invoicemodel& i, Kind kind) {
    auto* card = new Card(kind == Kind::Desktop ? 560 : kind == Kind::Tablet ? 720 : 0);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    QLabel* title = text(u"Invoice Details"_s, 18, QFont::DemiBold, kDark, u"detailsTitle"_s);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* number = new QLabel;
    number->setObjectName(u"detailsNumber"_s);
    number->setFont(KitFont::inter(15, QFont::DemiBold));
    number->setTextFormat(Qt::RichText);
    // Rich text because one label carries two colours. Both values go in with a single `arg` call,
    // so a percent sign in one cannot be taken for a placeholder.
    number->setText(u"<span style='color:#101828'>Invoice </span><span style='color:%1'>#%2</span>"_s.arg(
        AppColor::primaryColor.name(), InvoiceController::formatInvoiceNo(i.id)));
    column->addWidget(number);

    const QString status = i.paymentStatus();
    const QString issue = InvoiceController::formatBackendDate(i.issueDate);
    const QString due = InvoiceController::formatBackendDate(i.dueDate);
    auto dateText = [](const QString& value) { return text(value, 13, QFont::Medium, kDark); };
    // Desktop puts the four fields in one row at 2:1:1:1, tablet in two rows of two, and mobile
    // stacks customer and status above a row with both dates.
    if (kind == Kind::Desktop) {
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(col(u"Customer"_s, customer(i, kind)), 2, Qt::AlignTop);
        row->addWidget(col(u"Status"_s, pillBox(status)), 1, Qt::AlignTop);
        row->addWidget(col(u"Issue Date"_s, dateText(issue)), 1, Qt::AlignTop);
        row->addWidget(col(u"Due Date"_s, dateText(due)), 1, Qt::AlignTop);
        column->addLayout(row);
    } else if (kind == Kind::Tablet) {
        auto* first = new QHBoxLayout;
        first->addWidget(col(u"Customer"_s, customer(i, kind)), 2, Qt::AlignTop);
        first->addWidget(col(u"Status"_s, pillBox(status)), 1, Qt::AlignTop);
        column->addLayout(first);
        auto* second = new QHBoxLayout;
        second->addWidget(col(u"Issue Date"_s, dateText(issue)), 1);
        second->addWidget(col(u"Due Date"_s, dateText(due)), 1);
        column->addLayout(second);
    } else {
        column->addWidget(col(u"Customer"_s, customer(i, kind)));
        column->addWidget(col(u"Status"_s, pillBox(status)));
        auto* dates = new QHBoxLayout;
        dates->addWidget(col(u"Issue Date"_s, dateText(issue)), 1);
        dates->addWidget(col(u"Due Date"_s, dateText(due)), 1);
        column->addLayout(dates);
    }

    if (kind == Kind::Mobile) {
        column->addWidget(text(u"Items"_s, 15, QFont::DemiBold, kDark, u"itemsHeading"_s));
        for (const ItemModel& line : i.items) column->addWidget(mobileLine(line));
    } else {
        column->addWidget(new InvoiceItemsTable(
            i.items, kind == Kind::Desktop ? InvoiceItemsTable::Kind::Desktop : InvoiceItemsTable::Kind::Tablet));
    }

    QWidget* totals = sums(i);
    if (kind == Kind::Mobile) {
        column->addWidget(totals);
    } else {
        // The sums keep a fixed width, and the stretch in front of them pushes them to the card's
        // right edge.
        totals->setFixedWidth(kind == Kind::Desktop ? 220 : 270);
        auto* right = new QHBoxLayout;
        right->addStretch(1);
        right->addWidget(totals);
        column->addLayout(right);
    }

    // The tablet card ends with the sums; everything below concerns the two buttons.
    if (kind == Kind::Tablet) return card;
    // The buttons can outlive the controller, so they hold a guarded pointer. They also capture a
    // copy of the invoice: `i` is a reference that need not last beyond this call, and a click
    // acts on exactly the invoice on display.
    QPointer<InvoiceController> c(controller);
    QPushButton* download = cardButton(u"downloadInvoice"_s, u"Download Invoice"_s, false);
    QPushButton* remind = cardButton(u"sendReminder"_s, kind == Kind::Desktop ? u"Send reminder"_s : u"Send message"_s, true);
    QObject::connect(download, &QPushButton::clicked, card, [c, i] {
        if (c) c->downloadInvoice(i);
    });
    // The mobile "Send message" sends the same reminder as the desktop button.
    QObject::connect(remind, &QPushButton::clicked, card, [c, i] {
        if (c) c->sendReminder(i);
    });
    if (kind == Kind::Desktop) {
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        buttons->addWidget(download, 1);
        buttons->addWidget(remind, 1);
        column->addLayout(buttons);
    } else {
        column->addWidget(download);
        column->addWidget(remind);
    }
    return card;
}

// The order matters at the end: the card row must exist before `rebuild` fills it. Without a
// controller the page still opens, with the "No invoice selected." card, and no signal will change
// it.
InvoiceDetailsView::InvoiceDetailsView(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    m_controller = InvoiceController::find();  // registered by the invoice list
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"invoiceDetailsScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    content->setObjectName(u"invoiceDetailsContent"_s);
    content->setStyleSheet(u"#invoiceDetailsContent { background: %1; }"_s.arg(AppColor::bgcolor.name()));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(AppPadding::pagePadding);
    m_column->setSpacing(12);
    scroll->setWidget(content);

    if (kind != Kind::Mobile) {
        // The back arrow in a small square, then "Back".
        QAbstractButton* back = CategoryPageKit::backLink(
            nullptr, [] { Navigator::instance().goBack(); }, KitFont::inter(14, QFont::Medium),
            CategoryPageKit::BackBox::Square);
        back->setObjectName(u"detailsBack"_s);
        auto* row = new QHBoxLayout;
        row->addWidget(back);
        row->addStretch(1);
        m_back = back;
        m_column->addLayout(row);
    }
    // The card centred at its largest width (the phone's takes the whole width).
    m_cardRow = new QHBoxLayout;
    m_cardRow->setContentsMargins(0, 0, 0, 0);
    // Two stretches are added in a row on purpose: `rebuild` inserts the card at index 1, between
    // them.
    if (kind != Kind::Mobile) {
        m_cardRow->addStretch(1);
        m_cardRow->addStretch(1);
    }
    m_column->addLayout(m_cardRow);
    m_column->addStretch(1);

    m_frame = MainPageFrame::fillOpenedPage(this, MainPageFrame::kindOf(kind), scroll,
                                            u"Invoice Details"_s);
    if (m_controller) connect(m_controller, &InvoiceController::detailsChanged, this, &InvoiceDetailsView::rebuild);
    rebuild();
}

// Called once by the constructor and then on each `detailsChanged`. It makes a new card instead of
// updating the old one, so nothing from the previous invoice can remain.
void InvoiceDetailsView::rebuild() {
    if (m_card) {
        // Withdrawn while the old card still exists, so that the controller isn't left with a
        // target about to be deleted.
        if (m_controller) m_controller->clearCaptureTarget(m_card);
        // Hiding takes the old card out of view at once, while deletion waits for the event loop.
        // If the signal arrives during a click on one of the card's own buttons, that button must
        // survive until its handler returns.
        m_card->hide();
        m_card->deleteLater();
    }
    const auto invoice = m_controller ? m_controller->currentInvoice() : std::nullopt;
    m_card = invoice ? buildCard(m_controller, *invoice, m_kind) : emptyState();
    // The tablet shows its "Back" only together with an invoice.
    if (m_back && m_kind == Kind::Tablet) m_back->setVisible(invoice.has_value());
    // Against the two stretches of 1, the factor of 100 lets the card grow to its maximum width
    // first; what remains is shared equally. In a row 1000 wide, a desktop card of 560 gets 220 on
    // either side. The old card may still be in the row, but being hidden it takes no space.
    if (m_kind == Kind::Mobile)
        m_cardRow->addWidget(m_card);
    else
        m_cardRow->insertWidget(1, m_card, 100);
    // During construction the page is not yet visible, so the first card is offered by
    // `showEvent`; this covers changes while the page is open.
    if (invoice && m_kind != Kind::Tablet && m_controller && isVisible()) offerCard();
}

// Callers must have checked `m_controller`. The function keeps a guarded pointer to this very
// card, so a call after the card's deletion gives no image instead of reaching a dead widget.
void InvoiceDetailsView::offerCard() {
    m_controller->setCaptureTarget(m_card, [card = QPointer<QWidget>(m_card)](qreal ratio) {
        return drawCard(card, ratio);
    });
}

// Offers the card on the first showing and again each time the page comes back, since hiding
// withdrew it. The tablet is left out, as its card has no download button.
void InvoiceDetailsView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_controller && m_controller->currentInvoice() && m_kind != Kind::Tablet) offerCard();
}

// A hidden card can't be drawn, so the offer ends here. This also runs when none was made, as on
// the tablet or with the empty card.
void InvoiceDetailsView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (m_controller) m_controller->clearCaptureTarget(m_card);
}
