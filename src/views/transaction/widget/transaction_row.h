#pragma once

#include "models/transaction/transaction.h"

#include <QWidget>

#include <functional>

class QAbstractButton;

// The columns of the history table: weights of the seven text columns, then the fixed action
// cell. The header and the rows share them.
namespace TransactionColumns {
inline constexpr int kWeights[] = {4, 2, 3, 3, 3, 3, 2};
inline constexpr int kCount = 7;
inline constexpr int kActionWidth = 48;
inline constexpr int kSidePadding = 16;
// The column that gives way with an ellipsis (the cashier); the others show whole.
inline constexpr int kGivesWay = 2;
}  // namespace TransactionColumns

// One sale in the history table: number, quantity, cashier, payment method, amount, date and
// time, status badge and the eye button that opens the details.
class TransactionRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 60;

    TransactionRow(const Transaction& transaction, std::function<void()> onView, QWidget* parent = nullptr);

    const Transaction& transaction() const { return m_transaction; }
    // The texts of the seven columns, the status as shown in its badge.
    QStringList cellTexts() const;
    QAbstractButton* viewButton() const { return m_view; }
    // The cell of column `index` (0 to 6).
    QWidget* cell(int index) const;

private:
    Transaction m_transaction;
    QStringList m_texts;
    QAbstractButton* m_view;
};
