#pragma once

#include "models/history_record.h"
#include "utils/ordered_json.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct ProductFields;
struct ProductReadContext;

// One product as the server stores it. A changed product is a new record.
//
// The product form builds new products field by field (id "0", local image paths); products read
// from the server hold absolute image addresses.
struct Product {
    QString id;
    QString itemName;
    QString category;  // the category's name
    QStringList images;
    std::optional<QString> barcode;
    double unitPrice = 0;
    double purchasePrice = 0;
    std::optional<QString> vendor;
    std::optional<QString> description;
    std::optional<QString> productStatus;  // stock status: "In-Stock", "Low Stock", "Out of Stock"
    std::optional<qint64> companyId;
    std::optional<QString> barcodeImageUrl;
    std::optional<int> minLevel;
    std::optional<int> quantity;  // none is shown as 0
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<bool> isActive;  // none counts as active
    bool isDeactivated = false;
    QList<HistoryRecord> history;

    // Lenient for numbers, the active flag and image paths; strict for "itemName", "category",
    // "images" (a list) and the history entries: a wrong type there throws AppError. Image paths
    // are resolved against the API base address `apiBase` (see imageAddress).
    static Product fromJson(const QJsonObject& json, const QString& apiBase);
    // The same rules over members already taken out of the JSON (see ProductFields), sharing
    // what `context` holds between the products of one list.
    static Product fromFields(const ProductFields& fields, ProductReadContext& context);
    // Every element must be an object; the first one that is not, or that fails, throws.
    static QList<Product> listFromJson(const QJsonArray& array, const QString& apiBase);

    // The 19 keys of the server's product in its order, absent values as null.
    OrderedJson::Object toJson() const;

    // A server-given image path as an address: "http(s)" addresses unchanged, anything else
    // (backslashes read as slashes) resolved against the API base address `apiBase`; blank
    // gives "".
    static QString imageAddress(const QString& path, const QString& apiBase);

    bool operator==(const Product&) const = default;
};
