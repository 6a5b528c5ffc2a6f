/*
 * Loads the invoices, shows them filtered and in pages, and runs the actions on them: viewing,
 * reminding, deleting and creating. Changes to the loaded list go through _listEdited(), which
 * renews the status choices and then the page shown. The requests are coroutines that can outlive
 * the controller, so after each wait they check a QPointer to it before touching a member. Loads
 * and detail reads carry generation numbers, so a late answer does not replace the state of a
 * newer request. Writes go through a ReadBackStep, which deals with an earlier write whose answer
 * was lost.
 */
#include "controllers/invoice/invoice_controller.h"

#include "controllers/inventory/inventory_controller.h"
#include "controllers/invoice/invoice_notices.h"
#include "controllers/read_back_step.h"
#include "helpers/money_format.h"
#include "platform/auth_text_controller.h"
#include "platform/desktop_services.h"
#include "platform/glyph_codes.h"
#include "platform/mail_draft.h"
#include "platform/page_routes.h"
#include "platform/registry.h"
#include "platform/user_questions.h"
#include "repo/invoice/add_invoice_repository.h"
#include "repo/invoice/invoice_repository.h"
#include "utils/app_error.h"
#include "utils/error_text.h"

#include <algorithm>
#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

InvoiceController::InvoiceController(QObject* parent) : Controller(parent) {
    // The text controllers are children of this object and are destroyed with it. They exist from
    // construction on, because the list load writes into the invoice number field.
    m_invoiceNo = new AuthTextController(this);
    m_customerName = new AuthTextController(this);
    m_customerPhone = new AuthTextController(this);
    m_customerEmail = new AuthTextController(this);
    m_unitPrice = new AuthTextController(this);
    m_unitPrice->setText(u"0.00"_s);
}

InvoiceController::~InvoiceController() = default;

InvoiceController* InvoiceController::findOrRegister() {
    return Registry::instance().findOrPut<InvoiceController>([] { return new InvoiceController; },
                                                             Registry::Lifetime::RouteScoped);
}

InvoiceController* InvoiceController::find() {
    return Registry::instance().find<InvoiceController>();
}

// Sets up the inventory, the repositories and the form's dates before the first load starts. The
// load is not awaited: the coroutine runs until its first wait and goes on by itself later.
void InvoiceController::onInit() {
    m_invC = InventoryController::findOrRegister(Registry::Lifetime::Permanent);
    repo();
    addRepo();
    m_issueDate = QDate::currentDate();
    m_dueDate.reset();
    m_payment.start();
    // products() and the selected product come straight from the inventory, so a change there has
    // to redraw the form.
    if (m_invC)
        connect(m_invC, &InventoryController::productsChanged, this, &InvoiceController::emitForm);
    fetchInvoices();
}

// The registered repositories; one built here is registered, so the other invoice pages share it.
InvoiceRepository* InvoiceController::repo() {
    if (!m_invoiceRepo)
        m_invoiceRepo = Registry::instance().findOrPut<InvoiceRepository>(
            [] { return new InvoiceRepository(); });
    return m_invoiceRepo;
}

AddInvoiceRepository* InvoiceController::addRepo() {
    if (!m_addInvoiceRepo)
        m_addInvoiceRepo = Registry::instance().findOrPut<AddInvoiceRepository>(
            [] { return new AddInvoiceRepository; });
    return m_addInvoiceRepo;
}

// ---------------------------------------------------------------- signals

void InvoiceController::emitList() {
    Q_EMIT listChanged();
    Q_EMIT changed();
}

void InvoiceController::emitForm() {
    Q_EMIT formChanged();
    Q_EMIT changed();
}

void InvoiceController::paymentFormChanged() {
    Q_EMIT paymentChanged();
    Q_EMIT changed();
}

