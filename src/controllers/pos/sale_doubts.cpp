/*
 * Files sales that may have been recorded under their cart's origin, and moves a record between
 * waiting, being told and told. sending() must come first, because sentInDoubt() files whatever
 * sale was noted last. A telling opened by beginTelling() closes through endTelling() or
 * abandonTelling().
 */
#include "controllers/pos/sale_doubts.h"

void SaleDoubts::sending(quint64 origin, QByteArray lines) {
    m_sending = {origin, std::move(lines)};
}

void SaleDoubts::sentInDoubt(Why why, bool toldNow) {
    (toldNow ? m_told : m_untold).insert(m_sending.first, Record{why, m_sending.second});
}

void SaleDoubts::forget(quint64 origin) {
    m_untold.remove(origin);
    m_told.remove(origin);
}

void SaleDoubts::clear() {
    m_untold.clear();
    m_told.clear();
    m_telling.reset();
    m_sending = {0, {}};
}

void SaleDoubts::parked(quint64 origin) {
    if (const auto told = m_told.constFind(origin); told != m_told.cend())
        m_untold.insert(origin, *told);
}

SaleDoubts::Why SaleDoubts::beginTelling(quint64 origin) {
    const Record record = m_untold.take(origin);
    m_telling.emplace(origin, record);
    return record.why;
}

std::optional<SaleDoubts::Why> SaleDoubts::endTelling() {
    if (!m_telling) return std::nullopt;
    // Emptying m_telling while reading it means a second call finds nothing and returns none.
    const auto [origin, record] = *std::exchange(m_telling, std::nullopt);
    m_told.insert(origin, record);
    return record.why;
}

void SaleDoubts::abandonTelling() {
    if (!m_telling) return;
    const auto [origin, record] = *std::exchange(m_telling, std::nullopt);
    m_untold.insert(origin, record);
}

std::optional<SaleDoubts::Why> SaleDoubts::beforeCharging(quint64 origin) const {
    for (const QHash<quint64, Record>* records : {&m_told, &m_untold}) {
        const auto it = records->constFind(origin);
        if (it != records->cend()) return it->why;
    }
    return std::nullopt;
}

QByteArray SaleDoubts::cartLines(const QList<CartItem>& lines) {
    QByteArray out;
    // Two pieces of product "12" at 1500 give "12 2 1500" and a newline; 17 significant digits
    // keep different double prices apart.
    for (const CartItem& line : lines)
        out += line.product.id.toUtf8() + ' ' + QByteArray::number(line.quantity) + ' ' +
               QByteArray::number(line.product.unitPrice, 'g', 17) + '\n';
    return out;
}
