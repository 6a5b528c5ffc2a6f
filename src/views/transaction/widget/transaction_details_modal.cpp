/*
 * Lays out one sale as a scrolling column: title, number, information blocks, lines table, summary
 * and two buttons. The constructor copies the sale and builds everything once; nothing is
 * refreshed afterwards. While building, it also records the shown texts, which the accessors
 * return later. The widget paints its own rounded card and works out its size from the window's
 * width, because the blocks wrap and the height depends on the width. `show()` is the way in, and
 * closing goes through the dialog host.
 */
#include "views/transaction/widget/transaction_details_modal.h"

#include "custom/layout/wrap_row_layout.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/figure_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/sideways_strip.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "views/transaction/widget/transaction_format.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
QLabel* label(const QString& text, double size, QFont::Weight weight, const QString& color) {
    auto* l = new QLabel(text);
    // Plain text is forced because QLabel otherwise guesses the format, and a value that looks
    // like markup would be rendered instead of shown as written.
    l->setTextFormat(Qt::PlainText);
    l->setFont(KitFont::inter(size, weight));
    l->setStyleSheet(u"color: %1; background: transparent;"_s.arg(color));
    return l;
}

QPushButton* boxButton(const QString& text, const QString& name) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFont::inter(14, QFont::Medium));
    button->setFixedHeight(44);
    button->setStyleSheet(
        u"QPushButton { background: white; color: #344054; border: 1px solid #D0D5DD; "
        "border-radius: 8px; } QPushButton:pressed { background: #F2F4F7; }"
        "QPushButton:disabled { color: #98A2B3; }"_s);
    return button;
}
}  // namespace

TransactionDetailsModal::TransactionDetailsModal(const Transaction& transaction, QWidget* parent)
    : QWidget(parent), m_transaction(transaction) {
    setObjectName(u"transactionDetailsModal"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(u"transactionDetailsScroll"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and with the horizontal bar off the dialog scrolls
    // only up and down. This makes the information blocks wrap; the lines table has a sideways
    // strip of its own.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    outer->addWidget(m_scroll);

    m_inner = new QWidget;
    m_inner->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(m_inner);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);

    auto* title = label(u"Transaction Details"_s, 22, QFont::Bold, u"#101828"_s);
    title->setObjectName(u"transactionDetailsTitle"_s);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* number = label(u"Transaction ID "_s + Transaction::formatTransactionId(transaction.id),
                         15, QFont::Medium, AppColor::primaryColor.name());
    number->setObjectName(u"transactionDetailsNumber"_s);
    number->setAlignment(Qt::AlignCenter);
    column->addWidget(number);
    column->addSpacing(4);

    // The information blocks, wrapping onto further lines in a narrow dialog.
    auto* infoHost = new QWidget;
    infoHost->setObjectName(u"transactionDetailsInfo"_s);
    m_info = new WrapRowLayout(24, 12, infoHost);
    // An absent name and an empty one are treated alike: both end up as a dash in the block.
    const QString cashier = transaction.cashierName.value_or(QString());
    const QString status = transaction.statusOrDefault();
    const auto time = transaction.dateTime();
    // The order here is the order of `infoValues()`. A successful sale reads "Full Payment"; other
    // kinds show the text from `statusOrDefault()`.
    const QList<QPair<QString, QString>> blocks{
        {u"Cashier"_s, cashier.isEmpty() ? u"—"_s : cashier},
        {u"Payment Method"_s, transaction.paymentMethodLabel()},
        {u"Status"_s, transaction.statusKind == SaleStatus::Success ? u"Full Payment"_s : status},
        {u"Date"_s, TransactionFormat::date(time)},
        {u"Time"_s, TransactionFormat::time(time)},
    };
    for (const auto& [name, value] : blocks) {
        auto* block = new QWidget;
        auto* blockColumn = new QVBoxLayout(block);
        blockColumn->setContentsMargins(0, 0, 0, 0);
        blockColumn->setSpacing(6);
        blockColumn->addWidget(label(name, 12, QFont::Normal, u"#667085"_s));
        // The values come from the sale as the server keeps it (a cashier's name of any length):
        // each is cut with an ellipsis to the dialog's width and shows whole on hover, so that no
        // value makes the dialog wider than the window.
        auto* shown = new ElidedLabel(value);
        shown->setObjectName(u"transactionInfoValue"_s);
        // The styling is picked by the caption, so these comparisons must match the captions in
        // `blocks`. If "Status" were renamed only there, its value would lose the pill and be
        // drawn as ordinary text.
        if (name == u"Status"_s) {
            shown->setFont(KitFont::inter(12, QFont::Medium));
            shown->setColor(AppColor::primaryColor);
            auto* pill = new QWidget;
            pill->setObjectName(u"transactionStatusPill"_s);
            pill->setAttribute(Qt::WA_StyledBackground);
            // The colour is written with its alpha, since `name()` alone gives only red, green and
            // blue and would make a translucent colour opaque. The selector names the pill so that
            // the label inside does not inherit the background.
            pill->setStyleSheet(
                u"#transactionStatusPill { background: %1; border-radius: 11px; }"_s.arg(
                    AppColor::lightPrimaryColor.name(QColor::HexArgb)));
            auto* inside = new QHBoxLayout(pill);
            inside->setContentsMargins(10, 0, 10, 0);
            pill->setFixedHeight(24);
            inside->addWidget(shown);
            blockColumn->addWidget(pill, 0, Qt::AlignLeft);
        } else {
            shown->setFont(KitFont::inter(14, name == u"Cashier"_s || name == u"Payment Method"_s
                                                  ? QFont::DemiBold
                                                  : QFont::Normal));
            shown->setColor(QColor::fromRgb(0x101828));
            blockColumn->addWidget(shown);
        }
        m_infoValues.append(shown);
        m_info->addWidget(block);
    }
    column->addWidget(infoHost);

    // Both builders read `m_transaction` and fill `m_tableTexts` and `m_summaryTexts` as they go,
    // so they are meant to run once, from here.
    column->addWidget(buildLinesTable());
    column->addWidget(buildSummary());

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    m_cancel = boxButton(u"Cancel"_s, u"transactionDetailsCancel"_s);
    m_download = boxButton(u"Download"_s, u"transactionDetailsDownload"_s);
    // It only shows a sale: it opens on its close button.
    DialogHost::markMainButton(m_cancel);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_download, 1);
    column->addSpacing(4);
    column->addLayout(buttons);

    // QScrollArea turns on the widget's automatic background fill in `setWidget()`, so the fill
    // has to be switched off after this call; switching it off only earlier would leave the
    // content covering the painted card.
    m_scroll->setWidget(m_inner);
    // The dialog paints its own white card under the scrolling content.
    m_inner->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);

    // Both only close the dialog.
    connect(m_cancel, &QPushButton::clicked, this, [this] { DialogHost::closeFor(this); });
    connect(m_download, &QPushButton::clicked, this, [this] { DialogHost::closeFor(this); });
}

