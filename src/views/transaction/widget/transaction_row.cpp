/*
 * Defines the columns shared by the header and the rows, and builds one table row from a
 * transaction. The constructor first turns the transaction into seven texts in column order, then
 * puts the first six in elided labels and the last in a badge, and adds the button that calls the
 * caller's callback. The texts are made once and the row has no way to update them, so changed
 * data needs a new row.
 */
#include "views/transaction/widget/transaction_row.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/table_columns.h"
#include "views/transaction/widget/transaction_format.h"
#include "views/transaction/widget/transaction_status_badge.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

// The order of this list is part of the contract: the header titles and the row's text cells are
// placed by index, so moving a column here means moving its title and its text as well. The status
// badge and the action cells are placed by key.
TableColumns* TransactionColumns::make(QObject* parent) {
    using Kind = TableColumns::Kind;
    TableColumns::Options options;
    options.inset = {0, kGap, 0, 4};
    options.left = kSidePadding;
    // The right padding is shorter than the left by one gap: 16 - 8 = 8.
    options.right = kSidePadding - kGap;
    // The action column has a fixed width instead of a weight, the same width that the row gives
    // its action widget.
    TableColumns::Column action{u"action"_s, Kind::Fixed};
    action.width = kActionWidth;
    return new TableColumns({{u"id"_s, Kind::Whole, 4},
                             {u"quantity"_s, Kind::Whole, 2},
                             {u"cashier"_s, Kind::Name, 3},
                             {u"paymentMethod"_s, Kind::Whole, 3},
                             {u"amount"_s, Kind::Whole, 3},
                             {u"dateTime"_s, Kind::Whole, 3},
                             {u"status"_s, Kind::Whole, 2},
                             action},
                            options, parent);
}

TransactionRow::TransactionRow(TableColumns* columns, const Transaction& transaction,
                               std::function<void()> onView, QWidget* parent)
    : WeightedRow(columns, 12, parent), m_transaction(transaction) {
    setObjectName(u"transactionRow"_s);
    setFixedHeight(kHeight);
    setBackground(Qt::white);

    // A missing name and an empty one are treated alike, and both show as a dash.
    const QString cashier = transaction.cashierName.value_or(QString());
    m_texts = {Transaction::formatTransactionId(transaction.id),
               QString::number(transaction.displayTotalQuantity()),
               cashier.isEmpty() ? u"—"_s : cashier,
               transaction.paymentMethodLabel(),
               TransactionFormat::amount(transaction.totalAmount),
               TransactionFormat::dateTime(transaction.dateTime()),
               transaction.statusOrDefault()};

    // The status comes last and gets a badge instead of a label, so of the seven texts only
    // indexes 0 to 5 are handled in the loop.
    const int textColumns = int(m_texts.size()) - 1;
    for (int i = 0; i < textColumns; ++i) {
        auto* cell = new ElidedLabel(m_texts.at(i));
        cell->setObjectName(u"transactionCell%1"_s.arg(i));
        cell->setFont(KitFont::inter(14, i == 0 ? QFont::Medium : QFont::Normal));
        cell->setColor(QColor::fromRgba(i == 0 ? 0xFF101828 : 0xFF475467));
        // Ignored keeps the label's text width from acting as a horizontal size request, leaving
        // the width to the shared columns.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setCell(i, cell);
    }

    // The badge stands at its natural width at the left of its cell.
    auto* badge = new TransactionStatusBadge(m_texts.last(), transaction.statusKind);
    // The text must be set before this, as the width is taken from the badge's size hint.
    badge->setFixedWidth(badge->sizeHint().width());
    setCell(u"status", badge);

    auto* view = new QToolButton;
    view->setObjectName(u"transactionViewButton"_s);
    view->setToolTip(u"View details"_s);
    view->setCursor(Qt::PointingHandCursor);
    view->setAutoRaise(true);
    view->setIcon(
        KitIcons::material(KitIcons::Glyph::visibility, QColor::fromRgba(0xFF667085), 20));
    view->setIconSize(QSize(20, 20));
    view->setFixedSize(36, 36);
    view->setStyleSheet(
        u"QToolButton { border: none; border-radius: 18px; background: transparent; }"
        "QToolButton:hover { background: #F2F4F7; }"_s);
    // The callback is moved into the connection, which keeps it for as long as the button lives.
    // Calling an empty std::function would throw, hence the check.
    connect(view, &QToolButton::clicked, this, [onView = std::move(onView)] {
        if (onView) onView();
    });
    m_view = view;
    // The holder fills the 48 px cell and centres the 36 px button in it, with 6 px free on either
    // side.
    auto* action = new QWidget;
    action->setFixedWidth(TransactionColumns::kActionWidth);
    auto* actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(view, 0, Qt::AlignCenter);
    setCell(u"action", action);
}

QStringList TransactionRow::cellTexts() const {
    return m_texts;
}
