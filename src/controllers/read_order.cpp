/*
 * Judges answers by their send number alone; lists and rows draw from one counter, so their
 * numbers compare directly.
 */
#include "controllers/read_order.h"

bool ReadOrder::showList(quint64 read) {
    if (read < m_listShown) return false;
    m_listShown = read;
    m_rowsShown.removeIf([read](const auto& row) { return row.value() <= read; });
    return true;
}

bool ReadOrder::showRow(const QString& key, quint64 read) {
    // A row not shown yet counts as read 0, so only the list shown can refuse it.
    if (read < m_listShown || read < m_rowsShown.value(key)) return false;
    m_rowsShown.insert(key, read);
    return true;
}

QStringList ReadOrder::rowsReadAfter(quint64 read) const {
    QStringList rows;
    for (auto it = m_rowsShown.cbegin(); it != m_rowsShown.cend(); ++it)
        if (it.value() > read) rows.append(it.key());
    return rows;
}
