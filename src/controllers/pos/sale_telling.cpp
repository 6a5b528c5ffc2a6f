/*
 * Keeps one record per cart origin, plus a set of the origins still to be told. An origin is in
 * that set only while it has a record, so the methods change both together or check the record
 * first.
 */
#include "controllers/pos/sale_telling.h"

void SaleTelling::inDoubt(quint64 origin, Record record, bool toldNow) {
    m_records.insert(origin, std::move(record));
    if (toldNow)
        m_untold.remove(origin);
    else
        m_untold.insert(origin);
}

void SaleTelling::forget(quint64 origin) {
    m_records.remove(origin);
    m_untold.remove(origin);
}

std::optional<SaleTelling::Record> SaleTelling::record(quint64 origin) const {
    const auto found = m_records.constFind(origin);
    if (found == m_records.cend()) return std::nullopt;
    return *found;
}

void SaleTelling::clear() {
    m_records.clear();
    m_untold.clear();
    m_telling.reset();
}

void SaleTelling::parked(quint64 origin) {
    if (m_records.contains(origin)) m_untold.insert(origin);
}

void SaleTelling::beginTelling(quint64 origin) {
    m_untold.remove(origin);
    m_telling.emplace(origin, m_records.value(origin));
}

std::optional<SaleTelling::Record> SaleTelling::endTelling() {
    if (!m_telling) return std::nullopt;
    return std::exchange(m_telling, std::nullopt)->second;
}

void SaleTelling::abandonTelling() {
    if (!m_telling) return;
    const quint64 origin = std::exchange(m_telling, std::nullopt)->first;
    // forget() may have dropped the record while m_telling still held its copy; without this check
    // a settled cart would wait to be told again.
    if (m_records.contains(origin)) m_untold.insert(origin);
}
