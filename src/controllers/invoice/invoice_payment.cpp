#include "controllers/invoice/invoice_payment.h"

#include "controllers/invoice/invoice_formats.h"
#include "controllers/invoice/invoice_notices.h"
#include "controllers/read_back_step.h"
#include "controllers/write_step.h"
#include "helpers/money_format.h"
#include "platform/auth_text_controller.h"
#include "platform/glyph_codes.h"
#include "platform/page_routes.h"
#include "platform/session_epoch.h"
#include "platform/user_questions.h"
#include "repo/invoice/invoice_repository.h"
#include "utils/app_error.h"
#include "utils/error_text.h"

#include <QCoroTimer>

#include <cmath>
#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kUpdateRoute = u"/invoice/update_invoice"_s;
}  // namespace

InvoicePayment::InvoicePayment(QObject* owner, Invoices& invoices)
    : m_owner(owner), m_invoices(invoices), m_amountPaid(new AuthTextController(owner)) {
    m_amountPaid->setText(u"0.00"_s);
}

void InvoicePayment::start() {
    m_method.clear();
    m_date = QDateTime::currentDateTime();
}

void InvoicePayment::open(const Invoicemodel& invoice) {
    PageRoutes& navigator = PageRoutes::get();
    if (m_isUpdating) {
        // A payment is on its way: the form stays as it was sent, and shows again as it is.
        if (m_formEntry == 0 || !navigator.isOpen(m_formEntry)) {
            navigator.toNamed(kUpdateRoute);
            m_formEntry = navigator.currentRoute() == kUpdateRoute ? navigator.currentEntry() : 0;
        }
        return;
    }
    reset();
    m_invoice = invoice;
    RereadBeforeWrite::seen(figureRecord(invoice.id), invoice.amountPaid);
    m_amountPaid->setText(MoneyFormat::decimal(invoice.amountPaid));
    m_method.clear();
    m_date = QDateTime::currentDateTime();
    m_invoices.paymentFormChanged();
    navigator.toNamed(kUpdateRoute);
    // The page the form shows on: the one a recorded payment closes.
    m_formEntry = navigator.currentRoute() == kUpdateRoute ? navigator.currentEntry() : 0;
}

void InvoicePayment::reset() {
    m_invoice.reset();
    m_amountPaid->setText(QString());
    m_method.clear();
    m_date = QDateTime::currentDateTime();
    m_notice.clear();
    m_invoices.paymentFormChanged();
}

void InvoicePayment::showListed(const Invoicemodel& listed) {
    if (!m_invoice || m_invoice->id != listed.id) return;
    m_invoice = listed;
    m_invoices.paymentFormChanged();
}

void InvoicePayment::setMethod(const QString& method) {
    m_method = method;
    m_invoices.paymentFormChanged();
}

bool InvoicePayment::isPaying(qint64 invoiceId) const {
    return m_isUpdating && m_invoice && m_invoice->id == invoiceId;
}

bool InvoicePayment::isFullyPaid() const {
    return m_invoice && InvoiceFormats::isFullyPaidInvoice(*m_invoice);
}

void InvoicePayment::setUpdating(bool updating) {
    m_isUpdating = updating;
    m_invoices.paymentFormChanged();
}

void InvoicePayment::setNotice(const QString& text) {
    if (m_notice == text) return;
    m_notice = text;
    m_invoices.paymentFormChanged();
}

QString InvoicePayment::figureRecord(qint64 invoiceId) {
    return u"payment/"_s + QString::number(invoiceId);
}

QString InvoicePayment::storedAfterLeavingText(qint64 invoiceId) {
    return u"Payment of the invoice %1 updated successfully"_s.arg(
        InvoiceFormats::formatInvoiceNo(invoiceId));
}

QString InvoicePayment::ownPaymentStoredText(double now, bool checkAmount) {
    const QString figure = InvoiceFormats::formatMoneyUnbroken(now);
    QString text = RereadBeforeWrite::ownChangeText(u"payment"_s, u"already paid"_s, figure);
    if (checkAmount) text += u" Check the amount and press Update Payment again."_s;
    return text;
}

