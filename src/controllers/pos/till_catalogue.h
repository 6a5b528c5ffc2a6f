#pragma once

#include "models/cart_item.h"
#include "models/product.h"
#include "models/product_catalogue.h"
#include "models/product_category.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

// The till's products as last loaded, and the rows of them its grid shows. A loaded catalogue
// is shared and never changed; one let go is freed on a worker (at many thousand products that
// takes a while).
class TillCatalogue {
public:
    // What the grid's rows are chosen by: the lower-cased query and the chosen category's key
    // (none: every category).
    struct Terms {
        QString query;
        std::optional<QString> categoryKey;
        bool operator==(const Terms&) const = default;

        // The terms of the query as typed and the chosen category (none or empty: all).
        static Terms of(const QString& query, const std::optional<QString>& categoryId,
                        const QList<ProductCategory>& categories);
    };

    const QList<Product>& products() const;
    int filteredCount() const { return int(m_filtered.size()); }
    const Product& filteredAt(int row) const {
        return m_catalogue->products.at(m_filtered.at(size_t(row)));
    }
    // The products the grid shows, in catalogue order.
    QList<Product> filtered() const;

    // Shows `catalogue` (none: no products), its rows chosen by `terms` at once, before anyone
    // reads the new list.
    void show(ProductCatalogue::Ref catalogue, Terms terms);
    // Chooses the rows by `terms`; true when the rows shown changed. The same terms over the
    // same list give the same rows: they are not worked out again.
    bool filter(Terms terms);

    // The first product whose barcode, trimmed and lower-cased, is the code's.
    const Product* byBarcode(const QString& code) const;
    // Some product's item name holds `text`, in any letter case.
    bool someNameContains(const QString& text) const;
    // Some product's barcode, trimmed, begins with `text` and goes on past it, in any letter case.
    bool someBarcodeGoesOn(const QString& text) const;
    // Takes the sold quantities off the products (an unknown stock stays unknown), until the
    // next load brings the server's own figures; true when a figure changed. The rows stay.
    bool takeOffSold(const QList<CartItem>& sold);

private:
    std::vector<int> rowsFor(const Terms& terms) const;

    ProductCatalogue::Ref m_catalogue;  // the products as last loaded, with their index
    std::vector<int> m_filtered;        // rows of the catalogue the grid shows
    Terms m_filteredBy;                 // what m_filtered was chosen by
};
