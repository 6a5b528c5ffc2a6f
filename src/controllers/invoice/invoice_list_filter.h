#pragma once

#include "models/invoice/invoicemodel.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The filters of the invoice list (status ignoring case, search in the customer's name and the
// id, issue-date range) and the rows of a list they let through, worked out once per list (and
// again when the day changes, as the statuses depend on it).
class InvoiceListFilter {
public:
    static inline const QString kAll = QStringLiteral("all");

    QString status() const { return m_status; }
    QString search() const { return m_search; }
    std::optional<QDate> rangeStart() const { return m_rangeStart; }
    std::optional<QDate> rangeEnd() const { return m_rangeEnd; }

    void setSearch(const QString& text);  // trimmed
    void setStatus(const QString& status);
    // Both none clears the range; it applies only while both are set.
    void setRange(std::optional<QDate> start, std::optional<QDate> end);

    // The list was replaced or edited: its keys are worked out again at the next read.
    void listEdited();
    // The indexes in `invoices` of the rows the filters let through, in order.
    const std::vector<int>& rows(const QList<Invoicemodel>& invoices) const;

private:
    struct RowKeys {
        // The lower-cased customer name and then the id in decimal digits, one after the other in
        // m_searchText (the name from `nameAt`), so that a search reads one block of text.
        qsizetype nameAt = 0;
        qsizetype nameLength = 0;
        qsizetype idLength = 0;
        int status = 0;   // the lower-cased payment status, as its index in m_statusKeys
        qint64 issuedMs;  // the issue time, local; 1 January 1970 when unreadable
    };
    void rebuildKeys(const QList<Invoicemodel>& invoices) const;
    bool matchesSearch(const RowKeys& keys) const;

    QString m_status = kAll;
    QString m_statusKey = kAll;  // the status, lower-cased
    QString m_search;
    QString m_searchLower;
    std::optional<QDate> m_rangeStart;
    std::optional<QDate> m_rangeEnd;
    qint64 m_rangeFromMs = 0;  // the range as local times: its first day at 00:00:00 ...
    qint64 m_rangeToMs = 0;    // ... and its last day at 23:59:59

    mutable std::vector<RowKeys> m_keys;
    mutable QString m_searchText;      // the texts the search looks in, of every invoice
    mutable QStringList m_statusKeys;  // the lower-cased statuses the invoices have
    mutable QDate m_keysDay;
    mutable std::optional<std::vector<int>> m_filtered;
};
