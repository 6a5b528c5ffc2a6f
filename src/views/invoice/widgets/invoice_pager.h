#pragma once

#include <QPointer>
#include <QWidget>

class InvoiceController;
class PagerNumbers;
class QPushButton;

// "Previous", the page numbers and "Next" under the invoice table. The desktop's "Next" carries a
// forward arrow after its text; the narrow layouts' has none.
class InvoicePager : public QWidget {
    Q_OBJECT
public:
    InvoicePager(InvoiceController* controller, bool nextArrow, QWidget* parent = nullptr);

    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    PagerNumbers* numbers() const { return m_numbers; }

private:
    void refresh();

    QPointer<InvoiceController> m_controller;
    QPushButton* m_previous;
    QPushButton* m_next;
    PagerNumbers* m_numbers;
};
