#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;
class TransactionController;

// Under the history rows: "Showing a-b of n" at the left; the previous chevron, "Page p of t"
// and the next chevron at the right.
class TransactionPaginationBar : public QWidget {
    Q_OBJECT
public:
    explicit TransactionPaginationBar(TransactionController* controller, QWidget* parent = nullptr);

    QString showingText() const;
    QString pageText() const;
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }

    void refresh();

private:
    QPointer<TransactionController> m_controller;
    QLabel* m_showing;
    QLabel* m_page;
    QToolButton* m_previous;
    QToolButton* m_next;
};
