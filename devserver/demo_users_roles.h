#pragma once

#include <QHash>
#include <QJsonArray>
#include <QSet>

// The users and roles of each business beyond its sign-in accounts: people listed by the users
// page in the several shapes the service sends them, and the business's roles. Made on first
// use per company.
struct DemoUsersRoles {
    QSet<qint64> seeded;
    QHash<qint64, QJsonArray> people;  // company id -> user records
    QHash<qint64, QJsonArray> roles;   // company id -> role records
};