QString InvoicePayment::changedMeanwhileText(double before, double now, bool fullyPaid,
                                             bool ownUnknown) {
    const QString figure = InvoiceFormats::formatMoneyUnbroken(now);
    QString text =
        now > before
            ? u"Another payment was recorded meanwhile: already paid is now %1."_s.arg(figure)
            : u"The amount paid was changed meanwhile: already paid is now %1."_s.arg(figure);
    if (ownUnknown) text += u" "_s + RereadBeforeWrite::ownChangeUnknownText(u"payment"_s);
    text += fullyPaid ? u" The invoice is now paid in full."_s
                      : u" Check the amount and press Update Payment again."_s;
    return text;
}

QCoro::Task<void> InvoicePayment::record() {
    if (m_isUpdating || m_isAskingToLower) co_return;
    const std::optional<Request> request = checkForm();
    if (!request) co_return;
    const QPointer<QObject> self = m_owner;
    const bool mayGo = co_await mayLower(*request);
    if (!self || !mayGo) co_return;

    setUpdating(true);
    setNotice(QString());
    const quint64 session = SessionEpoch::current();
    const bool asRead = co_await stillAsRead(*request, session);
    if (!self || !asRead) co_return;
    co_await send(*request, session);
}

std::optional<InvoicePayment::Request> InvoicePayment::checkForm() const {
    if (!m_invoice) {
        InvoiceNotices::failed(u"Invoice"_s, u"No invoice selected"_s);
        return std::nullopt;
    }
    Request request{*m_invoice, InvoiceFormats::parseMoney(m_amountPaid->text()), m_method};
    if (InvoiceFormats::isFullyPaidInvoice(request.invoice)) {
        InvoiceNotices::done(u"Paid"_s, u"This invoice is already fully paid"_s);
        return std::nullopt;
    }
    if (!(request.amount > 0)) {
        InvoiceNotices::failed(u"Amount Paid"_s, u"Enter a valid amount"_s);
        return std::nullopt;
    }
    // The amount is the invoice's new amount paid: above the total it would mark the invoice
    // paid for good (the form is closed to paid invoices), so a typo could not be mended.
    if (request.amount - request.invoice.total() > 0.0001) {
        InvoiceNotices::failed(u"Amount Paid"_s, kAmountAboveTotal);
        return std::nullopt;
    }
    if (request.method.isEmpty()) {
        InvoiceNotices::failed(u"Payment Method"_s, u"Choose payment method"_s);
        return std::nullopt;
    }
    return request;
}

QCoro::Task<bool> InvoicePayment::mayLower(const Request& request) {
    // The amount replaces what is recorded as paid: below it, payments already recorded would
    // be taken off the invoice (the usual slip is typing this payment alone). Asked first.
    const Invoicemodel& invoice = request.invoice;
    if (invoice.amountPaid - request.amount <= 0.0001) co_return true;
    Confirmation question = Confirmation::destructive(
        KitIcons::Glyph::warning, u"Lower the amount paid?"_s,
        u"This lowers the amount paid from %1 to %2. \"Amount Paid\" is the total "
        "paid to date, not this payment alone."_s.arg(
            InvoiceFormats::formatMoney(invoice.amountPaid),
            InvoiceFormats::formatMoney(request.amount)),
        u"Lower Amount"_s);
    const QPointer<QObject> self = m_owner;
    m_isAskingToLower = true;
    const bool lower = co_await UserQuestions::get().confirm(std::move(question));
    if (!self) co_return false;
    m_isAskingToLower = false;
    // Sent only as asked: for the same invoice, still in the form.
    co_return lower && m_invoice && m_invoice->id == invoice.id;
}

