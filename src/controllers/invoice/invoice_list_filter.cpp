/*
 * Picks the invoices a list shows, in two cached stages. The first reduces each invoice to
 * lower-cased text, a status index and an issue time; the second runs the filters over those keys
 * and keeps the indexes that pass. Changing a filter discards just the second stage, while an
 * edited list or a new day discards both. The stages are filled inside const reads, so even a read
 * can change the object, and reads from several threads would need a lock.
 */
#include "controllers/invoice/invoice_list_filter.h"

#include "controllers/invoice/invoice_formats.h"

#include <QDateTime>

#include <utility>

namespace {
// The issue time the date filter compares: "yyyy-MM-dd" (strict, untrimmed), else an ISO-8601
// date-time, else 1 January 1970; local time.
qint64 issuedMs(const QString& text) {
    // parseBackendDate trims its text, so the length test is what refuses spaces around the day
    // here.
    if (const auto day = InvoiceFormats::parseBackendDate(text); day && text.size() == 10)
        return QDateTime(*day, QTime(0, 0)).toMSecsSinceEpoch();
    if (const auto time = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs); time.isValid())
        return time.toMSecsSinceEpoch();
    return QDateTime(QDate(1970, 1, 1), QTime(0, 0)).toMSecsSinceEpoch();
}

// Whether `needle` (not empty) occurs in `text`: a plain scan, which beats a general search on
// the short names and ids of a list.
bool invoiceTextContains(QStringView text, QStringView needle) {
    // Negative when the needle is longer than the text, which skips the loop; a text of 5 and a
    // needle of 3 try the starts 0 to 2.
    const qsizetype last = text.size() - needle.size();
    const QChar first = needle.front();
    const QStringView rest = needle.sliced(1);
    for (qsizetype i = 0; i <= last; ++i)
        if (text[i] == first && text.sliced(i + 1, rest.size()) == rest) return true;
    return false;
}
}  // namespace

void InvoiceListFilter::setSearch(const QString& text) {
    m_search = text.trimmed();
    m_searchLower = m_search.toLower();
    m_filtered.reset();
}

void InvoiceListFilter::setStatus(const QString& status) {
    m_status = status;
    m_statusKey = status == kAll ? kAll : status.toLower();
    m_filtered.reset();
}

void InvoiceListFilter::setRange(std::optional<QDate> start, std::optional<QDate> end) {
    m_rangeStart = start;
    m_rangeEnd = end;
    // Calendar days in local time, so a range never starts or ends an hour off across a change
    // of the clocks.
    if (start) m_rangeFromMs = QDateTime(*start, QTime(0, 0)).toMSecsSinceEpoch();
    if (end) m_rangeToMs = QDateTime(*end, QTime(23, 59, 59)).toMSecsSinceEpoch();
    m_filtered.reset();
}

void InvoiceListFilter::listEdited() {
    // Emptied keys are what rows() notices: an edit that leaves the number of invoices as it was
    // would otherwise pass its size test and keep the old keys in use.
    m_keys.clear();
    m_filtered.reset();
}

void InvoiceListFilter::rebuildKeys(const QList<Invoicemodel>& invoices) const {
    const QDate today = QDate::currentDate();
    m_keys.clear();
    m_keys.reserve(size_t(invoices.size()));
    m_searchText.clear();
    m_statusKeys.clear();
    for (const Invoicemodel& invoice : invoices) {
        RowKeys keys;
        // An offset rather than a view, as appending can move the text. "Ada" with id 42, then
        // "Bo" with id 7, give "ada42bo7" and the starts 0 and 5.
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

bool InvoiceListFilter::matchesSearch(const RowKeys& keys) const {
    const QStringView name = QStringView(m_searchText).sliced(keys.nameAt, keys.nameLength);
    const QStringView id =
        QStringView(m_searchText).sliced(keys.nameAt + keys.nameLength, keys.idLength);
    // Searched apart, so that "a4" does not match across the join of "ada" and "42".
    return invoiceTextContains(name, m_searchLower) || invoiceTextContains(id, m_searchLower);
}

// The reference points into the cache: a setter, listEdited() or a later refill ends its validity.
// The indexes fit just the list passed in.
const std::vector<int>& InvoiceListFilter::rows(const QList<Invoicemodel>& invoices) const {
    if (m_keys.size() != size_t(invoices.size()) || m_keysDay != QDate::currentDate()) {
        rebuildKeys(invoices);
        m_filtered.reset();
    }
    if (!m_filtered) {
        // The tests in the order of the filter: status (ignoring case), search, issue-date range.
        const bool byStatus = m_statusKey != kAll;
        // Also -1 when no invoice has the chosen status: the loop is then skipped and the result
        // is empty.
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