void InvoiceController::setBusy(bool on) {
    // A counter and not a flag, because operations nest: a deletion raises it to 1, its list
    // reload to 2 and back to 1, and the page stays busy until the deletion lowers it to 0. Each
    // setBusy(true) needs its setBusy(false).
    m_busy = std::max(0, m_busy + (on ? 1 : -1));
    emitList();
    emitForm();
}

// ---------------------------------------------------------------- formats

qint64 InvoiceController::nextInvoiceId() const {
    // Highest known id plus one: a list with 3 and 9 and a last created 10 gives 11, and with
    // nothing known it is 1.
    qint64 highest = 0;
    for (const Invoicemodel& invoice : m_allInvoices) highest = std::max(highest, invoice.id);
    // An invoice just created counts even when the reload after it failed.
    if (m_lastCreated) highest = std::max(highest, m_lastCreated->id);
    return highest + 1;
}

// ---------------------------------------------------------------- list

QCoro::Task<void> InvoiceController::fetchInvoices() {
    QPointer<InvoiceController> self(this);
    // Marks this load as the newest. When two overlap, the one started first finds a higher number
    // after its wait and leaves the list and the load state to the other.
    const quint64 generation = ++m_loadGeneration;
    m_loadState = LoadState::Loading;
    setBusy(true);
    QList<Invoicemodel> loaded;
    QString failure;
    bool ok = false;
    try {
        loaded = co_await repo()->fetchAllInvoices();
        ok = true;
    } catch (const std::exception& e) {
        // A failed load keeps the invoices loaded before; just the state and the error text
        // change.
        failure = ErrorText::of(e);
    }
    if (!self) co_return;
    if (generation == m_loadGeneration) {
        m_lastLoadOk = ok;
        m_loadError = ok ? QString() : failure;
        m_loadState = ok ? LoadState::Ready : LoadState::Failed;
    }
    if (ok && generation == m_loadGeneration) {
        m_allInvoices = std::move(loaded);
        // The number is worked out from m_allInvoices, so it has to follow the assignment of the
        // new list.
        m_invoiceNo->setText(nextInvoiceNumber());
        m_currentPage = 1;
        _listEdited();
    } else if (!ok) {
        // A failure is told even when a newer load has taken over, although it then leaves the
        // load state alone.
        InvoiceNotices::failed(u"Error"_s, failure);
    }
    // Runs for overtaken and failed loads too, since each of them raised the busy count.
    setBusy(false);
}

