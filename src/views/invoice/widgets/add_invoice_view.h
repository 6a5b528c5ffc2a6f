#pragma once

#include "controllers/invoice/invoice_controller.h"

#include <QPointer>
#include <QWidget>

class DateBox;
class FormSelectBox;
class FormTextField;
class MainPageFrame;
class PrimaryButton;
class QLabel;
class QPushButton;
class QVariantAnimation;
class QVBoxLayout;
class StepperField;

// What the three add-invoice layouts share: the invoice details (number, customer, issue and due
// dates), the product details (product, unit price, quantity, total value, "Add Product"), the
// line cards, the summary and "Create Invoice", all bound to the invoice controller, which holds
// every value, so that a layout built afresh at another width shows the same form.
class AddInvoiceView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    InvoiceController* controller() const { return m_controller; }
    FormSelectBox* productSelect() const { return m_product; }
    StepperField* stepper() const { return m_stepper; }
    QPushButton* addProductButton() const { return m_addProduct; }
    PrimaryButton* createButton() const { return m_create; }
    DateBox* dueDateBox() const { return m_due; }
    DateBox* issueDateBox() const { return m_issue; }
    QLabel* totalValue() const { return m_totalValue; }
    int lineCount() const;

protected:
    AddInvoiceView(Kind kind, QWidget* parent);

private:
    QWidget* buildForm();
    QWidget* invoiceDetails();
    QWidget* productDetails();
    QWidget* summary();
    void refresh();
    void refreshLines();
    void refreshTotalValue();
    void refreshAddButton();

    Kind m_kind;
    QPointer<InvoiceController> m_controller;
    MainPageFrame* m_frame = nullptr;
    // What a creation sends is frozen while it is on its way: the customer's fields.
    QList<FormTextField*> m_customerFields;
    DateBox* m_issue = nullptr;
    DateBox* m_due = nullptr;
    FormSelectBox* m_product = nullptr;
    StepperField* m_stepper = nullptr;
    QLabel* m_totalValue = nullptr;
    QPushButton* m_addProduct = nullptr;
    QVariantAnimation* m_addLook = nullptr;
    bool m_addActive = false;
    QVBoxLayout* m_lines = nullptr;
    QLabel* m_subtotal = nullptr;
    QLabel* m_discount = nullptr;
    QLabel* m_tax = nullptr;
    QLabel* m_total = nullptr;
    PrimaryButton* m_create = nullptr;
};
