#pragma once

#include "models/product.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Finds products in a long list without going through the whole list for each keystroke: which
// products hold a search text in their name, barcode or category, and which pass a category,
// stock or status filter. Made once per product list (on a worker thread while the list loads)
// and then only read; copies share what was made.
//
// The search compares lower-cased texts exactly as QString::contains does, so a result is the
// same as testing every product one by one; only the cost differs. Each distinct pair of letters
// keeps the rows whose name or barcode holds it: a search for one or two letters is one such
// list, a longer one tests only the rows on the two shortest lists of its pairs.
class ProductIndex {
public:
    // What a product's stock-status text says: lower-cased, "_" read as a blank, trimmed, it
    // holds "in-stock" or "in stock", "low", "out". A text can say more than one.
    enum Stock : quint8 { InStock = 1, LowStock = 2, OutOfStock = 4 };

    struct Filter {
        // A category name, trimmed and lower-cased; the product's category, trimmed and
        // lower-cased, must equal it.
        std::optional<QString> categoryKey;
        // A Stock value: the product's stock text must say it. None passes every product.
        std::optional<Stock> stock;
        // The product's deactivated flag must equal it. None passes every product.
        std::optional<bool> deactivated;
    };

    // The rows a search found, one bit per row of the list: how many there are, and any stretch
    // of them in list order, without a list as long as all of them.
    class Matches {
    public:
        qsizetype count() const { return m_count; }
        // Up to `length` rows, in list order, starting with the `first`-th one (0 is the first).
        std::vector<int> rows(qsizetype first, qsizetype length) const;
        std::vector<int> all() const { return rows(0, m_count); }

    private:
        friend class ProductIndex;
        std::vector<std::uint64_t> m_bits;
        qsizetype m_count = 0;
    };

    ProductIndex();
    explicit ProductIndex(const QList<Product>& products);

    qsizetype size() const;

    // The rows whose lower-cased item name, barcode or category holds `lowerQuery` (every row
    // for an empty query) and that pass `filter`.
    Matches matches(QStringView lowerQuery, const Filter& filter = {}) const;
    // The same rows as a list, in list order.
    std::vector<int> rows(QStringView lowerQuery, const Filter& filter = {}) const;

    // The first row whose barcode, trimmed and lower-cased, equals `code` trimmed and lower-cased.
    std::optional<int> barcodeRow(const QString& code) const;

    // The product at `row` was replaced in place: from now on searches read the new one.
    void replace(int row, const Product& product);

    // The Stock values a stock-status text says, or-ed together.
    static quint8 stockClasses(const std::optional<QString>& productStatus);

private:
    struct Data;
    // A row whose product changed after the index was made; it is tested on its own.
    struct Patch {
        int row = 0;
        QString name;      // lower-cased
        QString barcode;   // lower-cased, empty when none
        QString category;  // lower-cased
        QString categoryKey;  // trimmed and lower-cased
        quint8 flags = 0;
    };
    bool patchPasses(const Patch& patch, QStringView lowerQuery, const Filter& filter) const;

    std::shared_ptr<const Data> d;
    std::vector<Patch> m_patches;  // sorted by row
};
