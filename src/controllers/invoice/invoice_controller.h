#pragma once

#include "controllers/invoice/invoice_formats.h"
#include "controllers/invoice/invoice_list_filter.h"
#include "controllers/invoice/invoice_payment.h"
#include "controllers/invoice/invoice_picture.h"
#include "controllers/load_state.h"
#include "controllers/write_doubt.h"
#include "models/invoice/invoicemodel.h"
#include "models/product.h"
#include "platform/controller.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

class AddInvoiceRepository;
class AuthTextController;
class InventoryController;
class InvoiceRepository;

// The one controller of the invoice pages: the list (load, search, status and issue-date filters,
// pages of eight, ticks), the row actions (view, payment form, reminder, deletion), the details
// page's invoice and its picture, the payment form and the add-invoice form. The list layouts
// register it for their page; the add, details and payment pages find it.
//
// Money actions (creating, recording a payment, deleting) never run twice at once: a second call
// while one runs returns at once. When one's connection fails after it was sent, the list (and
// the invoice it concerns) is read again before it ends, and the message says it may have
// been carried out.
//
// The list's filters, the payment form with its steps and the formats are classes of their own
// (InvoiceListFilter, InvoicePayment, InvoiceFormats).
//
// Observable: every state change emits its own signal and then `changed()`.
class InvoiceController : public Controller,
                          public InvoiceFormats,
                          private InvoicePayment::Invoices {
    Q_OBJECT
public:
    static constexpr int perPage = 8;
    static inline const QString kAll = InvoiceListFilter::kAll;
    static inline const QStringList kPaymentMethods = {
        QStringLiteral("Cash"), QStringLiteral("Transfer"), QStringLiteral("POS"),
        QStringLiteral("Card")};

    explicit InvoiceController(QObject* parent = nullptr);
    ~InvoiceController() override;

    // The list layouts: the registered controller, or a new one registered for the current page.
    static InvoiceController* findOrRegister();
    // The pages opened from the list: the registered controller, or null.
    static InvoiceController* find();

    // Finds or registers the inventory (the form's products), makes the repositories and the
    // text inputs and starts the first load.
    void onInit() override;

    // ---- list state
    const QList<Invoicemodel>& allInvoices() const override { return m_allInvoices; }
    const QList<Invoicemodel>& pagedInvoices() const { return m_pagedInvoices; }
    const QStringList& statusOptions() const { return m_statusOptions; }
    QString statusFilter() const { return m_filter.status(); }
    QString searchQuery() const { return m_filter.search(); }
    std::optional<QDate> rangeStart() const { return m_filter.rangeStart(); }
    std::optional<QDate> rangeEnd() const { return m_filter.rangeEnd(); }
    int currentPage() const { return m_currentPage; }
    // True while the list loads, an invoice is deleted or created.
    bool isLoading() const { return m_busy > 0; }
    const QSet<QString>& selectedIds() const { return m_selectedIds; }
    // Where the newest list load stands; when it failed, loadError() says why.
    LoadState loadState() const { return m_loadState; }
    // The failure of the newest list load; empty when it read the invoices or none has ended.
    QString loadError() const { return m_loadError; }

    // ---- list
    // Reloads every invoice. A failure keeps the list and shows "Error" with its text.
    QCoro::Task<void> fetchInvoices();
    // The current page of the filtered invoices; back to page 1 when the page is past the end.
    void refreshList();
    QList<Invoicemodel> filtered() const;
    int totalCount() const;
    int totalPages() const;
    void nextPage();
    void prevPage();
    void goTo(int page);  // ignored outside 1..totalPages()
    void setSearch(const QString& text);
    void setStatus(const QString& status);
    // Both none clears the filter; it applies only while both are set.
    void setDateRange(std::optional<QDate> start, std::optional<QDate> end);

    bool isSelected(const QString& id) const { return m_selectedIds.contains(id); }
    void toggle(const QString& id, bool ticked);
    bool allSelected() const;
    void toggleAll(bool ticked);

    // ---- row actions
    // Shows the row at once on the details page, then the server's copy when it arrives (only
    // while that invoice is still the one shown).
    QCoro::Task<void> viewInvoice(Invoicemodel invoice);
    // Fills the payment form and opens "/invoice/update_invoice".
    void openUpdateInvoice(const Invoicemodel& invoice) { m_payment.open(invoice); }
    // An e-mail draft to the customer with the invoice's amounts.
    void sendReminder(const Invoicemodel& invoice);
    // Deletes on the server, reloads and says "Invoice deleted". After a deletion of the invoice
    // whose answer was lost, it is read first: gone, it leaves the list and nothing is sent;
    // unreadable, nothing is sent. Nothing happens while a payment of it is on its way.
    QCoro::Task<void> deleteInvoice(Invoicemodel invoice);
    // Asks first, over the page; deletes only when the user confirms.
    QCoro::Task<void> confirmDeleteInvoice(Invoicemodel invoice);
    bool isDeleting() const { return m_isDeleting; }

    // ---- formats
    qint64 nextInvoiceId() const;
    QString nextInvoiceNumber() const { return formatInvoiceNo(nextInvoiceId()); }

    // ---- details page and its picture
    std::optional<Invoicemodel> currentInvoice() const { return m_currentInvoice; }
    bool isLoadingDetails() const { return m_isLoadingDetails; }
    // The card the picture is taken of, and how it is drawn (InvoicePicture).
    using CardPicture = InvoicePicture::Draw;
    void setCaptureTarget(QObject* card, CardPicture draw) {
        m_picture.setTarget(card, std::move(draw));
    }
    void clearCaptureTarget(QObject* card) { m_picture.clearTarget(card); }
    QObject* captureTarget() const { return m_picture.target(); }
    // Saves the card shown as a PNG at three times its size where the user chooses.
    QCoro::Task<void> downloadInvoice(Invoicemodel invoice) {
        return m_picture.download(formatInvoiceNo(invoice.id) + QStringLiteral(".png"));
    }

    // ---- payment form
    std::optional<Invoicemodel> selectedInvoice() const { return m_payment.invoice(); }
    AuthTextController* amountPaidCtrl() const { return m_payment.amountPaid(); }
    QString paymentMethod() const { return m_payment.method(); }
    void setPaymentMethod(const QString& method) { m_payment.setMethod(method); }
    std::optional<QDateTime> paymentDate() const { return m_payment.date(); }
    const QStringList& paymentMethods() const { return kPaymentMethods; }
    bool isUpdatingPayment() const { return m_payment.isUpdating(); }
    // A payment of invoice `id` is being read again or sent: nothing else of it is offered.
    bool isPaying(qint64 id) const { return m_payment.isPaying(id); }
    // Why the last press sent nothing when the invoice had changed on the server meanwhile;
    // empty otherwise. Cleared by the next press and when the form is filled or emptied.
    QString paymentNotice() const { return m_payment.notice(); }
    bool selectedIsFullyPaid() const { return m_payment.isFullyPaid(); }
    // Checks the form and records the payment (InvoicePayment::record).
    QCoro::Task<void> updatePayment() { return m_payment.record(); }

    // ---- add-invoice form
    AuthTextController* invoiceNoCtrl() const { return m_invoiceNo; }
    AuthTextController* customerNameCtrl() const { return m_customerName; }
    AuthTextController* customerPhoneCtrl() const { return m_customerPhone; }
    AuthTextController* customerEmailCtrl() const { return m_customerEmail; }
    AuthTextController* unitPriceCtrl() const { return m_unitPrice; }
    std::optional<QDate> issueDate() const { return m_issueDate; }
    std::optional<QDate> dueDate() const { return m_dueDate; }
    void setDueDate(std::optional<QDate> day);
    int quantity() const { return m_quantity; }
    std::optional<QString> selectedProductId() const { return m_selectedProductId; }
    const QList<ItemModel>& items() const { return m_items; }
    double discountRate() const { return m_discountRate; }
    double taxRate() const { return m_taxRate; }
    bool isCreating() const { return m_isCreating; }
    // "Create Invoice" pressed again over a form whose invoice may have been created.
    static WriteDoubt::Question createQuestion() {
        return {QStringLiteral("This invoice may have been created"),
                QStringLiteral("This invoice was sent before and no answer came back, so it may "
                               "exist already. Check the invoice list before creating it again."),
                QStringLiteral("Create again")};
    }
    InventoryController* inventory() const;

    // Every loaded product of the inventory, inactive and out-of-stock ones too.
    QList<Product> products() const;
    void selectProduct(const QString& productId);
    std::optional<Product> _selectedProduct() const;
    void incQty();
    void decQty();
    bool canAddProduct() const;
    void addItemFromInputs();
    void resetProductInputs();
    void removeItem(qint64 productId);
    double subTotal() const;
    double discount() const { return 0; }
    double tax() const { return 0; }
    double total() const { return subTotal() + tax() - discount(); }
    // Opens the date picker (1 January 2000 to 1 January 2100) on the due date, else the issue
    // date, else today; a picked day becomes the due date.
    QCoro::Task<void> pickDueDate();
    // Empties the form: a fresh start, after which an earlier creation in doubt asks nothing.
    void resetAddInvoiceForm();
    // "Add Invoice" on the list: an empty form with the next number, then the form page (the
    // form as it is while its invoice is being created).
    void goToAddInvoice();
    // Checks the form, sends it, reloads the list and empties the form. False (with the reason
    // in a snackbar, the form kept) when a check or the request fails, and at once while another
    // creation runs.
    QCoro::Task<bool> createInvoice();
    // createInvoice, then the success dialog with "Share Invoice" and "Done".
    QCoro::Task<void> createInvoiceAndShowResult();

Q_SIGNALS:
    void listChanged();       // invoices, rows of the page, filters, page, status options, loading
    void selectionChanged();  // ticks
    void detailsChanged();    // currentInvoice, isLoadingDetails
    void paymentChanged();    // selectedInvoice, paymentMethod, paymentDate, isUpdatingPayment
    void formChanged();       // dates, quantity, chosen product, lines, isCreating
    void changed();           // after any of the above

private:
    void filtersEdited();
    void setBusy(bool on);
    void emitList();
    void emitForm();
    void setLoadingDetails(bool loading);
    AddInvoiceRepository* addRepo();
    // The list after m_allInvoices changed: search keys, status choices and the page shown.
    void _listEdited();

    // ---- what the payment form reads and tells back (InvoicePayment::Invoices)
    InvoiceRepository* repo() override;
    QCoro::Task<bool> reloadList() override;
    // After a write whose outcome is unknown: reads the list again and, when `id` is the invoice
    // of the payment form or of the details page, that invoice too. False when the list could
    // not be read.
    QCoro::Task<bool> rereadAfterWrite(qint64 id) override;
    // An invoice as just read puts its figures in the list (and the details page); one the
    // server no longer holds leaves the list.
    void showReadInList(const Invoicemodel& fresh) override;
    void dropFromList(qint64 id) override;
    bool showsDetailsOf(qint64 id) const override {
        return m_currentInvoice && m_currentInvoice->id == id;
    }
    // The details page's invoice as read, when it is still invoice `id`.
    void showDetails(qint64 id, const Invoicemodel& fresh) override;
    void paymentFormChanged() override;

    QPointer<InventoryController> m_invC;
    QPointer<InvoiceRepository> m_invoiceRepo;
    QPointer<AddInvoiceRepository> m_addInvoiceRepo;

    // list
    QList<Invoicemodel> m_allInvoices;
    QList<Invoicemodel> m_pagedInvoices;
    QStringList m_statusOptions{kAll};
    InvoiceListFilter m_filter;
    int m_currentPage = 1;
    QSet<QString> m_selectedIds;
    int m_busy = 0;
    bool m_isDeleting = false;
    quint64 m_loadGeneration = 0;
    bool m_lastLoadOk = false;  // the newest list load read the invoices
    QString m_loadError;        // what the newest list load failed with
    LoadState m_loadState = LoadState::Idle;

    // details
    std::optional<Invoicemodel> m_currentInvoice;
    bool m_isLoadingDetails = false;
    quint64 m_detailsGeneration = 0;
    InvoicePicture m_picture;

    // payment
    InvoicePayment m_payment{this, *this};

    // add form
    AuthTextController* m_invoiceNo = nullptr;
    AuthTextController* m_customerName = nullptr;
    AuthTextController* m_customerPhone = nullptr;
    AuthTextController* m_customerEmail = nullptr;
    AuthTextController* m_unitPrice = nullptr;
    std::optional<QDate> m_issueDate;
    std::optional<QDate> m_dueDate;
    int m_quantity = 1;
    std::optional<QString> m_selectedProductId;
    QList<ItemModel> m_items;
    double m_discountRate = 0;
    double m_taxRate = 0;
    bool m_isCreating = false;
    // The form's invoice whose creation's answer was lost, until the user answers, the form
    // starts afresh or the creation succeeds.
    WriteDoubt m_createDoubt{createQuestion()};
    // Invoices (by id) whose deletion's answer was lost, until they are read again.
    WriteDoubt m_deleteDoubt;
    std::optional<Invoicemodel> m_lastCreated;  // the server's copy of the last invoice created
};
