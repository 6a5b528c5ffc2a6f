// The invoice pages' writes (a new invoice, a payment, a deletion) and the customers' payment
// reminder, through every way a write fails (see support/write_faults.h).
#include "controllers/customers/customer_controller.h"
#include "controllers/invoice/invoice_controller.h"
#include "platform/auth_text_controller.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_main.h"
#include "support/write_faults.h"
#include "views/invoice/layout/invoice_list_layout.h"

#include <QPointer>
#include <QtTest>

namespace tst_invoice_writes {

using namespace Qt::Literals::StringLiterals;
using namespace WriteFaults;

namespace {

// The invoice the payment and the deletion are pressed on: total 900, 400 paid.
constexpr qint64 kInvoice = 12;

// The invoice list as a person opens it, over another page (the one leaving it goes back to),
// its controller once the list and the products are loaded; null when it did not load.
InvoiceController* openInvoiceList(TestEnv& env) {
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    Navigator::instance().push(new QWidget, u"/before"_s);
    Navigator::instance().toNamed(u"/invoicepage"_s);
    InvoiceListLayout* list = nullptr;
    if (!waitUntil([&] {
            for (InvoiceListLayout* shown : env.window()->findChildren<InvoiceListLayout*>())
                if (shown->isVisible()) list = shown;
            return list != nullptr;
        }))
        return nullptr;
    InvoiceController* c = list->controller();
    if (!c || !waitUntil([c] { return !c->isLoading() && !c->products().isEmpty(); }))
        return nullptr;
    return c;
}

std::optional<Invoicemodel> listed(const InvoiceController* c, qint64 id) {
    for (const Invoicemodel& i : c->allInvoices())
        if (i.id == id) return i;
    return std::nullopt;
}

// A press that runs as a task of the controller's.
class TaskPress : public Press {
public:
    bool settled() const override { return m_press && m_press->isReady() && !busy(); }
    // The form's page and the list under it: the invoice pages and their controller are gone
    // when the answer comes.
    bool leaveForm() { return Press::leave() && Press::leave(); }

protected:
    virtual bool busy() const = 0;
    std::optional<QCoro::Task<void>> m_press;
};

// "Create Invoice" on the add form, filled in for one customer with one line.
class CreatePress final : public TaskPress {
public:
    explicit CreatePress(TestEnv& env) : m_env(env) {
        InvoiceController* c = openInvoiceList(env);
        if (!c) return;
        m_c = c;
        c->goToAddInvoice();
        c->customerNameCtrl()->setText(u"Ada Obi"_s);
        c->setDueDate(QDate(2030, 1, 31));
        c->selectProduct(c->products().first().id);
        c->addItemFromInputs();
        m_before = invoices();
    }
    bool opened() const { return m_c && m_c->items().size() == 1; }

    bool press() override {
        m_press.emplace(m_c->createInvoiceAndShowResult());
        return true;
    }
    int stored() const override { return invoices() - m_before; }
    bool leave() override { return leaveForm(); }

private:
    bool busy() const override { return m_c && m_c->isCreating(); }
    int invoices() const {
        return m_env.server()->withState(
            [](DemoState& s) { return int(s.invoices.invoices.size()); });
    }

    TestEnv& m_env;
    QPointer<InvoiceController> m_c;
    int m_before = 0;
};

// "Update Payment" on the payment form of invoice 12, with 500 as the new amount paid, in cash.
class PaymentPress final : public TaskPress {
public:
    explicit PaymentPress(TestEnv& env) : m_env(env) {
        InvoiceController* c = openInvoiceList(env);
        const auto invoice = c ? listed(c, kInvoice) : std::nullopt;
        if (!invoice) return;
        m_c = c;
        c->openUpdateInvoice(*invoice);
        c->amountPaidCtrl()->setText(u"500"_s);
        c->setPaymentMethod(u"Cash"_s);
        m_before = payments();
    }
    bool opened() const { return m_c && m_c->selectedInvoice(); }

