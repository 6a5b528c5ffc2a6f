#include "controllers/invoice/invoice_controller.h"

#include "controllers/inventory/inventory_controller.h"
#include "controllers/reread_before_write.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/date_picker_dialog.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/success_dialog.h"
#include "helpers/date_format.h"
#include "helpers/money_format.h"
#include "platform/auth_text_controller.h"
#include "platform/registry.h"
#include "platform/session_epoch.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/mail_link.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/save_file_dialog.h"
#include "platform/widgets/snackbar.h"
#include "repo/invoice/add_invoice_repository.h"
#include "repo/invoice/invoice_repository.h"
#include "repo/network_failure.h"
#include "repo/write_outcome.h"
#include "services/auth_service.h"
#include "services/money_writes.h"
#include "utils/app_error.h"
#include "utils/error_text.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>
#include <QWidget>

#include <QCoroTimer>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kUpdateRoute = u"/invoice/update_invoice"_s;

// The issue time the date filter compares: "yyyy-MM-dd" (strict, untrimmed), else an ISO-8601
// date-time, else 1 January 1970; local time.
qint64 issuedMs(const QString& text) {
    if (const auto day = InvoiceController::parseBackendDate(text); day && text.size() == 10)
        return QDateTime(*day, QTime(0, 0)).toMSecsSinceEpoch();
    if (const auto time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs); time.isValid())
        return time.toMSecsSinceEpoch();
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
}
}  // namespace

InvoiceController::InvoiceController(QObject* parent) : Controller(parent) {
    m_invoiceNo = new AuthTextController(this);
    m_customerName = new AuthTextController(this);
    m_customerPhone = new AuthTextController(this);
    m_customerEmail = new AuthTextController(this);
    m_unitPrice = new AuthTextController(this);
    m_amountPaid = new AuthTextController(this);
    m_unitPrice->setText(u"0.00"_s);
    m_amountPaid->setText(u"0.00"_s);
}

InvoiceController::~InvoiceController() = default;

InvoiceController* InvoiceController::findOrRegister() {
    return Registry::instance().findOrPut<InvoiceController>([] { return new InvoiceController; },
                                                             Registry::Lifetime::RouteScoped);
}

InvoiceController* InvoiceController::find() {
    return Registry::instance().find<InvoiceController>();
}

void InvoiceController::onInit() {
    m_invC = InventoryController::findOrRegister(Registry::Lifetime::Permanent);
    repo();
    addRepo();
    m_issueDate = QDate::currentDate();
    m_dueDate.reset();
    m_paymentMethod.clear();
    m_paymentDate = QDateTime::currentDateTime();
    if (m_invC)
        connect(m_invC, &InventoryController::productsChanged, this, &InvoiceController::emitForm);
    fetchInvoices();
}

