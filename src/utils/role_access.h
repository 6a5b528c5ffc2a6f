#pragma once

#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Which pages a role may open, and where it starts. Only the cashier role has rules of its own.
class RoleAccess {
public:
    static const QStringList& publicRoutes();
    static const QStringList& cashierRoutes();
    static const QStringList& drawerRoutes();

    static bool isCashier(const QString& role);
    static QString roleFromUserMap(const std::optional<QJsonObject>& user);
    static QString homeRouteFor(const QString& role);
    static bool isPublicRoute(const QString& route);
    static bool canAccessRoute(const QString& role, const QString& route);
    static QSet<QString> allowedRoutesFor(const QString& role);
};