QCoro::Task<bool> InvoicePayment::stillAsRead(const Request& request, quint64 session) {
    // Someone else may have recorded a payment since the form was filled: the amount would then
    // overwrite it. The invoice is read again just before sending (RereadBeforeWrite); when its
    // amount paid is no longer the one the form started from, nothing is sent and the form
    // shows the new figure, told as the user's own when it is what their earlier payment sent.
    const QPointer<QObject> self = m_owner;
    const Invoicemodel& invoice = request.invoice;
    Invoices* invoices = &m_invoices;
    RereadBeforeWrite::Read<Invoicemodel> how;
    how.read = [self, invoices, id = invoice.id]() -> QCoro::Task<Invoicemodel> {
        if (!self) throw AppError(kNotReadAgain);
        co_return co_await invoices->repo()->fetchInvoiceById(id);
    };
    how.figureOf = [](const Invoicemodel& i) { return i.amountPaid; };
    how.showInList = [self, invoices, session](const Invoicemodel& i) {
        if (self && SessionEpoch::current() == session) invoices->showReadInList(i);
    };
    how.dropFromList = [self, invoices, session, id = invoice.id] {
        if (self && SessionEpoch::current() == session) invoices->dropFromList(id);
    };
    // Named, not a temporary inside the co_await: the compiler we build with destroys such
    // temporaries twice.
    const RereadBeforeWrite::Figure figure{figureRecord(invoice.id), invoice.amountPaid,
                                           request.amount, 0.005};
    std::optional<RereadBeforeWrite::Result<Invoicemodel>> found;
    try {
        found = co_await RereadBeforeWrite::check<Invoicemodel>(figure, how);
    } catch (const std::exception& e) {
        if (!self) co_return false;
        // After a payment whose answer was lost, the words say that it may have been stored: the
        // next press checks it before anything is sent.
        const QString words = kNotReadAgain + InvoiceFormats::readFailureText(e);
        if (SessionEpoch::current() == session)
            InvoiceNotices::failed(u"Error"_s, RereadBeforeWrite::awaitsOutcome(figure.record)
                                                   ? ReadBackStep::notReadText(words, u"payment"_s)
                                                   : words);
    }
    if (!self) co_return false;
    // Sent only for the form still open on that invoice, in the session that asked.
    const bool formGone = m_formEntry != 0 && !PageRoutes::get().isOpen(m_formEntry);
    const bool sameForm = found && SessionEpoch::current() == session && !formGone && m_invoice &&
                          m_invoice->id == invoice.id;
    if (sameForm && found->finding == RereadBeforeWrite::Finding::Unchanged) co_return true;
    if (sameForm && found->finding == RereadBeforeWrite::Finding::Gone)
        setNotice(RereadBeforeWrite::goneText(u"invoice"_s));
    else if (sameForm)
        showChanged(request, *found);
    setUpdating(false);
    co_return false;
}

void InvoicePayment::showChanged(const Request& request,
                                 const RereadBeforeWrite::Result<Invoicemodel>& found) {
    const Invoicemodel& fresh = *found.fresh;
    const bool own = found.finding == RereadBeforeWrite::Finding::OwnChangeStored;
    const bool fullyPaid = InvoiceFormats::isFullyPaidInvoice(fresh);
    // The user's change is kept when it still makes sense: a payment added to the old figure
    // (to what their own earlier payment sent, when that was stored) is added to the new one,
    // as long as that stays within the total. Otherwise the amount typed stays, and the next
    // press asks before it lowers the new figure.
    const double added = request.amount - found.ownSent.value_or(request.invoice.amountPaid);
    m_invoice = fresh;
    if (fullyPaid)
        m_amountPaid->setText(MoneyFormat::decimal(fresh.amountPaid));
    else if (std::abs(added) <= 0.0001)
        m_amountPaid->setText(MoneyFormat::decimal(fresh.amountPaid));
    else if (added > 0.0001 && fresh.amountPaid + added - fresh.total() <= 0.0001)
        m_amountPaid->setText(MoneyFormat::decimal(fresh.amountPaid + added));
    setNotice(own ? ownPaymentStoredText(fresh.amountPaid, std::abs(added) > 0.0001 && !fullyPaid)
                  : changedMeanwhileText(request.invoice.amountPaid, fresh.amountPaid, fullyPaid,
                                         found.ownUnknownFrom.has_value()));
}