// Builds a grid with a header row and one row per displayed line item, and keeps the same texts in
// `m_tableTexts`. A sale with no items still gets its header.
QWidget* TransactionDetailsModal::buildLinesTable() {
    auto* table = new QWidget;
    table->setObjectName(u"transactionDetailsLines"_s);
    table->setAttribute(Qt::WA_StyledBackground);
    table->setStyleSheet(u"#transactionDetailsLines { background: %1; border-radius: 8px; }"_s.arg(
        AppColor::lightPrimaryColor.name(QColor::HexArgb)));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    for (int c = 0; c < 5; ++c) grid->setColumnStretch(c, 1);

    // The product's name gives way (cut with an ellipsis, whole on hover) down to its title's
    // width; the quantity, the figures and the titles are always whole: their columns take what
    // they need.
    QList<QWidget*> names;
    // The next grid row is the number of rows recorded so far: the header gets row 0, the first
    // item row 1. The list must therefore be empty at the start and grow by one with each call.
    auto addRow = [&](const QStringList& texts, bool header) {
        const int r = int(m_tableTexts.size());
        for (int c = 0; c < texts.size(); ++c) {
            // Only the product name of an item row (column 0, not the header) is a plain elided
            // label; the titles and the figures are figure labels.
            ElidedLabel* cell =
                c > 0 || header ? new FigureLabel(texts.at(c)) : new ElidedLabel(texts.at(c));
            if (c == 0) names.append(cell);
            cell->setObjectName(header ? u"transactionLinesTitle"_s : u"transactionLinesCell"_s);
            cell->setFont(
                KitFont::inter(header ? 12 : 13, header ? QFont::DemiBold : QFont::Normal));
            cell->setColor(QColor::fromRgb(header ? 0x344054 : 0x475467));
            // With the Ignored policy the layout disregards the cell's preferred width, so a long
            // product name cannot widen its column. The equal stretches share out the width, down
            // to the cells' minimum widths.
            cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            grid->addWidget(cell, r, c);
        }
        m_tableTexts.append(texts);
    };
    addRow({u"Product"_s, u"Qty"_s, u"Price"_s, u"Dis."_s, u"Total"_s}, true);
    // The discount is cast to a whole number, which drops any fraction: 12.75 would show as 12.
    for (const TransactionLineItem& line : m_transaction.displayLineItems())
        addRow({line.name, TransactionFormat::units(line.quantity),
                TransactionFormat::money(line.unitPrice), QString::number(qint64(line.discount)),
                TransactionFormat::money(line.lineTotal)},
               false);
    // This comes after the last row, so that `names` holds the whole first column, title included,
    // and before the table's minimum width is measured for the strip.
    FigureLabel::lineUp(names);
    // Narrower than its figures need, the table moves sideways under its own bar.
    return new SidewaysStrip(table, table->minimumSizeHint().width());
}