    bool press() override {
        m_press.emplace(m_c->updatePayment());
        return true;
    }
    int stored() const override { return payments() - m_before; }
    bool leave() override { return leaveForm(); }
    QString onPage() const override { return m_c ? m_c->paymentNotice() : QString(); }

private:
    bool busy() const override { return m_c && m_c->isUpdatingPayment(); }
    int payments() const {
        return m_env.server()->withState(
            [](DemoState& s) { return int(s.invoices.payments.size()); });
    }

    TestEnv& m_env;
    QPointer<InvoiceController> m_c;
    int m_before = 0;
};

// "Delete" answered in the delete question of invoice 12's row menu: the row as the list showed
// it, pressed again as it was.
class DeletePress final : public TaskPress {
public:
    explicit DeletePress(TestEnv& env) : m_env(env) {
        InvoiceController* c = openInvoiceList(env);
        const auto invoice = c ? listed(c, kInvoice) : std::nullopt;
        if (!invoice) return;
        m_c = c;
        m_invoice = *invoice;
    }
    bool opened() const { return m_c && m_invoice.id == kInvoice; }

    bool press() override {
        m_press.emplace(m_c->deleteInvoice(m_invoice));
        return true;
    }
    int stored() const override {
        return m_env.server()->withState([](DemoState& s) {
            for (const QJsonValue& v : s.invoices.invoices)
                if (v.toObject().value(u"id"_s).toInteger() == kInvoice) return 0;
            return 1;
        });
    }

private:
    bool busy() const override { return m_c && m_c->isDeleting(); }

    TestEnv& m_env;
    QPointer<InvoiceController> m_c;
    Invoicemodel m_invoice;
};

// "Send Reminder" in a customer's row menu on the customers page.
class ReminderPress final : public TaskPress {
public:
    explicit ReminderPress(TestEnv& env) : m_env(env) {
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        Navigator::instance().push(new QWidget, u"/before"_s);
        Navigator::instance().toNamed(u"/customers"_s);
        CustomerController* c = CustomerController::findOrRegister();
        if (!waitUntil([c] { return !c->isLoading() && !c->customers().isEmpty(); })) return;
        m_c = c;
        m_customer = c->customers().first();
        m_before = reminders();
    }
    bool opened() const { return m_c && m_customer.id != 0; }

    bool press() override {
        m_press.emplace(m_c->sendReminder(m_customer));
        return true;
    }
    int stored() const override { return reminders() - m_before; }

private:
    bool busy() const override { return m_c && m_c->isSending(m_customer.id); }
    int reminders() const {
        return m_env.server()->withState(
            [](DemoState& s) { return int(s.customers.reminders.size()); });
    }

    TestEnv& m_env;
    QPointer<CustomerController> m_c;
    Customer m_customer;
    int m_before = 0;
};

template <class P>
std::unique_ptr<Press> opened(TestEnv& env) {
    auto press = std::make_unique<P>(env);
    if (!press->opened()) return nullptr;
    return press;
}

const QList<Write>& writes() {
    static const QList<Write> all{
        {.name = u"invoice"_s,
         .method = u"POST"_s,
         .route = u"/api/createInvoice"_s,
         .create = true,
         .open = opened<CreatePress>},
        {.name = u"payment"_s,
         .method = u"POST"_s,
         .route = u"/api/createRecord/([^/]+)"_s,
         .open = opened<PaymentPress>},
        {.name = u"invoice deletion"_s,
         .method = u"DELETE"_s,
         .route = u"/api/deleteInvoice/([^/]+)"_s,
         .open = opened<DeletePress>},
        // A reminder cannot be read back: after a lost answer the next one asks, as a create.
        {.name = u"reminder"_s,
         .method = u"POST"_s,
         .route = u"/api/customers/([^/]+)/send-reminder"_s,
         .create = true,
         .open = opened<ReminderPress>},
    };
    return all;
}

}  // namespace

class TestInvoiceWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFault_data() { rows(writes()); }
    void everyFault() { run(writes()); }
};

}  // namespace tst_invoice_writes

OVRA_TEST_MAIN(tst_invoice_writes::TestInvoiceWrites)
#include "tst_invoice_writes.moc"