// The registered repositories; one built here is registered, so the other invoice pages share it.
InvoiceRepository* InvoiceController::repo() {
    if (!m_invoiceRepo)
        m_invoiceRepo = Registry::instance().findOrPut<InvoiceRepository>(
            [] { return new InvoiceRepository(Registry::instance().find<AuthService>()); });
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

void InvoiceController::emitPayment() {
    Q_EMIT paymentChanged();
    Q_EMIT changed();
}

void InvoiceController::setBusy(bool on) {
    m_busy = std::max(0, m_busy + (on ? 1 : -1));
    emitList();
    emitForm();
}

// ---------------------------------------------------------------- snackbars

void InvoiceController::_snackSuccess(const QString& title, const QString& message,
                                      int durationMs) {
    Snackbar::show({.title = title,
                    .message = message,
                    .background = QColor::fromRgba(0xFF16A34A),
                    .foreground = Qt::white,
                    .icon = KitIcons::material(KitIcons::Glyph::checkCircle, Qt::white),
                    .durationMs = durationMs,
                    .atBottom = false,
                    .cornerRadius = 10,
                    .margin = 12});
}

void InvoiceController::_snackError(const QString& title, const QString& message) {
    Snackbar::show({.title = title,
                    .message = message,
                    .background = QColor::fromRgba(0xFFDC2626),
                    .foreground = Qt::white,
                    .icon = KitIcons::material(0xE000, Qt::white),  // error
                    .durationMs = 5000,
                    .atBottom = false,
                    .cornerRadius = 10,
                    .margin = 12});
}

// ---------------------------------------------------------------- formats

QString InvoiceController::formatInvoiceNo(qint64 id) {
    // The magnitude as unsigned: the most negative id has no positive counterpart in qint64.
    const quint64 magnitude = id < 0 ? 0 - quint64(id) : quint64(id);
    const QString digits = QString::number(magnitude).rightJustified(5, u'0');
    return u"INV-"_s + (id < 0 ? u"-"_s : QString()) + digits;
}

QString InvoiceController::formatMoney(double amount) {
    return MoneyFormat::currency(amount);
}

std::optional<QDate> InvoiceController::parseBackendDate(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 10 || t[4] != u'-' || t[7] != u'-') return std::nullopt;
    // Read by hand, as QDate::fromString(t, "yyyy-MM-dd") reads it: the list writes the dates of
    // every invoice it shows at each refill, and Qt's format parser takes microseconds a date.
    const auto number = [&t](qsizetype from, qsizetype count) {
        int value = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int dayOfMonth = number(8, 2);
    if (year < 0 || month < 0 || dayOfMonth < 0) return std::nullopt;
    const QDate day(year, month, dayOfMonth);  // no year 0, month 13 or February 30
    return day.isValid() ? std::optional<QDate>(day) : std::nullopt;
}

QString InvoiceController::formatBackendDate(const QString& text) {
    // A server's date-time ("2024-03-05T10:20:00Z") shows the day it begins with, as written.
    const auto day = parseBackendDate(QStringView(text).trimmed().left(10).toString());
    return day ? formatDate(*day) : text;
}

QString InvoiceController::formatDate(const QDate& date) {
    if (!date.isValid()) return kNoDate;
    return DateFormat::monthDayYear(date);
}

double InvoiceController::parseMoney(const QString& text) {
    return MoneyFormat::parseNaira(text).value_or(0.0);
}

QString InvoiceController::_toBackendDate(const QDate& date) {
    return date.toString(u"yyyy-MM-dd"_s);
}

qint64 InvoiceController::nextInvoiceId() const {
    qint64 highest = 0;
    for (const Invoicemodel& invoice : m_allInvoices) highest = std::max(highest, invoice.id);
    // An invoice just created counts even when the reload after it failed.
    if (m_lastCreated) highest = std::max(highest, m_lastCreated->id);
    return highest + 1;
}

// ---------------------------------------------------------------- list

QCoro::Task<void> InvoiceController::fetchInvoices() {
    QPointer<InvoiceController> self(this);
    const quint64 generation = ++m_loadGeneration;
    setBusy(true);
    QList<Invoicemodel> loaded;
    QString failure;
    bool ok = false;
    try {
        loaded = co_await repo()->fetchAllInvoices();
        ok = true;
    } catch (const std::exception& e) {
        failure = ErrorText::of(e);
    }
    if (!self) co_return;
    if (generation == m_loadGeneration) {
        m_lastLoadOk = ok;
        m_loadError = ok ? QString() : failure;
    }
    if (ok && generation == m_loadGeneration) {
        m_allInvoices = std::move(loaded);
        m_invoiceNo->setText(nextInvoiceNumber());
        m_currentPage = 1;
        _listEdited();
    } else if (!ok) {
        _snackError(u"Error"_s, failure);
    }
    setBusy(false);
}

void InvoiceController::_listEdited() {
    m_keys.clear();
    m_filtered.reset();
    QStringList statuses;
    for (const Invoicemodel& invoice : std::as_const(m_allInvoices)) {
        const QString status = invoice.paymentStatus();
        if (!status.isEmpty() && !statuses.contains(status)) statuses.append(status);
    }
    std::sort(statuses.begin(), statuses.end(),
              [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    m_statusOptions = QStringList{kAll} + statuses;
    if (m_statusFilter != kAll && !m_statusOptions.contains(m_statusFilter, Qt::CaseInsensitive))
        m_statusFilter = m_statusKey = kAll;
    refreshList();
}

void InvoiceController::_showReadInList(const Invoicemodel& fresh) {
    for (Invoicemodel& listed : m_allInvoices) {
        if (listed.id != fresh.id) continue;
        listed = fresh;
        _listEdited();
        break;
    }
    if (m_currentInvoice && m_currentInvoice->id == fresh.id) {
        m_currentInvoice = fresh;
        Q_EMIT detailsChanged();
        Q_EMIT changed();
    }
}

void InvoiceController::_dropFromList(qint64 id) {
    const qsizetype removed =
        m_allInvoices.removeIf([id](const Invoicemodel& listed) { return listed.id == id; });
    if (removed > 0) _listEdited();
}

QString InvoiceController::paymentRecord(qint64 invoiceId) {
    return u"payment/"_s + QString::number(invoiceId);
}

QString InvoiceController::ownPaymentStoredText(double now, bool checkAmount) {
    // The sign and its figure kept on one line.
    const QString figure = formatMoney(now).replace(u"₦ "_s, u"₦\u00A0"_s);
    QString text = RereadBeforeWrite::ownChangeText(u"payment"_s, u"already paid"_s, figure);
    if (checkAmount) text += u" Check the amount and press Update Payment again."_s;
    return text;
}

void InvoiceController::rebuildKeys() const {
    const QDate today = QDate::currentDate();
    m_keys.clear();
    m_keys.reserve(size_t(m_allInvoices.size()));
    m_searchText.clear();
    m_statusKeys.clear();
    for (const Invoicemodel& invoice : m_allInvoices) {
        RowKeys keys;
        keys.nameAt = m_searchText.size();
        const QString name = invoice.customerName.toLower();
        const QString id = QString::number(invoice.id);
        keys.nameLength = name.size();
        keys.idLength = id.size();
        m_searchText += name;
        m_searchText += id;
        const QString status = invoice.paymentStatusOn(today).toLower();
        keys.status = int(m_statusKeys.indexOf(status));
        if (keys.status < 0) {
            keys.status = int(m_statusKeys.size());
            m_statusKeys.append(status);
        }
        keys.issuedMs = issuedMs(invoice.issueDate);
        m_keys.push_back(keys);
    }
    m_keysDay = today;
}

namespace {
// Whether `needle` (not empty) occurs in `text`: a plain scan, which beats a general search on
// the short names and ids of a list.
bool invoiceTextContains(QStringView text, QStringView needle) {
    const qsizetype last = text.size() - needle.size();
    const QChar first = needle.front();
    const QStringView rest = needle.sliced(1);
    for (qsizetype i = 0; i <= last; ++i)
        if (text[i] == first && text.sliced(i + 1, rest.size()) == rest) return true;
    return false;
}
}  // namespace

bool InvoiceController::matchesSearch(const RowKeys& keys) const {
    const QStringView name = QStringView(m_searchText).sliced(keys.nameAt, keys.nameLength);
    const QStringView id =
        QStringView(m_searchText).sliced(keys.nameAt + keys.nameLength, keys.idLength);
    return invoiceTextContains(name, m_searchLower) || invoiceTextContains(id, m_searchLower);
}

const std::vector<int>& InvoiceController::filteredRows() const {
    if (m_keys.size() != size_t(m_allInvoices.size()) || m_keysDay != QDate::currentDate()) {
        rebuildKeys();
        m_filtered.reset();
    }
    if (!m_filtered) {
        // The tests in the order of the filter: status (ignoring case), search, issue-date range.
        const bool byStatus = m_statusKey != kAll;
        const int status = byStatus ? int(m_statusKeys.indexOf(m_statusKey)) : -1;
        const bool bySearch = !m_searchLower.isEmpty();
        const bool byRange = m_rangeStart && m_rangeEnd;
        std::vector<int> rows;
        if (!byStatus || status >= 0) {
            rows.reserve(m_keys.size());
            for (size_t i = 0; i < m_keys.size(); ++i) {
                const RowKeys& keys = m_keys[i];
                if (byStatus && keys.status != status) continue;
                if (bySearch && !matchesSearch(keys)) continue;
                if (byRange && (keys.issuedMs < m_rangeFromMs || keys.issuedMs > m_rangeToMs))
                    continue;
                rows.push_back(int(i));
            }
        }
        m_filtered = std::move(rows);
    }
    return *m_filtered;
}

QList<Invoicemodel> InvoiceController::filtered() const {
    QList<Invoicemodel> out;
    for (int row : filteredRows()) out.append(m_allInvoices.at(row));
    return out;
}

int InvoiceController::totalCount() const {
    return int(filteredRows().size());
}

int InvoiceController::totalPages() const {
    return std::max(1, (totalCount() + perPage - 1) / perPage);
}

void InvoiceController::refreshList() {
    const std::vector<int>& rows = filteredRows();
    const qsizetype count = qsizetype(rows.size());
    qsizetype start = qsizetype(m_currentPage - 1) * perPage;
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
    m_filtered.reset();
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
    if (page < 1 || page > totalPages()) return;
    m_currentPage = page;
    refreshList();
}

void InvoiceController::setSearch(const QString& text) {
    m_searchQuery = text.trimmed();
    m_searchLower = m_searchQuery.toLower();
    filtersEdited();
}

void InvoiceController::setStatus(const QString& status) {
    m_statusFilter = status;
    m_statusKey = status == kAll ? kAll : status.toLower();
    filtersEdited();
}

void InvoiceController::setDateRange(std::optional<QDate> start, std::optional<QDate> end) {
    m_rangeStart = start;
    m_rangeEnd = end;
    // Calendar days in local time, so a range never starts or ends an hour off across a change
    // of the clocks.
    if (start) m_rangeFromMs = QDateTime(*start, QTime(0, 0)).toMSecsSinceEpoch();
    if (end) m_rangeToMs = QDateTime(*end, QTime(23, 59, 59)).toMSecsSinceEpoch();
    filtersEdited();
}

void InvoiceController::toggle(const QString& id, bool ticked) {
    if (ticked)
        m_selectedIds.insert(id);
    else
        m_selectedIds.remove(id);
    Q_EMIT selectionChanged();
    Q_EMIT changed();
}

bool InvoiceController::allSelected() const {
    if (m_pagedInvoices.isEmpty()) return false;
    return std::all_of(
        m_pagedInvoices.begin(), m_pagedInvoices.end(),
        [this](const Invoicemodel& i) { return m_selectedIds.contains(QString::number(i.id)); });
}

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
    m_currentInvoice = invoice;
    Q_EMIT detailsChanged();
    Q_EMIT changed();
    Navigator::instance().toNamed(u"/invoice/invoice_details"_s);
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
        m_currentInvoice = std::move(fresh);
        Q_EMIT detailsChanged();
        Q_EMIT changed();
    } else if (!fresh && stillShown) {
        _snackError(u"Error"_s, failure);
    }
    if (generation == m_detailsGeneration) setLoadingDetails(false);
}

void InvoiceController::setLoadingDetails(bool loading) {
    if (m_isLoadingDetails == loading) return;
    m_isLoadingDetails = loading;
    Q_EMIT detailsChanged();
    Q_EMIT changed();
}

void InvoiceController::openUpdateInvoice(const Invoicemodel& invoice) {
    resetUpdatePaymentForm();
    m_selectedInvoice = invoice;
    RereadBeforeWrite::seen(paymentRecord(invoice.id), invoice.amountPaid);
    m_amountPaid->setText(MoneyFormat::decimal(invoice.amountPaid));
    m_paymentMethod.clear();
    m_paymentDate = QDateTime::currentDateTime();
    emitPayment();
    Navigator& navigator = Navigator::instance();
    navigator.toNamed(kUpdateRoute);
    // The page the form shows on: the one a recorded payment closes.
    m_formEntry = navigator.currentRoute() == kUpdateRoute ? navigator.currentEntry() : 0;
}

void InvoiceController::resetUpdatePaymentForm() {
    m_selectedInvoice.reset();
    m_amountPaid->setText(QString());
    m_paymentMethod.clear();
    m_paymentDate = QDateTime::currentDateTime();
    m_paymentNotice.clear();
    emitPayment();
}

QString InvoiceController::reminderSubject(const Invoicemodel& invoice) {
    return u"Payment Reminder: "_s + formatInvoiceNo(invoice.id);
}

QString InvoiceController::reminderBody(const Invoicemodel& invoice) {
    const QString number = formatInvoiceNo(invoice.id);
    const double total = invoice.total();
    const double paid = invoice.amountPaid;
    return u"Hello "_s + invoice.customerName + u",\n\n"_s +
           u"This is a friendly reminder about your invoice ("_s + number + u").\n\n"_s +
           u"Issue Date: "_s + formatBackendDate(invoice.issueDate) + u"\n"_s + u"Due Date: "_s +
           formatBackendDate(invoice.dueDate) + u"\n\n"_s + u"Total: "_s + formatMoney(total) +
           u"\n"_s + u"Paid: "_s + formatMoney(paid) + u"\n"_s + u"Balance: "_s +
           formatMoney(total - paid) + u"\n\n"_s +
           u"Kindly complete payment at your earliest convenience.\n\n"_s + u"Thank you.\n"_s;
}

void InvoiceController::sendReminder(const Invoicemodel& invoice) {
    const QString email = invoice.customerEmail.trimmed();
    if (email.isEmpty()) {
        _snackError(u"Reminder"_s, u"Customer email is missing"_s);
        return;
    }
    try {
        // Every part is percent-encoded, so an "&", "?" or "#" in a name or address stays text.
        const bool opened =
            MailLink::open(MailLink::build(email, reminderSubject(invoice), reminderBody(invoice)));
        if (opened)
            _snackSuccess(u"Reminder"_s, u"Email app opened with reminder"_s);
        else
            _snackError(u"Reminder"_s, u"Could not open email app"_s);
    } catch (const std::exception& e) {
        _snackError(u"Error"_s, ErrorText::of(e));
    }
}

QCoro::Task<void> InvoiceController::deleteInvoice(Invoicemodel invoice) {
    if (m_isDeleting) co_return;
    QPointer<InvoiceController> self(this);
    const MoneyWrites::Pending pending(MoneyWrites::Kind::InvoiceDeletion, this);
    m_isDeleting = true;
    setBusy(true);
    bool outcomeUnknown = false;
    try {
        co_await repo()->deleteInvoice(invoice.id);
        if (!self) co_return;
        co_await fetchInvoices();
        if (!self) co_return;
        _snackSuccess(u"Success"_s, u"Invoice deleted"_s);
    } catch (const NetworkFailure& e) {
        outcomeUnknown = e.isOutcomeUnknown();
        if (!outcomeUnknown) _snackError(u"Error"_s, e.message());
    } catch (const std::exception& e) {
        const QString text = ErrorText::of(e);
        _snackError(u"Error"_s, text.isEmpty() ? InvoiceRepository::kDeleteFailed : text);
    }
    if (!self) co_return;
    if (outcomeUnknown) {
        const bool listRead = co_await rereadAfterWrite(invoice.id);
        if (!self) co_return;
        ConfirmActionDialog::inform(
            u"Error"_s, outcomeUnknownText(u"the invoice may have been deleted."_s, listRead));
    }
    m_isDeleting = false;
    setBusy(false);
}

QString InvoiceController::outcomeUnknownText(const QString& what, bool listRead) {
    return u"No answer came through; "_s + what +
           (listRead ? u" The invoice list was reloaded: check it before trying again."_s
                     : u" Check the invoice list before trying again."_s);
}

QCoro::Task<bool> InvoiceController::rereadAfterWrite(qint64 id) {
    QPointer<InvoiceController> self(this);
    co_await fetchInvoices();
    if (!self) co_return false;
    const bool listRead = m_lastLoadOk;
    if (listRead && m_selectedInvoice && m_selectedInvoice->id == id) {
        for (const Invoicemodel& invoice : std::as_const(m_allInvoices)) {
            if (invoice.id != id) continue;
            m_selectedInvoice = invoice;
            emitPayment();
            break;
        }
    }
    if (m_currentInvoice && m_currentInvoice->id == id) {
        try {
            Invoicemodel fresh = co_await repo()->fetchInvoiceById(id);
            if (!self) co_return false;
            if (m_currentInvoice && m_currentInvoice->id == id) {
                m_currentInvoice = std::move(fresh);
                Q_EMIT detailsChanged();
                Q_EMIT changed();
            }
        } catch (const std::exception& e) {
            if (!self) co_return false;
            qDebug("invoice %lld not read again: %s", static_cast<long long>(id),
                   qPrintable(ErrorText::of(e)));
        }
    }
    co_return listRead;
}

// ---------------------------------------------------------------- details picture

void InvoiceController::setCaptureTarget(QWidget* card) {
    m_captureTarget = card;
}

QWidget* InvoiceController::captureTarget() const {
    return m_captureTarget;
}

InventoryController* InvoiceController::inventory() const {
    return m_invC;
}

void InvoiceController::clearCaptureTarget(QWidget* card) {
    if (m_captureTarget == card) m_captureTarget = nullptr;
}

QCoro::Task<void> InvoiceController::downloadInvoice(Invoicemodel invoice) {
    _snackSuccess(u"Download"_s, u"Capturing invoice..."_s);
    QWidget* card = m_captureTarget;
    if (!card || !card->isVisible()) {
        _snackError(u"Download"_s, u"Invoice view not ready. Try again."_s);
        co_return;
    }
    try {
        // The whole card at its laid-out size, three image pixels per logical pixel, also where
        // it is scrolled out of view.
        constexpr qreal kRatio = 3.0;
        const QSize logical = card->size();
        QImage image(int(std::ceil(logical.width() * kRatio)),
                     int(std::ceil(logical.height() * kRatio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(kRatio);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            card->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        if (png.isEmpty()) {
            _snackError(u"Download"_s, u"Failed to capture image"_s);
            co_return;
        }

        SaveFileDialog::Options options;
        options.title = u"Save Invoice Image"_s;
        options.suggestedPath = formatInvoiceNo(invoice.id) + u".png"_s;
        options.nameFilter = u"PNG images (*.png)"_s;
        // A name typed without an extension gets ".png" in the dialog, so that the dialog asks
        // before it replaces an existing picture of that name.
        options.defaultSuffix = u"png"_s;
        QString path = co_await SaveFileDialog::choose(options);
        if (path.isEmpty()) {
            _snackError(u"Download"_s, u"Cancelled"_s);
            co_return;
        }
        if (!path.endsWith(u".png"_s)) path += u".png"_s;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) throw AppError(file.errorString());
        if (file.write(png) != png.size()) throw AppError(file.errorString());
        if (!file.commit()) throw AppError(file.errorString());
        _snackSuccess(u"Saved"_s, u"Invoice saved as image"_s);
    } catch (const std::exception& e) {
        _snackError(u"Error"_s, ErrorText::of(e));
    }
}

// ---------------------------------------------------------------- payment

void InvoiceController::setPaymentMethod(const QString& method) {
    m_paymentMethod = method;
    emitPayment();
}

bool InvoiceController::isFullyPaidInvoice(const Invoicemodel& invoice) {
    if (invoice.paymentStatus().trimmed().toLower() == "paid"_L1) return true;
    const double total = invoice.total();
    return total > 0 && invoice.amountPaid >= total - 0.0001;
}

bool InvoiceController::selectedIsFullyPaid() const {
    return m_selectedInvoice && isFullyPaidInvoice(*m_selectedInvoice);
}

void InvoiceController::setUpdatingPayment(bool updating) {
    m_isUpdatingPayment = updating;
    emitPayment();
}

QString InvoiceController::changedMeanwhileText(double before, double now, bool fullyPaid) {
    // The sign and its figure kept on one line.
    const QString figure = formatMoney(now).replace(u"₦ "_s, u"₦\u00A0"_s);
    QString text =
        now > before
            ? u"Another payment was recorded meanwhile: already paid is now %1."_s.arg(figure)
            : u"The amount paid was changed meanwhile: already paid is now %1."_s.arg(figure);
    text += fullyPaid ? u" The invoice is now paid in full."_s
                      : u" Check the amount and press Update Payment again."_s;
    return text;
}

void InvoiceController::setPaymentNotice(const QString& text) {
    if (m_paymentNotice == text) return;
    m_paymentNotice = text;
    emitPayment();
}

QCoro::Task<void> InvoiceController::updatePayment() {
    if (m_isUpdatingPayment || m_isAskingToLowerPayment) co_return;
    if (!m_selectedInvoice) {
        _snackError(u"Invoice"_s, u"No invoice selected"_s);
        co_return;
    }
    const Invoicemodel invoice = *m_selectedInvoice;
    if (isFullyPaidInvoice(invoice)) {
        _snackSuccess(u"Paid"_s, u"This invoice is already fully paid"_s);
        co_return;
    }
    const double amount = parseMoney(m_amountPaid->text());
    if (!(amount > 0)) {
        _snackError(u"Amount Paid"_s, u"Enter a valid amount"_s);
        co_return;
    }
    // The amount is the invoice's new amount paid: above the total it would mark the invoice
    // paid for good (the form is closed to paid invoices), so a typo could not be mended.
    if (amount - invoice.total() > 0.0001) {
        _snackError(u"Amount Paid"_s, kAmountAboveTotal);
        co_return;
    }
    if (m_paymentMethod.isEmpty()) {
        _snackError(u"Payment Method"_s, u"Choose payment method"_s);
        co_return;
    }
    const QString method = m_paymentMethod;

    QPointer<InvoiceController> self(this);
    // The amount replaces what is recorded as paid: below it, payments already recorded would
    // be taken off the invoice (the usual slip is typing this payment alone). Asked first.
    if (invoice.amountPaid - amount > 0.0001) {
        ConfirmActionDialog::Options question = ConfirmActionDialog::destructive(
            KitIcons::Glyph::warning, u"Lower the amount paid?"_s,
            u"This lowers the amount paid from %1 to %2. \"Amount Paid\" is the total "
            "paid to date, not this payment alone."_s.arg(formatMoney(invoice.amountPaid),
                                                          formatMoney(amount)),
            u"Lower Amount"_s);
        m_isAskingToLowerPayment = true;
        const bool lower = co_await ConfirmActionDialog::ask(std::move(question));
        if (!self) co_return;
        m_isAskingToLowerPayment = false;
        // Sent only as asked: for the same invoice, still in the form.
        if (!lower || !m_selectedInvoice || m_selectedInvoice->id != invoice.id) co_return;
    }

    setUpdatingPayment(true);
    setPaymentNotice(QString());
    // Someone else may have recorded a payment since the form was filled: the amount would then
    // overwrite it. The invoice is read again just before sending (RereadBeforeWrite); when its
    // amount paid is no longer the one the form started from, nothing is sent and the form
    // shows the new figure, told as the user's own when it is what their earlier payment sent.
    const quint64 session = SessionEpoch::current();
    const QString record = paymentRecord(invoice.id);
    RereadBeforeWrite::Read<Invoicemodel> how;
    how.read = [self, id = invoice.id]() -> QCoro::Task<Invoicemodel> {
        if (!self) throw AppError(kNotReadAgain);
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
    const RereadBeforeWrite::Figure figure{record, invoice.amountPaid, amount, 0.005};
    std::optional<RereadBeforeWrite::Result<Invoicemodel>> found;
    try {
        found = co_await RereadBeforeWrite::check<Invoicemodel>(figure, how);
    } catch (const std::exception& e) {
        if (!self) co_return;
        if (SessionEpoch::current() == session)
            _snackError(u"Error"_s, kNotReadAgain + ErrorText::of(e));
    }
    if (!self) co_return;
    // Sent only for the form still open on that invoice, in the session that asked.
    const bool formGone = m_formEntry != 0 && !Navigator::instance().isOpen(m_formEntry);
    if (!found || SessionEpoch::current() != session || formGone || !m_selectedInvoice ||
        m_selectedInvoice->id != invoice.id) {
        setUpdatingPayment(false);
        co_return;
    }
    if (found->finding == RereadBeforeWrite::Finding::Gone) {
        setPaymentNotice(RereadBeforeWrite::goneText(u"invoice"_s));
        setUpdatingPayment(false);
        co_return;
    }
    if (found->finding != RereadBeforeWrite::Finding::Unchanged) {
        const Invoicemodel& fresh = *found->fresh;
        const bool own = found->finding == RereadBeforeWrite::Finding::OwnChangeStored;
        // The user's change is kept when it still makes sense: a payment added to the old
        // figure (to what their own earlier payment sent, when that was stored) is added to the
        // new one, as long as that stays within the total. Otherwise the amount typed stays,
        // and the next press asks before it lowers the new figure.
        const double added = amount - found->ownSent.value_or(invoice.amountPaid);
        m_selectedInvoice = fresh;
        if (isFullyPaidInvoice(fresh))
            m_amountPaid->setText(MoneyFormat::decimal(fresh.amountPaid));
        else if (std::abs(added) <= 0.0001)
            m_amountPaid->setText(MoneyFormat::decimal(fresh.amountPaid));
        else if (added > 0.0001 && fresh.amountPaid + added - fresh.total() <= 0.0001)
            m_amountPaid->setText(MoneyFormat::decimal(fresh.amountPaid + added));
        setPaymentNotice(own ? ownPaymentStoredText(fresh.amountPaid, std::abs(added) > 0.0001 &&
                                                                          !isFullyPaidInvoice(fresh))
                             : changedMeanwhileText(invoice.amountPaid, fresh.amountPaid,
                                                    isFullyPaidInvoice(fresh)));
        setUpdatingPayment(false);
        co_return;
    }

    const MoneyWrites::Pending pending(MoneyWrites::Kind::Payment, this);
    const InvoiceRepository::PaymentRecord payment{
        invoice.id, amount, method, m_paymentDate.value_or(QDateTime::currentDateTime())};
    WriteOutcome outcome = WriteOutcome::notStored(InvoiceRepository::kPaymentFailed);
    try {
        outcome = co_await repo()->recordPayment(payment);
    } catch (const std::exception& e) {
        outcome = WriteOutcome::of(e);  // refused before it was sent
    }
    // Until the list shows it, the next form opened on this invoice starts from the old figure:
    // the next read then tells this payment as the user's own.
    if (!outcome.isNotStored()) RereadBeforeWrite::rememberSent(record, invoice.amountPaid, amount);
    if (!self) {
        // The page (and this controller) went while the payment was on its way: a payment not
        // stored, or perhaps stored, is still told, over whatever page shows.
        if (SessionEpoch::current() == session && !outcome.isStored())
            _snackError(u"Error"_s,
                        outcome.isUnknown()
                            ? outcomeUnknownText(u"the payment may have been recorded."_s, false)
                            : outcome.reason());
        co_return;
    }
    if (outcome.isStored()) {
        co_await fetchInvoices();
        if (!self) co_return;
        if (m_lastLoadOk)
            for (const Invoicemodel& listed : std::as_const(m_allInvoices))
                if (listed.id == invoice.id) RereadBeforeWrite::seen(record, listed.amountPaid);
        // The payment is stored: a failed refresh of the details page is told on its own and
        // does not undo the success.
        if (m_currentInvoice && m_currentInvoice->id == invoice.id) {
            try {
                Invoicemodel details = co_await repo()->fetchInvoiceById(invoice.id);
                if (!self) co_return;
                if (m_currentInvoice && m_currentInvoice->id == invoice.id) {
                    m_currentInvoice = std::move(details);
                    Q_EMIT detailsChanged();
                    Q_EMIT changed();
                }
            } catch (const std::exception& e) {
                if (!self) co_return;
                _snackError(u"Error"_s, ErrorText::of(e));
            }
        }
        resetUpdatePaymentForm();
        // The form's page goes, whatever dialog stands over it (a question about leaving while
        // this payment was on its way has its answer now).
        Navigator::instance().closePage(std::exchange(m_formEntry, 0));
        // Told over the page shown again. Until then the payment counts as on its way (it is
        // not told yet), and a session that ends meanwhile is not told.
        co_await QCoro::sleepFor(std::chrono::milliseconds(120));
        if (SessionEpoch::current() == session)
            _snackSuccess(u"Success"_s, u"Payment updated successfully"_s, 6000);
        if (!self) co_return;
    } else if (outcome.isUnknown()) {
        // The form stays open on the invoice as read again, so its amounts show what was stored.
        const bool listRead = co_await rereadAfterWrite(invoice.id);
        if (!self) co_return;
        ConfirmActionDialog::inform(
            u"Error"_s, outcomeUnknownText(u"the payment may have been recorded."_s, listRead));
    } else {
        _snackError(u"Error"_s, outcome.reason());
    }
    setUpdatingPayment(false);
}

// ---------------------------------------------------------------- add-invoice form

QList<Product> InvoiceController::products() const {
    return m_invC ? m_invC->products() : QList<Product>();
}

void InvoiceController::selectProduct(const QString& productId) {
    m_selectedProductId = productId;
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
    if (m_quantity <= 1) return;
    --m_quantity;
    emitForm();
}

bool InvoiceController::canAddProduct() const {
    return m_selectedProductId && !m_selectedProductId->isEmpty() && m_quantity > 0 &&
           parseMoney(m_unitPrice->text()) > 0;
}

void InvoiceController::addItemFromInputs() {
    const auto product = _selectedProduct();
    if (!product) {
        _snackError(u"Product"_s, u"Please select a product"_s);
        return;
    }
    const double unitPrice = parseMoney(m_unitPrice->text());
    if (!(unitPrice > 0)) {
        _snackError(u"Unit Price"_s, u"Enter a valid unit price"_s);
        return;
    }
    bool ok = false;
    qint64 productId = product->id.trimmed().toLongLong(&ok);
    if (!ok) productId = 0;
    if (productId <= 0) {
        _snackError(u"Product"_s, u"Invalid product id"_s);
        return;
    }
    const auto existing =
        std::find_if(m_items.begin(), m_items.end(),
                     [productId](const ItemModel& l) { return l.productId == productId; });
    // The line and the invoice's total must stay amounts the money format writes exactly.
    const double lineQuantity = double(m_quantity) + (existing == m_items.end() ? 0 : existing->quantity);
    const double lineAmount = lineQuantity * unitPrice;
    const double total = subTotal() - (existing == m_items.end() ? 0 : existing->total()) + lineAmount;
    if (!MoneyFormat::isShowable(lineAmount) || !MoneyFormat::isShowable(total)) {
        _snackError(u"Unit Price"_s, u"Enter a valid unit price"_s);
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
    resetProductInputs();
}

void InvoiceController::resetProductInputs() {
    m_selectedProductId.reset();
    m_unitPrice->setText(u"0.00"_s);
    m_quantity = 1;
    emitForm();
}

void InvoiceController::removeItem(qint64 productId) {
    m_items.removeIf([productId](const ItemModel& l) { return l.productId == productId; });
    emitForm();
}

double InvoiceController::subTotal() const {
    double sum = 0;
    for (const ItemModel& line : m_items) sum += line.total();
    return sum;
}

void InvoiceController::setDueDate(std::optional<QDate> day) {
    m_dueDate = day;
    emitForm();
}

QCoro::Task<void> InvoiceController::pickDueDate() {
    QPointer<InvoiceController> self(this);
    const QDate initial = m_dueDate     ? *m_dueDate
                          : m_issueDate ? *m_issueDate
                                        : QDate::currentDate();
    const auto picked =
        co_await DatePickerDialog::ask(initial, QDate(2000, 1, 1), QDate(2100, 1, 1));
    if (self && picked) setDueDate(*picked);
}

void InvoiceController::resetAddInvoiceForm() {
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
    resetAddInvoiceForm();
    m_invoiceNo->setText(nextInvoiceNumber());
    Navigator::instance().toNamed(u"/invoice/addinvoice"_s);
}

QCoro::Task<bool> InvoiceController::createInvoice() {
    if (m_isCreating) co_return false;
    if (m_customerName->text().trimmed().isEmpty()) {
        _snackError(u"Customer"_s, u"Customer name is required"_s);
        co_return false;
    }
    if (!m_issueDate || !m_dueDate) {
        _snackError(u"Dates"_s, u"Issue date and due date are required"_s);
        co_return false;
    }
    if (m_items.isEmpty()) {
        _snackError(u"Products"_s, u"Add at least one product"_s);
        co_return false;
    }

    Invoicemodel invoice;
    invoice.customerName = m_customerName->text().trimmed();
    invoice.customerPhoneNumber = m_customerPhone->text().trimmed();
    invoice.customerEmail = m_customerEmail->text().trimmed();
    invoice.issueDate = _toBackendDate(*m_issueDate);
    invoice.dueDate = _toBackendDate(*m_dueDate);
    invoice.items = m_items;
    const QByteArray content = invoice.toJson().toJson();

    QPointer<InvoiceController> self(this);
    m_isCreating = true;
    setBusy(true);
    // The same invoice may exist already: it goes again only when the user says so.
    const bool send = co_await m_createDoubt.maySend(content);
    if (!send) {
        if (!self) co_return false;
        m_isCreating = false;
        setBusy(false);
        co_return false;
    }
    if (!self) co_return false;
    const MoneyWrites::Pending pending(MoneyWrites::Kind::InvoiceCreation, this);
    const WriteResult<std::optional<Invoicemodel>> written =
        co_await WriteOutcome::run(addRepo()->addInvoice(invoice));
    if (!self) co_return false;
    m_createDoubt.settle(written.outcome, content);
    if (written.outcome.isStored()) {
        m_lastCreated = *written.value;
        co_await fetchInvoices();
        if (!self) co_return true;
        resetAddInvoiceForm();
    } else if (written.outcome.isUnknown()) {
        // The form is kept: the invoice may not exist.
        const bool listRead = co_await rereadAfterWrite(0);
        if (!self) co_return false;
        ConfirmActionDialog::inform(
            u"Error"_s, outcomeUnknownText(u"the invoice may have been created."_s, listRead));
    } else {
        _snackError(u"Error"_s, written.outcome.reason());
    }
    m_isCreating = false;
    setBusy(false);
    co_return written.outcome.isStored();
}

QCoro::Task<void> InvoiceController::createInvoiceAndShowResult() {
    QPointer<InvoiceController> self(this);
    const bool created = co_await createInvoice();
    if (!self || !created) co_return;
    showSuccessDialog(
        u"Invoice Created Successfully"_s,
        u"You can now send this invoice to the customer or record a payment."_s, u"Share Invoice"_s,
        [] {
            // Only the notice: the emptied form stays.
            DialogHost::closeTop();
            _snackSuccess(u"Share"_s, u"Sharing invoice..."_s);
        },
        [] {
            DialogHost::closeTop();
            Navigator::instance().toNamed(u"/invoicepage"_s);
        },
        u"Done"_s);
}
