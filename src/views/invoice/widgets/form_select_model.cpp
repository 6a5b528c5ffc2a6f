/*
 * Filters labelled values without moving them: `m_shown` lists the indexes of the entries that are
 * visible, and a row is always translated through it. `m_folded` runs parallel to `m_entries`, so
 * one index serves both. New entries drop the filter; a new filter replaces only the index list,
 * inside a model reset that makes views forget their current row.
 */
#include "views/invoice/widgets/form_select_model.h"

#include "platform/widgets/tool_tip_text.h"

#include <numeric>

FormSelectModel::FormSelectModel(QObject* parent) : QAbstractListModel(parent) {}

void FormSelectModel::setEntries(const QList<Entry>& entries) {
    beginResetModel();
    m_entries = entries;
    m_folded.clear();
    m_folded.reserve(size_t(entries.size()));
    for (const Entry& entry : entries) m_folded.push_back(entry.label.toCaseFolded());
    m_filter.clear();
    m_shown.resize(size_t(entries.size()));
    std::iota(m_shown.begin(), m_shown.end(), 0);
    endResetModel();
}

void FormSelectModel::setFilter(const QString& text) {
    const QString folded = text.toCaseFolded();
    // Typing that differs only in letter case ends here, without a reset.
    if (folded == m_filter) return;
    beginResetModel();
    std::vector<int> shown;
    // From "ab" to "abc" or "xab" a match must already have held "ab", so the kept rows are
    // enough. From "abc" back to "ab" all labels are searched again.
    if (!folded.isEmpty() && !m_filter.isEmpty() && folded.contains(m_filter)) {
        // Narrower than before: only the rows kept so far can match.
        shown.reserve(m_shown.size());
        for (const int i : m_shown)
            if (m_folded[size_t(i)].contains(folded)) shown.push_back(i);
    } else if (!folded.isEmpty()) {
        for (int i = 0; i < int(m_folded.size()); ++i)
            if (m_folded[size_t(i)].contains(folded)) shown.push_back(i);
    } else {
        shown.resize(m_folded.size());
        std::iota(shown.begin(), shown.end(), 0);
    }
    m_shown = std::move(shown);
    m_filter = folded;
    endResetModel();
}

// A row outside the shown ones gives an entry with empty strings.
FormSelectModel::Entry FormSelectModel::entryAt(int row) const {
    if (row < 0 || row >= int(m_shown.size())) return {};
    return m_entries.at(m_shown[size_t(row)]);
}

// Walks the shown rows in order, so the first of several equal values is found.
int FormSelectModel::rowOf(const QString& value) const {
    for (int row = 0; row < int(m_shown.size()); ++row)
        if (m_entries.at(m_shown[size_t(row)]).value == value) return row;
    return -1;
}

int FormSelectModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant FormSelectModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(m_shown.size())) return {};
    const Entry& entry = m_entries.at(m_shown[size_t(index.row())]);
    switch (role) {
        case Qt::DisplayRole:
            return entry.label;
        case Qt::ToolTipRole:
            return ToolTipText::plain(entry.label);
        case kValueRole:
            return entry.value;
        default:
            return {};
    }
}