QCoro::Task<void> InvoicePayment::send(const Request& request, quint64 session) {
    const QPointer<QObject> self = m_owner;
    const Invoicemodel& invoice = request.invoice;
    const QString record = figureRecord(invoice.id);
    // Lives until the outcome is told: until then the payment counts as on its way.
    // When the invoice pages are gone by the time the outcome comes, the step tells it.
    WriteStep step({.kind = WritesOnTheirWay::Kind::Payment,
                    .owner = self.data(),
                    .told = {u"the payment of the invoice %1"_s.arg(
                                 InvoiceFormats::formatInvoiceNo(invoice.id)),
                             u"recorded"_s}});
    const InvoiceRepository::PaymentRecord payment{invoice.id, request.amount, request.method,
                                                   m_date.value_or(QDateTime::currentDateTime())};
    const WriteOutcome outcome = co_await step.run(m_invoices.repo()->recordPayment(payment));
    // Until the list shows it, the next form opened on this invoice starts from the old figure:
    // the next read then tells this payment as the user's own.
    if (!outcome.isNotStored())
        RereadBeforeWrite::rememberSent(record, invoice.amountPaid, request.amount);
    if (!self) co_return;
    const QString unknownWhat = u"the payment may have been recorded."_s;
    if (outcome.isStored()) {
        co_await tellStored(request, session);
        if (!self) co_return;
    } else if (outcome.isUnknown()) {
        // The form stays open on the invoice as read again, so its amounts show what was stored.
        const bool listRead = co_await m_invoices.rereadAfterWrite(invoice.id);
        if (!self) co_return;
        UserQuestions::get().inform(u"Error"_s,
                                    InvoiceFormats::outcomeUnknownText(unknownWhat, listRead));
    } else {
        InvoiceNotices::failed(u"Error"_s, outcome.reason());
    }
    setUpdating(false);
}

QCoro::Task<void> InvoicePayment::tellStored(const Request& request, quint64 session) {
    const QPointer<QObject> self = m_owner;
    const qint64 id = request.invoice.id;
    const bool listRead = co_await m_invoices.reloadList();
    if (!self) co_return;
    if (listRead)
        for (const Invoicemodel& listed : m_invoices.allInvoices())
            if (listed.id == id) RereadBeforeWrite::seen(figureRecord(id), listed.amountPaid);
    // The payment is stored: a failed refresh of the details page is told on its own and does
    // not undo the success.
    if (m_invoices.showsDetailsOf(id)) {
        try {
            const Invoicemodel details = co_await m_invoices.repo()->fetchInvoiceById(id);
            if (!self) co_return;
            m_invoices.showDetails(id, details);
        } catch (const std::exception& e) {
            if (!self) co_return;
            InvoiceNotices::failed(u"Error"_s, ErrorText::of(e));
        }
    }
    reset();
    // The user who left the form's page while the payment was on its way is told which invoice
    // it was for.
    const bool left = m_formEntry != 0 && PageRoutes::get().currentEntry() != m_formEntry;
    // The form's page goes, whatever dialog stands over it (a question about leaving while this
    // payment was on its way has its answer now).
    PageRoutes::get().closePage(std::exchange(m_formEntry, 0));
    // Told over the page shown again. Until then the payment counts as on its way (it is not
    // told yet), and a session that ends meanwhile is not told.
    co_await QCoro::sleepFor(std::chrono::milliseconds(120));
    if (SessionEpoch::current() == session)
        InvoiceNotices::doneLong(
            u"Success"_s, left ? storedAfterLeavingText(id) : u"Payment updated successfully"_s);
}
