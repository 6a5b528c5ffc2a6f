#pragma once

#include <QPointer>
#include <QWidget>

class FilterButton;
class QLineEdit;
class TransactionController;

// The search field (every change goes to the controller's search) at the left, the status and
// payment-method drop-downs at the right. The drop-downs show the chosen filter.
class TransactionFilterBar : public QWidget {
    Q_OBJECT
public:
    explicit TransactionFilterBar(TransactionController* controller, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_search; }
    FilterButton* statusButton() const { return m_status; }
    FilterButton* paymentButton() const { return m_payment; }

    // "All status" / "Payment method" for "All", else the option itself.
    static QString statusLabel(const QString& option);
    static QString paymentLabel(const QString& option);

    void refresh();

private:
    QPointer<TransactionController> m_controller;
    QLineEdit* m_search;
    FilterButton* m_status;
    FilterButton* m_payment;
};
