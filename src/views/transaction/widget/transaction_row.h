#pragma once

#include "custom/widgets/weighted_row.h"
#include "models/transaction/transaction.h"

#include <functional>

class QAbstractButton;
class TableColumns;

// The columns of the history table, which the header and the rows share: "Transaction ID" 4,
// "Quantity" 2, "Cashier" 3, "Payment Method" 3, "Amount" 3, "Date/Time" 3, "Status" 2, then the
// action cell, 48 wide. The cashier's name keeps its share of the row and gives way, cut with an
// ellipsis; the other cells show whole.
namespace TransactionColumns {
inline constexpr int kActionWidth = 48;
inline constexpr int kSidePadding = 16;
inline constexpr int kGap = 8;
TableColumns* make(QObject* parent);
}  // namespace TransactionColumns

// One sale in the history table: number, quantity, cashier, payment method, amount, date and
// time, status badge and the eye button that opens the details.
class TransactionRow : public WeightedRow {
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    TransactionRow(TableColumns* columns, const Transaction& transaction,
                   std::function<void()> onView, QWidget* parent = nullptr);

    const Transaction& transaction() const { return m_transaction; }
    // The texts of the seven columns, the status as shown in its badge.
    QStringList cellTexts() const;
    QAbstractButton* viewButton() const { return m_view; }

private:
    Transaction m_transaction;
    QStringList m_texts;
    QAbstractButton* m_view;
};
