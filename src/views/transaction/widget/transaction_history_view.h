#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class TransactionFilterBar;
class TransactionController;
class TransactionTable;

// The content of the wide history layouts: the path line "POS > History" and the white card
// with the filter bar and the table.
class TransactionHistoryView : public QWidget {
    Q_OBJECT
public:
    explicit TransactionHistoryView(TransactionController* controller, QWidget* parent = nullptr);

    TransactionFilterBar* filterBar() const { return m_filters; }
    TransactionTable* table() const { return m_table; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TransactionFilterBar* m_filters;
    TransactionTable* m_table;
    QLabel* m_pos;
};
