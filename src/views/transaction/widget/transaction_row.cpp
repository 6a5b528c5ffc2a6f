#include "views/transaction/widget/transaction_row.h"

#include "custom/widgets/column_share.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "views/transaction/widget/transaction_format.h"
#include "views/transaction/widget/transaction_status_badge.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

TransactionRow::TransactionRow(const Transaction& transaction, std::function<void()> onView, QWidget* parent)
    : QWidget(parent), m_transaction(transaction) {
    setObjectName(u"transactionRow"_s);
    setFixedHeight(kHeight);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#transactionRow { background: white; }"_s);

    const QString cashier = transaction.cashierName.value_or(QString());
    m_texts = {Transaction::formatTransactionId(transaction.id),
               QString::number(transaction.displayTotalQuantity()),
               cashier.isEmpty() ? u"—"_s : cashier,
               transaction.paymentMethodLabel(),
               TransactionFormat::amount(transaction.totalAmount),
               TransactionFormat::dateTime(transaction.dateTime()),
               transaction.statusOrDefault()};

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(TransactionColumns::kSidePadding, 0, TransactionColumns::kSidePadding, 0);
    row->setSpacing(8);
    for (int i = 0; i < TransactionColumns::kCount - 1; ++i) {
        auto* cell = new ElidedLabel(m_texts.at(i));
        cell->setObjectName(u"transactionCell%1"_s.arg(i));
        cell->setFont(KitFont::inter(14, i == 0 ? QFont::Medium : QFont::Normal));
        cell->setColor(QColor::fromRgba(i == 0 ? 0xFF101828 : 0xFF475467));
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (i != TransactionColumns::kGivesWay) ColumnShare::keepWhole(cell);
        row->addWidget(cell, TransactionColumns::kWeights[i]);
    }

    // The badge stands at its natural width at the left of its cell.
    auto* statusCell = new QWidget;
    statusCell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* statusRow = new QHBoxLayout(statusCell);
    statusRow->setContentsMargins(0, 0, 0, 0);
    auto* badge = new TransactionStatusBadge(m_texts.last());
    badge->setFixedWidth(badge->sizeHint().width());
    statusRow->addWidget(badge, 0, Qt::AlignVCenter);
    statusRow->addStretch(1);
    ColumnShare::keepWhole(statusCell);
    row->addWidget(statusCell, TransactionColumns::kWeights[TransactionColumns::kCount - 1]);

    auto* view = new QToolButton;
    view->setObjectName(u"transactionViewButton"_s);
    view->setToolTip(u"View details"_s);
    view->setCursor(Qt::PointingHandCursor);
    view->setAutoRaise(true);
    view->setIcon(KitIcons::material(KitIcons::Glyph::visibility, QColor::fromRgba(0xFF667085), 20));
    view->setIconSize(QSize(20, 20));
    view->setFixedSize(36, 36);
    view->setStyleSheet(u"QToolButton { border: none; border-radius: 18px; background: transparent; }"
                        "QToolButton:hover { background: #F2F4F7; }"_s);
    connect(view, &QToolButton::clicked, this, [onView = std::move(onView)] {
        if (onView) onView();
    });
    m_view = view;
    auto* action = new QWidget;
    action->setFixedWidth(TransactionColumns::kActionWidth);
    auto* actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(view, 0, Qt::AlignCenter);
    row->addWidget(action);
}

QWidget* TransactionRow::cell(int index) const {
    QLayoutItem* item = layout()->itemAt(index);
    return item ? item->widget() : nullptr;
}

QStringList TransactionRow::cellTexts() const { return m_texts; }