// Has to follow each change of m_allInvoices. The filter is told first, because the rows it
// returns are positions in that list; then come the status choices and, last, the page shown.
void InvoiceController::_listEdited() {
    m_filter.listEdited();
    QStringList statuses;
    for (const Invoicemodel& invoice : std::as_const(m_allInvoices)) {
        const QString status = invoice.paymentStatus();
        if (!status.isEmpty() && !statuses.contains(status)) statuses.append(status);
    }
    // Sorting ignores letter case, but the duplicate test above does not: "Paid" and "paid" would
    // both be listed, next to each other.
    std::sort(statuses.begin(), statuses.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    m_statusOptions = QStringList{kAll} + statuses;
    // When the chosen status no longer occurs in the list, for instance after its last invoice was
    // deleted, the filter returns to kAll and does not stay on a choice that is not offered.
    if (m_filter.status() != kAll &&
        !m_statusOptions.contains(m_filter.status(), Qt::CaseInsensitive))
        m_filter.setStatus(kAll);
    refreshList();
}

// Replaces the invoice at its place in the list. One that is not listed is not added, but the
// details page still takes the fresh copy if it shows that invoice.
void InvoiceController::showReadInList(const Invoicemodel& fresh) {
    for (Invoicemodel& listed : m_allInvoices) {
        if (listed.id != fresh.id) continue;
        listed = fresh;
        _listEdited();
        break;
    }
    showDetails(fresh.id, fresh);
}

void InvoiceController::showDetails(qint64 id, const Invoicemodel& fresh) {
    // The user may have opened another invoice since the read began; its details must not be
    // overwritten.
    if (!m_currentInvoice || m_currentInvoice->id != id) return;
    m_currentInvoice = fresh;
    Q_EMIT detailsChanged();
    Q_EMIT changed();
}

void InvoiceController::dropFromList(qint64 id) {
    const qsizetype removed =
        m_allInvoices.removeIf([id](const Invoicemodel& listed) { return listed.id == id; });
    // The list is renewed only when something was removed, so an unknown id causes no redraw. The
    // copy on the details page stays.
    if (removed > 0) _listEdited();
}

// The matching invoices of all pages, in the order the filter gives; m_pagedInvoices holds just
// the current page.
QList<Invoicemodel> InvoiceController::filtered() const {
    QList<Invoicemodel> out;
    for (int row : m_filter.rows(m_allInvoices)) out.append(m_allInvoices.at(row));
    return out;
}

int InvoiceController::totalCount() const {
    return int(m_filter.rows(m_allInvoices).size());
}

int InvoiceController::totalPages() const {
    // Rounds up, with at least one page: if perPage were 10, 21 rows would give (21 + 9) / 10 = 3,
    // and no rows would still give 1.
    return std::max(1, (totalCount() + perPage - 1) / perPage);
}

void InvoiceController::refreshList() {
    const std::vector<int>& rows = m_filter.rows(m_allInvoices);
    const qsizetype count = qsizetype(rows.size());
    qsizetype start = qsizetype(m_currentPage - 1) * perPage;
    // The current page may have vanished since the last call. If perPage were 10, page 3 would
    // start at row 20; with 20 rows left that is past the end, so page 1 is shown. An empty list
    // also ends here, and the loop below then copies nothing.
    if (start < 0 || start >= count) {
        m_currentPage = 1;
        start = 0;
    }
    m_pagedInvoices.clear();
    const qsizetype end = std::min(start + perPage, count);
    m_pagedInvoices.reserve(end - start);
    for (qsizetype i = start; i < end; ++i)
        m_pagedInvoices.append(m_allInvoices.at(rows[size_t(i)]));
    emitList();
}

void InvoiceController::filtersEdited() {
    // A page number counts within one filter result, so a changed filter starts again at the first
    // page.
    m_currentPage = 1;
    refreshList();
}

void InvoiceController::nextPage() {
    if (m_currentPage < totalPages()) goTo(m_currentPage + 1);
}

void InvoiceController::prevPage() {
    if (m_currentPage > 1) goTo(m_currentPage - 1);
}

void InvoiceController::goTo(int page) {
    // A page out of range is ignored and not moved to the nearest valid one.
    if (page < 1 || page > totalPages()) return;
    m_currentPage = page;
    refreshList();
}

void InvoiceController::setSearch(const QString& text) {
    m_filter.setSearch(text);
    filtersEdited();
}

void InvoiceController::setStatus(const QString& status) {
    m_filter.setStatus(status);
    filtersEdited();
}

void InvoiceController::setDateRange(std::optional<QDate> start, std::optional<QDate> end) {
    m_filter.setRange(start, end);
    filtersEdited();
}

// Ticks are kept by id and apart from the page's rows, so refreshList() does not lose them when
// the page or the filter changes.
void InvoiceController::toggle(const QString& id, bool ticked) {
    if (ticked)
        m_selectedIds.insert(id);
    else
        m_selectedIds.remove(id);
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

bool InvoiceController::allSelected() const {
    // all_of is true for an empty range, which would show "all selected" on a page without rows.
    if (m_pagedInvoices.isEmpty()) return false;
    return std::all_of(
        m_pagedInvoices.begin(), m_pagedInvoices.end(),
        [this](const Invoicemodel& i) { return m_selectedIds.contains(QString::number(i.id)); });
}

// Works on the rows of the current page; ticks on other pages stay as they are.
void InvoiceController::toggleAll(bool ticked) {
    for (const Invoicemodel& invoice : std::as_const(m_pagedInvoices)) {
        if (ticked)
            m_selectedIds.insert(QString::number(invoice.id));
        else
            m_selectedIds.remove(QString::number(invoice.id));
    }
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

// ---------------------------------------------------------------- row actions

QCoro::Task<void> InvoiceController::viewInvoice(Invoicemodel invoice) {
    QPointer<InvoiceController> self(this);
    // The list's copy is shown at once, so the details page has something to draw while the full
    // invoice is being read.
    m_currentInvoice = invoice;
    Q_EMIT detailsChanged();
    Q_EMIT changed();
    PageRoutes::get().toNamed(u"/invoice/invoice_details"_s);
    const qint64 id = invoice.id;
    const quint64 generation = ++m_detailsGeneration;
    setLoadingDetails(true);
    std::optional<Invoicemodel> fresh;
    QString failure;
    try {
        fresh = co_await repo()->fetchInvoiceById(id);
    } catch (const std::exception& e) {
        failure = ErrorText::of(e);
    }
    if (!self) co_return;
    // A late answer for an invoice no longer shown changes nothing.
    const bool stillShown = m_currentInvoice && m_currentInvoice->id == id;
    if (fresh && stillShown) {
        showDetails(id, *fresh);
    } else if (!fresh && stillShown) {
        // The failure is told only while its invoice is still the one shown.
        InvoiceNotices::failed(u"Error"_s, failure);
    }
    // Only the newest request ends the loading state. If A is opened and then B, the answer for A
    // arrives with an older number and leaves the indicator on for B.
    if (generation == m_detailsGeneration) setLoadingDetails(false);
}

void InvoiceController::setLoadingDetails(bool loading) {
    if (m_isLoadingDetails == loading) return;
    m_isLoadingDetails = loading;
    Q_EMIT detailsChanged();
    Q_EMIT changed();
}

void InvoiceController::sendReminder(const Invoicemodel& invoice) {
    const QString email = invoice.customerEmail.trimmed();
    if (email.isEmpty()) {
        InvoiceNotices::failed(u"Reminder"_s, u"Customer email is missing"_s);
        return;
    }
    try {
        // Every part is percent-encoded, so an "&", "?" or "#" in a name or address stays text.
        const bool opened = DesktopServices::get().openMail(
            MailDraft::link(email, reminderSubject(invoice), reminderBody(invoice)));
        // Success means that the mail program opened with the draft. Whether the user sends it is
        // not known here, and the notice claims no more.
        if (opened)
            InvoiceNotices::done(u"Reminder"_s, u"Email app opened with reminder"_s);
        else
            InvoiceNotices::failed(u"Reminder"_s, u"Could not open email app"_s);
    } catch (const std::exception& e) {
        InvoiceNotices::failed(u"Error"_s, ErrorText::of(e));
    }
}

// Deletes an invoice in up to three steps: a read if an earlier deletion has an unknown outcome,
// the deletion itself, and a reload of the list. The two busy marks are held through all of them,
// so a second press does nothing until the reload is over.
QCoro::Task<void> InvoiceController::deleteInvoice(Invoicemodel invoice) {
    // Never twice at once, nor while a payment of the invoice is on its way.
    if (m_isDeleting || m_payment.isPaying(invoice.id)) co_return;
    QPointer<InvoiceController> self(this);
    const qint64 id = invoice.id;
    const QString invoiceNo = InvoiceFormats::formatInvoiceNo(id);
    m_isDeleting = true;
    setBusy(true);
    // `press` lasts for this call, while m_deleteDoubt belongs to the controller: it carries a
    // lost answer over to the next press, filed under the invoice's id.
    ReadBackStep press(
        {.kind = WritesOnTheirWay::Kind::InvoiceDeletion,
         .owner = this,
         .told = {u"the invoice %1"_s.arg(invoiceNo), u"deleted"_s},
         .doubt = &m_deleteDoubt,
         .doubtKey = QString::number(id)},
        {.done = {NoticeLook::invoiceDone, u"Success"_s, {}},
         .failed = {NoticeLook::invoiceFailed, u"Error"_s, {}},
         .earlier = u"deletion"_s,
         .notRead = u"Whether the invoice %1 was deleted could not be checked, so nothing was "
                    "sent"_s.arg(invoiceNo),
         .found = u"The invoice %1 was deleted: the server no longer holds it. Nothing was sent "
                  "again."_s.arg(invoiceNo),
         .notStored = [](const WriteOutcome& o) {
             // The server's reason is preferred; a general sentence stands in when it gave none.
             return o.reason().isEmpty() ? InvoiceRepository::kDeleteFailed : o.reason();
         }});
    // After a deletion whose answer was lost the invoice is read first, and only one still on
    // the server is deleted.
    const QPointer<InvoiceRepository> repository = repo();
    const ReadBackStep::Reading<Invoicemodel> reading{
        .read = [repository, id]() -> QCoro::Task<Invoicemodel> {
            // The repository is held weakly, as it may be gone by the time the read starts; the
            // exception makes that a failed read.
            if (!repository) throw AppError(QString());
            co_return co_await repository->fetchInvoiceById(id);
        },
        .show =
            [self](const Invoicemodel& fresh) {
                if (self) self->showReadInList(fresh);
            },
        .drop =
            [self, id] {
                if (self) self->dropFromList(id);
            },
        .goneIsDone = true,
        .why = [](const std::exception& e) { return InvoiceFormats::readFailureText(e); }};
    const ReadBackStep::Found found = co_await press.readFirst(reading);
    if (!self) co_return;
    // When the step says not to go on, nothing is sent and the method goes straight to releasing
    // the marks below.
    if (ReadBackStep::goesOn(found)) {
        const WriteResult<bool> deleted = co_await press.run(repo()->deleteInvoice(id));
        if (!self) co_return;
        if (deleted.outcome.isStored()) {
            // The list is reloaded before the success notice, so the notice does not appear over a
            // list that still holds the invoice. A refusal has no branch here: its words were
            // given to `press`.
            co_await fetchInvoices();
            if (!self) co_return;
            InvoiceNotices::done(u"Success"_s, u"Invoice deleted"_s);
        } else if (deleted.outcome.isUnknown()) {
            // The server may or may not have deleted it, so list and details are read again, and
            // the message also depends on whether the list could be read.
            const bool listRead = co_await rereadAfterWrite(id);
            if (!self) co_return;
            UserQuestions::get().inform(
                u"Error"_s, outcomeUnknownText(u"the invoice may have been deleted."_s, listRead));
        }
    }
    // Reached on each path on which the controller still exists; the early returns above are for
    // one that is gone.
    m_isDeleting = false;
    setBusy(false);
}

// The invoice is taken by value: the list may be reloaded while the question is open, and a
// reference into it would then dangle.
QCoro::Task<void> InvoiceController::confirmDeleteInvoice(Invoicemodel invoice) {
    QPointer<InvoiceController> self(this);
    Confirmation question =
        Confirmation::destructive(KitIcons::Glyph::deleteOutline, u"Delete Invoice"_s,
                                  u"Are you sure you want to delete this invoice?"_s, u"Delete"_s);
    const bool confirmed = co_await UserQuestions::get().confirm(std::move(question));
    if (confirmed && self) co_await self->deleteInvoice(std::move(invoice));
}

QCoro::Task<bool> InvoiceController::reloadList() {
    QPointer<InvoiceController> self(this);
    co_await fetchInvoices();
    // fetchInvoices() reports a failure through m_lastLoadOk and not by an exception. `self` is
    // tested first, because the member must not be read once the controller is gone.
    co_return self && m_lastLoadOk;
}

// Brings the page up to date after a write with an unknown outcome: first the list, then the
// payment form's copy, then the details if they show this invoice. The result speaks of the list
// alone.
QCoro::Task<bool> InvoiceController::rereadAfterWrite(qint64 id) {
    QPointer<InvoiceController> self(this);
    const bool listRead = co_await reloadList();
    if (!self) co_return false;
    if (listRead) {
        for (const Invoicemodel& invoice : std::as_const(m_allInvoices)) {
            if (invoice.id != id) continue;
            m_payment.showListed(invoice);
            break;
        }
    }
    if (m_currentInvoice && m_currentInvoice->id == id) {
        try {
            Invoicemodel fresh = co_await repo()->fetchInvoiceById(id);
            if (!self) co_return false;
            showDetails(id, fresh);
        } catch (const std::exception& e) {
            if (!self) co_return false;
            // A failed read of the details is just logged. The caller already has a message to
            // show about the write, and the older details stay on the page.
            qDebug("invoice %lld not read again: %s", static_cast<long long>(id),
                   qPrintable(ErrorText::of(e)));
        }
    }
    co_return listRead;
}

InventoryController* InvoiceController::inventory() const {
    return m_invC;
}

// ---------------------------------------------------------------- add-invoice form

QList<Product> InvoiceController::products() const {
    return m_invC ? m_invC->products() : QList<Product>();
}

void InvoiceController::selectProduct(const QString& productId) {
    m_selectedProductId = productId;
    // The product's price is a proposal that the user can change. If the id is not found in the
    // inventory, the price field keeps its text.
    if (const auto product = _selectedProduct())
        m_unitPrice->setText(MoneyFormat::decimal(product->unitPrice));
    emitForm();
}

std::optional<Product> InvoiceController::_selectedProduct() const {
    if (!m_selectedProductId || m_selectedProductId->isEmpty() || !m_invC) return std::nullopt;
    return m_invC->getProductById(*m_selectedProductId);
}

void InvoiceController::incQty() {
    ++m_quantity;
    emitForm();
}

void InvoiceController::decQty() {
    // The quantity stops at 1; a line is taken off the invoice through removeItem().
    if (m_quantity <= 1) return;
    --m_quantity;
    emitForm();
}

bool InvoiceController::canAddProduct() const {
    // A quick test on the inputs. addItemFromInputs() checks more: that the product still exists,
    // that its id is a number and that the amounts can be shown.
    return m_selectedProductId && !m_selectedProductId->isEmpty() && m_quantity > 0 &&
           parseMoney(m_unitPrice->text()) > 0;
}

void InvoiceController::addItemFromInputs() {
    // The lines of an invoice on its way stay as they were sent.
    if (m_isCreating) return;
    const auto product = _selectedProduct();
    if (!product) {
        InvoiceNotices::failed(u"Product"_s, u"Please select a product"_s);
        return;
    }
    const double unitPrice = parseMoney(m_unitPrice->text());
    // Written as a negation so that a value that is not a number is refused as well; `unitPrice <=
    // 0` would let it through.
    if (!(unitPrice > 0)) {
        InvoiceNotices::failed(u"Unit Price"_s, u"Enter a valid unit price"_s);
        return;
    }
    bool ok = false;
    qint64 productId = product->id.trimmed().toLongLong(&ok);
    // The inventory keeps ids as text, invoice lines as numbers. A text such as "abc" becomes 0
    // and is refused below together with zero and negative ids.
    if (!ok) productId = 0;
    if (productId <= 0) {
        InvoiceNotices::failed(u"Product"_s, u"Invalid product id"_s);
        return;
    }
    const auto existing =
        std::find_if(m_items.begin(), m_items.end(),
                     [productId](const ItemModel& l) { return l.productId == productId; });
    // The line and the invoice's total must stay amounts the money format writes exactly.
    const double lineQuantity =
        double(m_quantity) + (existing == m_items.end() ? 0 : existing->quantity);
    // The new price covers the whole line, so its old total is taken out before the new amount
    // goes in. With a subtotal of 1500 that includes a line of 2 for 1000, adding 3 at 600 gives 5
    // x 600 = 3000 for the line and 1500 - 1000 + 3000 = 3500 in total.
    const double lineAmount = lineQuantity * unitPrice;
    const double total =
        subTotal() - (existing == m_items.end() ? 0 : existing->total()) + lineAmount;
    if (!MoneyFormat::isShowable(lineAmount) || !MoneyFormat::isShowable(total)) {
        InvoiceNotices::failed(u"Unit Price"_s, u"Enter a valid unit price"_s);
        return;
    }
    if (existing == m_items.end()) {
        ItemModel line;
        line.productId = productId;
        line.quantity = m_quantity;
        line.unitPrice = unitPrice;
        line.createdAt = line.updatedAt = QDateTime::currentDateTime();
        line.product = *product;
        m_items.append(line);
    } else {
        // One line per product: the quantities add up and the latest price applies to the line.
        *existing = existing->copyWith(existing->quantity + m_quantity, unitPrice);
    }
    // Only an accepted line clears the inputs; each refusal above returns early and leaves them
    // for correction.
    resetProductInputs();
}

void InvoiceController::resetProductInputs() {
    m_selectedProductId.reset();
    m_unitPrice->setText(u"0.00"_s);
    m_quantity = 1;
    emitForm();
}

void InvoiceController::removeItem(qint64 productId) {
    if (m_isCreating) return;
    m_items.removeIf([productId](const ItemModel& l) { return l.productId == productId; });
    emitForm();
}

double InvoiceController::subTotal() const {
    double sum = 0;
    // The plain sum of the lines: m_discountRate and m_taxRate play no part, and without lines it
    // is 0.
    for (const ItemModel& line : m_items) sum += line.total();
    return sum;
}

void InvoiceController::setDueDate(std::optional<QDate> day) {
    if (m_isCreating) return;
    m_dueDate = day;
    emitForm();
}

QCoro::Task<void> InvoiceController::pickDueDate() {
    if (m_isCreating) co_return;
    QPointer<InvoiceController> self(this);
    // The picker opens on the due date already chosen, else on the issue date, else on today.
    const QDate initial = m_dueDate     ? *m_dueDate
                          : m_issueDate ? *m_issueDate
                                        : QDate::currentDate();
    const auto picked =
        co_await UserQuestions::get().pickDate(initial, QDate(2000, 1, 1), QDate(2100, 1, 1));
    // setDueDate() checks m_isCreating again, which matters if a creation began while the picker
    // was open.
    if (self && picked) setDueDate(*picked);
}

// Meant for a form whose invoice is settled or given up. After an unknown outcome it must not run
// by itself: it would drop both the entries and the doubt that makes the next press ask first.
void InvoiceController::resetAddInvoiceForm() {
    // A form started afresh: an earlier invoice whose creation may have gone through is no
    // longer this form's, and the next one goes unasked.
    m_createDoubt.forgetAll();
    // The number the next invoice will get by the list as last loaded (after a creation, the
    // list reloaded with it); never one the invoice would not get.
    m_invoiceNo->setText(nextInvoiceNumber());
    m_customerName->clear();
    m_customerPhone->clear();
    m_customerEmail->clear();
    m_selectedProductId.reset();
    m_unitPrice->setText(u"0.00"_s);
    m_quantity = 1;
    m_issueDate = QDate::currentDate();
    m_dueDate.reset();
    m_discountRate = 0;
    m_taxRate = 0;
    m_items.clear();
    emitForm();
}

void InvoiceController::goToAddInvoice() {
    // While an invoice is being created its form stays as it was sent, and shows again as it is.
    if (!m_isCreating) {
        resetAddInvoiceForm();
        m_invoiceNo->setText(nextInvoiceNumber());
    }
    PageRoutes::get().toNamed(u"/invoice/addinvoice"_s);
}

// Checks the form, sends the invoice and returns whether it was stored. Each refused check shows
// its own notice and returns before anything is marked busy.
QCoro::Task<bool> InvoiceController::createInvoice() {
    if (m_isCreating) co_return false;
    if (m_customerName->text().trimmed().isEmpty()) {
        InvoiceNotices::failed(u"Customer"_s, u"Customer name is required"_s);
        co_return false;
    }
    if (!m_issueDate || !m_dueDate) {
        InvoiceNotices::failed(u"Dates"_s, u"Issue date and due date are required"_s);
        co_return false;
    }
    if (m_items.isEmpty()) {
        InvoiceNotices::failed(u"Products"_s, u"Add at least one product"_s);
        co_return false;
    }

    // The invoice is copied out of the form before the first wait, so text typed while the
    // question or the request is open does not alter what is sent.
    Invoicemodel invoice;
    invoice.customerName = m_customerName->text().trimmed();
    invoice.customerPhoneNumber = m_customerPhone->text().trimmed();
    invoice.customerEmail = m_customerEmail->text().trimmed();
    invoice.issueDate = _toBackendDate(*m_issueDate);
    invoice.dueDate = _toBackendDate(*m_dueDate);
    invoice.items = m_items;

    QPointer<InvoiceController> self(this);
    m_isCreating = true;
    setBusy(true);
    ReadBackStep press({.kind = WritesOnTheirWay::Kind::InvoiceCreation,
                        .owner = this,
                        .told = {u"the invoice for %1"_s.arg(invoice.customerName), u"created"_s},
                        .doubt = &m_createDoubt},
                       {.failed = {NoticeLook::invoiceFailed, u"Error"_s, {}},
                        .notStored = [](const WriteOutcome& o) { return o.reason(); }});
    // The same invoice may exist already: it goes again only when the user says so.
    const bool send = co_await press.askFirst();
    // An answer of no leaves `send` false: nothing is sent, the form stays filled and the method
    // returns false.
    if (!self) co_return false;
    bool created = false;
    if (send) {
        const WriteResult<Invoicemodel> written =
            co_await press.run(addRepo()->addInvoice(invoice));
        if (!self) co_return false;
        created = written.outcome.isStored();
        if (created) {
            // Remembered before the reload, because nextInvoiceId() needs it if that reload fails.
            // The form is reset after the reload, so its new number takes both into account.
            m_lastCreated = *written.value;
            co_await fetchInvoices();
            // True although the controller is gone, since the invoice was stored.
            if (!self) co_return true;
            resetAddInvoiceForm();
        } else if (written.outcome.isUnknown()) {
            // The form is kept: the invoice may not exist.
            const bool listRead = co_await rereadAfterWrite(0);
            if (!self) co_return false;
            UserQuestions::get().inform(
                u"Error"_s, outcomeUnknownText(u"the invoice may have been created."_s, listRead));
        }
    }
    m_isCreating = false;
    setBusy(false);
    co_return created;
}

QCoro::Task<void> InvoiceController::createInvoiceAndShowResult() {
    QPointer<InvoiceController> self(this);
    const bool created = co_await createInvoice();
    // Nothing is said here when no invoice was created; createInvoice() has dealt with those
    // cases. The button callbacks below capture nothing, so they still work after this controller
    // is gone.
    if (!self || !created) co_return;
    UserQuestions::get().success(
        {.title = u"Invoice Created Successfully"_s,
         .message = u"You can now send this invoice to the customer or record a payment."_s,
         .primaryText = u"Share Invoice"_s,
         // Only the notice: the emptied form stays.
         .onPrimary = [] { InvoiceNotices::done(u"Share"_s, u"Sharing invoice..."_s); },
         .secondaryText = u"Done"_s,
         .onSecondary = [] { PageRoutes::get().toNamed(u"/invoicepage"_s); }});
}
