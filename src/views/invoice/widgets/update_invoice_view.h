#pragma once

#include "controllers/invoice/invoice_controller.h"

#include <QPointer>
#include <QWidget>

class DateBox;
class FormInputBox;
class FormSelectBox;
class MainPageFrame;
class PrimaryButton;
class QLabel;

// What the three payment layouts share: the invoice number, its total and amount paid so far,
// a line saying that "Amount Paid" is the total paid to date, "Amount Paid", "Payment Method",
// the fixed "Payment Date", a warning box when the invoice changed on the server since the form
// was filled, and the button that records the payment ("Fully Paid" and disabled for an invoice
// paid in full; disabled with a progress circle while the invoice is read again and the record
// sent).
class UpdateInvoiceView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    InvoiceController* controller() const { return m_controller; }
    FormInputBox* amountBox() const { return m_amount; }
    FormSelectBox* methodBox() const { return m_method; }
    DateBox* dateBox() const { return m_date; }
    PrimaryButton* submitButton() const { return m_submit; }
    QLabel* invoiceLine() const { return m_invoiceLine; }
    QLabel* amountsLine() const { return m_amounts; }
    QLabel* amountNote() const { return m_amountNote; }
    QLabel* noticeBox() const { return m_notice; }

    static inline const QString kAmountNote = QStringLiteral(
        "\"Amount Paid\" is the total paid to date: add this payment to what is already paid.");

    // "Invoice #INV-00012", or "#INV-—" without an invoice (or with id 0).
    static QString invoiceNumberText(InvoiceController* controller);
    // "Invoice total: ₦ 1,000.00  ·  Already paid: ₦ 250.00"; empty without an invoice.
    static QString amountsText(InvoiceController* controller);

protected:
    UpdateInvoiceView(Kind kind, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildCard();
    void refresh();
    void placeFields(int innerWidth);

    Kind m_kind;
    QPointer<InvoiceController> m_controller;
    MainPageFrame* m_frame = nullptr;
    QLabel* m_invoiceLine = nullptr;
    QLabel* m_amounts = nullptr;
    QLabel* m_amountNote = nullptr;
    QLabel* m_notice = nullptr;  // why the last press sent nothing
    FormInputBox* m_amount = nullptr;
    FormSelectBox* m_method = nullptr;
    DateBox* m_date = nullptr;
    PrimaryButton* m_submit = nullptr;
    QWidget* m_fields = nullptr;
    QList<QWidget*> m_fieldBoxes;
};
