#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class LoadFailurePanel;
class QLabel;
class QPushButton;
class QScrollArea;
class TableColumns;
class TableFrame;
class QStackedWidget;
class QVBoxLayout;
class TransactionController;
class TransactionPaginationBar;
class TransactionRow;
class WeightedRow;

// The history table: the header row, then the current page's rows and the pagination bar, or
// a state in their place. At least 900 wide, wider when the card is wider; it moves sideways in a
// narrower card, its scroll bar under it and the pagination bar under that. The number,
// quantity, payment method, amount, date and time and status keep their width; the cashier
// gives way, cut with an ellipsis, after keeping its share of the row.
//
// States, in order: a failed load (the failure and "Retry"); nothing to show ("No transactions
// yet"), which is also what the first load shows while it runs.
class TransactionTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 900;
    enum class BodyState { Rows, Error, Empty };

    explicit TransactionTable(TransactionController* controller, QWidget* parent = nullptr);

    BodyState bodyState() const { return m_state; }
    QList<TransactionRow*> rows() const;
    TransactionPaginationBar* paginationBar() const { return m_pager; }
    QString stateTitle() const;
    QString stateText() const;
    QPushButton* retryButton() const;
    QScrollArea* sidewaysArea() const;

    void refresh();

private:
    WeightedRow* buildHeader();
    void lineUpColumns();
    QWidget* buildStatePanel();
    void showState(BodyState state);

    QPointer<TransactionController> m_controller;
    BodyState m_state = BodyState::Rows;
    TableFrame* m_frame = nullptr;
    TableColumns* m_columns = nullptr;  // the header's and every row's
    QStackedWidget* m_body = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    QList<QPointer<TransactionRow>> m_rows;
    WeightedRow* m_header = nullptr;
    TransactionPaginationBar* m_pager = nullptr;
    QLabel* m_empty = nullptr;
    LoadFailurePanel* m_failure = nullptr;
};