QWidget* TransactionDetailsModal::buildSummary() {
    auto* summary = new QWidget;
    summary->setObjectName(u"transactionDetailsSummary"_s);
    auto* grid = new QGridLayout(summary);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    // Column 0 holds no widget; it takes the spare width and pushes the captions and amounts to
    // the right edge.
    grid->setColumnStretch(0, 1);
    // The lines give the subtotal; the total is what the sale itself recorded.
    m_summaryTexts = {{u"Subtotal"_s, TransactionFormat::money(m_transaction.subtotal())},
                      {u"Discount"_s, TransactionFormat::money(0)},
                      {u"Tax"_s, TransactionFormat::money(0)},
                      {u"Total"_s, TransactionFormat::money(m_transaction.totalAmount)}};
    // The last row is the total and is drawn heavier and darker: with four rows that is r == 3. A
    // row added after it would take over that look.
    for (int r = 0; r < m_summaryTexts.size(); ++r) {
        const bool total = r == m_summaryTexts.size() - 1;
        auto* name = label(m_summaryTexts.at(r).first, 14, total ? QFont::DemiBold : QFont::Normal,
                           total ? u"#101828"_s : u"#475467"_s);
        name->setFixedWidth(100);
        auto* amount = label(m_summaryTexts.at(r).second, 14, total ? QFont::Bold : QFont::Normal,
                             total ? u"#101828"_s : u"#475467"_s);
        // The caption is part of the object name, as in "transactionSummaryTotal", so changing a
        // caption also changes the name by which the amount is found.
        amount->setObjectName(u"transactionSummary"_s + m_summaryTexts.at(r).first);
        amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(name, r, 1);
        grid->addWidget(amount, r, 2);
    }
    return summary;
}

QStringList TransactionDetailsModal::infoValues() const {
    QStringList out;
    for (const ElidedLabel* value : m_infoValues) out.append(value->text());
    return out;
}

// The width is the host's less 16, at most 700 and at least 200: a host of 1000 gives 700, one of
// 500 gives 484, and one of 210 gives 194, raised to 200. Without a parent the navigator's window
// is the host; if there is none, or it has no width yet, the maximum is used.
QSize TransactionDetailsModal::sizeHint() const {
    QWidget* host = parentWidget() ? parentWidget() : Navigator::instance().window();
    int width = kMaxWidth;
    if (host && host->width() > 0) width = qMin(kMaxWidth, host->width() - 16);
    width = qMax(width, 200);
    // The height is asked for at exactly this width, because a narrower dialog wraps the
    // information blocks onto more lines and grows taller.
    const int height = m_inner->layout()->totalHeightForWidth(width);
    return {width, height};
}

// Draws the white card with rounded corners; the scroll area and its content stay transparent so
// that it shows through.
void TransactionDetailsModal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), 12, 12);
}

// The modal is created without a parent and handed to the dialog host, and a tap on the barrier is
// allowed to dismiss it because there is no input to lose.
DialogHandle* TransactionDetailsModal::show(const Transaction& transaction) {
    DialogHost::Options options;
    options.dismissOnBarrierTap = true;
    return DialogHost::open(new TransactionDetailsModal(transaction), options);
}
