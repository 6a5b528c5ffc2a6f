/*
 * Holds the till's current product catalogue and the row numbers that match the current search
 * terms. show() replaces the catalogue and computes the rows, and filter() recomputes them when
 * the terms change. The shared catalogue is const, so takeOffSold() puts an altered copy in its
 * place; product order stays the same, which keeps the filtered rows valid.
 */
#include "controllers/pos/till_catalogue.h"

#include <algorithm>
#include <utility>

TillCatalogue::Terms TillCatalogue::Terms::of(const QString& query,
                                              const std::optional<QString>& categoryId,
                                              const QList<ProductCategory>& categories) {
    Terms terms;
    // The query is lower-cased but not trimmed: "cola " does not match "Coca-Cola".
    terms.query = query.toLower();
    // A category id missing from the list leaves the key empty, just as having no category does.
    if (categoryId && !categoryId->isEmpty()) {
        for (const ProductCategory& c : categories) {
            if (c.id == *categoryId) {
                terms.categoryKey = c.name.trimmed().toLower();
                break;
            }
        }
    }
    return terms;
}

const QList<Product>& TillCatalogue::products() const {
    static const QList<Product> none;
    return m_catalogue ? m_catalogue->products : none;
}

QList<Product> TillCatalogue::filtered() const {
    QList<Product> out;
    out.reserve(qsizetype(m_filtered.size()));
    for (int row : m_filtered) out.append(m_catalogue->products.at(row));
    return out;
}

void TillCatalogue::show(ProductCatalogue::Ref catalogue, Terms terms) {
    if (m_catalogue) releaseOnWorker(std::exchange(m_catalogue, {}));
    m_catalogue = std::move(catalogue);
    m_filteredBy = std::move(terms);
    // Rows are positions in one catalogue's product list, so they are computed only after the new
    // catalogue is in place.
    m_filtered = rowsFor(m_filteredBy);
}

std::vector<int> TillCatalogue::rowsFor(const Terms& terms) const {
    if (!m_catalogue) return {};
    ProductIndex::Filter filter;
    filter.categoryKey = terms.categoryKey;
    return m_catalogue->index.rows(terms.query, filter);
}

bool TillCatalogue::filter(Terms terms) {
    // A scan that clears a query already empty does not go through every product again.
    if (terms == m_filteredBy) return false;
    std::vector<int> rows = rowsFor(terms);
    // The terms are kept even when the rows turn out equal, so repeating them stops at the first
    // check; true means the visible rows changed.
    m_filteredBy = std::move(terms);
    if (rows == m_filtered) return false;
    m_filtered = std::move(rows);
    return true;
}

// The pointer leads into the current catalogue, so don't keep it across show() or takeOffSold(),
// which may let that catalogue go.
const Product* TillCatalogue::byBarcode(const QString& code) const {
    if (!m_catalogue) return nullptr;
    const std::optional<int> row = m_catalogue->index.barcodeRow(code);
    return row ? &m_catalogue->products.at(*row) : nullptr;
}

bool TillCatalogue::someNameContains(const QString& text) const {
    const QList<Product>& all = products();
    return std::any_of(all.cbegin(), all.cend(), [&text](const Product& p) {
        return p.itemName.contains(text, Qt::CaseInsensitive);
    });
}

bool TillCatalogue::someBarcodeGoesOn(const QString& text) const {
    const QList<Product>& all = products();
    return std::any_of(all.cbegin(), all.cend(), [&text](const Product& p) {
        const QString code = p.barcode.value_or(QString()).trimmed();
        // Strictly longer: "123" goes on to "12345", but a complete "12345" does not go on to
        // itself.
        return code.size() > text.size() && code.startsWith(text, Qt::CaseInsensitive);
    });
}

bool TillCatalogue::takeOffSold(const QList<CartItem>& sold) {
    if (!m_catalogue) return false;
    // The till moves to a copy with the new figures (the list is copied, the products' texts
    // stay shared; the index still holds).
    std::optional<ProductCatalogue> updated;
    for (const CartItem& line : sold) {
        // Read from the copy once there is one, so two lines of the same product add up: stock 5
        // less 2 leaves 3, and less 4 more stops at 0.
        const QList<Product>& products = updated ? updated->products : m_catalogue->products;
        const auto it = std::find_if(products.cbegin(), products.cend(),
                                     [&line](const Product& p) { return p.id == line.product.id; });
        if (it == products.cend() || !it->quantity) continue;  // an unknown stock stays unknown
        // The row number is taken before the copy is made or written to, since it fits either list
        // while the iterator belongs to just one.
        const qsizetype row = it - products.cbegin();
        if (!updated) updated.emplace(*m_catalogue);
        Product& product = updated->products[row];
        product.quantity = qMax(0, *product.quantity - line.quantity);
    }
    if (!updated) return false;
    releaseOnWorker(
        std::exchange(m_catalogue, std::make_shared<const ProductCatalogue>(std::move(*updated))));
    return true;
}
