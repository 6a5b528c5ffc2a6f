#include "controllers/invoice/invoice_payment.h"

#include "controllers/invoice/invoice_controller.h"
#include "controllers/invoice/invoice_notices.h"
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

QString InvoicePayment::figureRecord(qint64 invoiceId) {
    return u"payment/"_s + QString::number(invoiceId);
}

QString InvoicePayment::ownPaymentStoredText(double now, bool checkAmount) {
    const QString figure = InvoiceController::formatMoneyUnbroken(now);
    QString text = RereadBeforeWrite::ownChangeText(u"payment"_s, u"already paid"_s, figure);
    if (checkAmount) text += u" Check the amount and press Update Payment again."_s;
    return text;
}

QString InvoicePayment::changedMeanwhileText(double before, double now, bool fullyPaid,
                                             bool ownUnknown) {
    const QString figure = InvoiceController::formatMoneyUnbroken(now);
    QString text =
        now > before
            ? u"Another payment was recorded meanwhile: already paid is now %1."_s.arg(figure)
            : u"The amount paid was changed meanwhile: already paid is now %1."_s.arg(figure);
    if (ownUnknown) text += u" "_s + RereadBeforeWrite::ownChangeUnknownText(u"payment"_s);
    text += fullyPaid ? u" The invoice is now paid in full."_s
                      : u" Check the amount and press Update Payment again."_s;
    return text;
}

QCoro::Task<void> InvoicePayment::record(InvoiceController* controller) {
    if (controller->m_isUpdatingPayment || controller->m_isAskingToLowerPayment) co_return;
    const std::optional<Request> request = checkForm(*controller);
    if (!request) co_return;
    Self self(controller);
    if (!co_await mayLower(self, *request)) co_return;

    self->setUpdatingPayment(true);
    self->setPaymentNotice(QString());
    const quint64 session = SessionEpoch::current();
    if (!co_await stillAsRead(self, *request, session)) co_return;
    co_await send(self, *request, session);
}

std::optional<InvoicePayment::Request> InvoicePayment::checkForm(InvoiceController& c) {
    if (!c.m_selectedInvoice) {
        InvoiceNotices::failed(u"Invoice"_s, u"No invoice selected"_s);
        return std::nullopt;
    }
    Request request{*c.m_selectedInvoice, InvoiceController::parseMoney(c.m_amountPaid->text()),
                    c.m_paymentMethod};
    if (InvoiceController::isFullyPaidInvoice(request.invoice)) {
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
        InvoiceNotices::failed(u"Amount Paid"_s, InvoiceController::kAmountAboveTotal);
        return std::nullopt;
    }
    if (request.method.isEmpty()) {
        InvoiceNotices::failed(u"Payment Method"_s, u"Choose payment method"_s);
        return std::nullopt;
    }
    return request;
}

QCoro::Task<bool> InvoicePayment::mayLower(const Self& self, const Request& request) {
    // The amount replaces what is recorded as paid: below it, payments already recorded would
    // be taken off the invoice (the usual slip is typing this payment alone). Asked first.
    const Invoicemodel& invoice = request.invoice;
    if (invoice.amountPaid - request.amount <= 0.0001) co_return true;
    Confirmation question = Confirmation::destructive(
        KitIcons::Glyph::warning, u"Lower the amount paid?"_s,
        u"This lowers the amount paid from %1 to %2. \"Amount Paid\" is the total "
        "paid to date, not this payment alone."_s.arg(
            InvoiceController::formatMoney(invoice.amountPaid),
            InvoiceController::formatMoney(request.amount)),
        u"Lower Amount"_s);
    self->m_isAskingToLowerPayment = true;
    const bool lower = co_await UserQuestions::get().confirm(std::move(question));
    if (!self) co_return false;
    self->m_isAskingToLowerPayment = false;
    // Sent only as asked: for the same invoice, still in the form.
    co_return lower && self->m_selectedInvoice && self->m_selectedInvoice->id == invoice.id;
}

QCoro::Task<bool> InvoicePayment::stillAsRead(const Self& self, const Request& request,
                                              quint64 session) {
    // Someone else may have recorded a payment since the form was filled: the amount would then
    // overwrite it. The invoice is read again just before sending (RereadBeforeWrite); when its
    // amount paid is no longer the one the form started from, nothing is sent and the form
    // shows the new figure, told as the user's own when it is what their earlier payment sent.
    const Invoicemodel& invoice = request.invoice;
    RereadBeforeWrite::Read<Invoicemodel> how;
    how.read = [self, id = invoice.id]() -> QCoro::Task<Invoicemodel> {
        if (!self) throw AppError(InvoiceController::kNotReadAgain);
        co_return co_await self->repo()->fetchInvoiceById(id);
    };
    how.figureOf = [](const Invoicemodel& i) { return i.amountPaid; };
    how.showInList = [self, session](const Invoicemodel& i) {
        if (self && SessionEpoch::current() == session) self->_showReadInList(i);
    };
    how.dropFromList = [self, session, id = invoice.id] {
        if (self && SessionEpoch::current() == session) self->_dropFromList(id);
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
        if (SessionEpoch::current() == session)
            InvoiceNotices::failed(u"Error"_s, InvoiceController::kNotReadAgain + ErrorText::of(e));
    }
    if (!self) co_return false;
    InvoiceController& c = *self;
    // Sent only for the form still open on that invoice, in the session that asked.
    const bool formGone = c.m_formEntry != 0 && !PageRoutes::get().isOpen(c.m_formEntry);
    const bool sameForm = found && SessionEpoch::current() == session && !formGone &&
                          c.m_selectedInvoice && c.m_selectedInvoice->id == invoice.id;
    if (sameForm && found->finding == RereadBeforeWrite::Finding::Unchanged) co_return true;
    if (sameForm && found->finding == RereadBeforeWrite::Finding::Gone)
        c.setPaymentNotice(RereadBeforeWrite::goneText(u"invoice"_s));
    else if (sameForm)
        showChanged(c, request, *found);
    c.setUpdatingPayment(false);
    co_return false;
}

