#pragma once

#include "models/json_member.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The members a history entry is read from.
struct HistoryFields {
    bool isObject = true;
    JsonMember action;
    JsonMember quantityChanged;
    JsonMember finalQuantity;
    JsonMember timestamp;

    static HistoryFields of(const QJsonValue& element);
};

// The members a product is read from.
struct ProductFields {
    enum Member {
        kId, kItemName, kCategory, kImages, kBarcode, kUnitPrice, kPurchasePrice, kVendor, kDescription,
        kProductStatus, kCompanyId, kBarcodeImageUrl, kBarcodeImage, kMinLevel, kQuantity, kCreatedAt,
        kUpdatedAt, kIsActive, kHistory, kMemberCount
    };
    // The JSON names of the members, in Member order.
    static const QLatin1StringView kNames[kMemberCount];

    JsonMember member[kMemberCount];
    // "images" and "history" when they are lists (their members are then left undefined).
    bool imagesIsList = false;
    QList<JsonMember> images;
    bool historyIsList = false;
    QList<HistoryFields> history;

    static ProductFields of(const QJsonObject& json);
    void clear();
};

// What reading a long list of products shares between the products: the API base address the
// image paths resolve against (given by the reader, taken once on the thread that asked for the
// list), the addresses already resolved, and the last date read (creation, update and history
// dates often repeat).
struct ProductReadContext {
    QString apiBase;
    QHash<QString, QString> imageAddresses;  // path as sent -> address

    explicit ProductReadContext(QString base) : apiBase(std::move(base)) {}

    // ModelJson::isoDateTime, remembering the last text read: a text that shares its data with
    // the last one (the readers share repeated texts) is not read again.
    std::optional<QDateTime> isoDateTime(const QString& text);

private:
    QString m_lastDateText;
    std::optional<QDateTime> m_lastDate;
};
