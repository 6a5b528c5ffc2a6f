#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One customer of the business as the server lists it. Read-only here: customers are never
// created, edited or deleted by this program.
struct Customer {
    qint64 id = 0;
    QString name;
    QString email;
    qint64 totalOrders = 0;
    double totalSpent = 0;
    std::optional<double> outstanding;  // none: the server gave no amount (not the same as 0)
    bool isActive = false;
    QString lastPurchase = QStringLiteral("-");  // as the server wrote it
    std::optional<QString> avatarUrl;

    // Lenient for the texts and amounts; "id" and "total_orders" must be whole numbers when
    // present (null or missing read as 0), anything else throws AppError. "status" counts as
    // active only when it reads "active" in any case, without trimming.
    static Customer fromApi(const QJsonObject& json);

    bool operator==(const Customer&) const = default;
};