void InvoicePayment::showChanged(InvoiceController& c, const Request& request,
                                 const RereadBeforeWrite::Result<Invoicemodel>& found) {
    const Invoicemodel& fresh = *found.fresh;
    const bool own = found.finding == RereadBeforeWrite::Finding::OwnChangeStored;
    const bool fullyPaid = InvoiceController::isFullyPaidInvoice(fresh);
    // The user's change is kept when it still makes sense: a payment added to the old figure
    // (to what their own earlier payment sent, when that was stored) is added to the new one,
    // as long as that stays within the total. Otherwise the amount typed stays, and the next
    // press asks before it lowers the new figure.
    const double added = request.amount - found.ownSent.value_or(request.invoice.amountPaid);
    c.m_selectedInvoice = fresh;
    if (fullyPaid)
        c.m_amountPaid->setText(MoneyFormat::decimal(fresh.amountPaid));
    else if (std::abs(added) <= 0.0001)
        c.m_amountPaid->setText(MoneyFormat::decimal(fresh.amountPaid));
    else if (added > 0.0001 && fresh.amountPaid + added - fresh.total() <= 0.0001)
        c.m_amountPaid->setText(MoneyFormat::decimal(fresh.amountPaid + added));
    c.setPaymentNotice(
        own ? ownPaymentStoredText(fresh.amountPaid, std::abs(added) > 0.0001 && !fullyPaid)
            : changedMeanwhileText(request.invoice.amountPaid, fresh.amountPaid, fullyPaid,
                                   found.ownUnknownFrom.has_value()));
}

QCoro::Task<void> InvoicePayment::send(const Self& self, const Request& request, quint64 session) {
    const Invoicemodel& invoice = request.invoice;
    const QString record = figureRecord(invoice.id);
    // Lives until the outcome is told: until then the payment counts as on its way.
    WriteStep step({.kind = MoneyWrites::Kind::Payment, .owner = self.data()});
    const InvoiceRepository::PaymentRecord payment{
        invoice.id, request.amount, request.method,
        self->m_paymentDate.value_or(QDateTime::currentDateTime())};
    const WriteOutcome outcome = co_await step.run(self->repo()->recordPayment(payment));
    // Until the list shows it, the next form opened on this invoice starts from the old figure:
    // the next read then tells this payment as the user's own.
    if (!outcome.isNotStored())
        RereadBeforeWrite::rememberSent(record, invoice.amountPaid, request.amount);
    const QString unknownWhat = u"the payment may have been recorded."_s;
    if (!self) {
        // The page (and its controller) went while the payment was on its way: a payment not
        // stored, or perhaps stored, is still told, over whatever page shows.
        if (SessionEpoch::current() == session && !outcome.isStored())
            InvoiceNotices::failed(u"Error"_s,
                                   outcome.isUnknown()
                                       ? InvoiceController::outcomeUnknownText(unknownWhat, false)
                                       : outcome.reason());
        co_return;
    }
    if (outcome.isStored()) {
        co_await tellStored(self, request, session);
        if (!self) co_return;
    } else if (outcome.isUnknown()) {
        // The form stays open on the invoice as read again, so its amounts show what was stored.
        const bool listRead = co_await self->rereadAfterWrite(invoice.id);
        if (!self) co_return;
        UserQuestions::get().inform(u"Error"_s,
                                    InvoiceController::outcomeUnknownText(unknownWhat, listRead));
    } else {
        InvoiceNotices::failed(u"Error"_s, outcome.reason());
    }
    self->setUpdatingPayment(false);
}

QCoro::Task<void> InvoicePayment::tellStored(const Self& self, const Request& request,
                                             quint64 session) {
    const qint64 id = request.invoice.id;
    co_await self->fetchInvoices();
    if (!self) co_return;
    if (self->m_lastLoadOk)
        for (const Invoicemodel& listed : std::as_const(self->m_allInvoices))
            if (listed.id == id) RereadBeforeWrite::seen(figureRecord(id), listed.amountPaid);
    // The payment is stored: a failed refresh of the details page is told on its own and does
    // not undo the success.
    if (self->m_currentInvoice && self->m_currentInvoice->id == id) {
        try {
            const Invoicemodel details = co_await self->repo()->fetchInvoiceById(id);
            if (!self) co_return;
            self->showDetails(id, details);
        } catch (const std::exception& e) {
            if (!self) co_return;
            InvoiceNotices::failed(u"Error"_s, ErrorText::of(e));
        }
    }
    self->resetUpdatePaymentForm();
    // The form's page goes, whatever dialog stands over it (a question about leaving while this
    // payment was on its way has its answer now).
    PageRoutes::get().closePage(std::exchange(self->m_formEntry, 0));
    // Told over the page shown again. Until then the payment counts as on its way (it is not
    // told yet), and a session that ends meanwhile is not told.
    co_await QCoro::sleepFor(std::chrono::milliseconds(120));
    if (SessionEpoch::current() == session)
        InvoiceNotices::doneLong(u"Success"_s, u"Payment updated successfully"_s);
}
