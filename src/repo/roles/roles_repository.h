#pragma once

#include "models/app_role.h"

#include <QJsonDocument>
#include <QList>

#include <QCoroTask>
#include <QObject>

// The business's roles: GET "/api/roles".
class RolesRepository : public QObject {
    Q_OBJECT
public:
    explicit RolesRepository(QObject* parent = nullptr) : QObject(parent) {}

    // AppError "Failed to fetch roles. Status code: N" for a status other than 200, or the
    // reading failures of readRoles.
    QCoro::Task<QList<AppRole>> fetchRoles() const;

    // The roles of a 200 answer {"status": "success", "roles": [...]}, in list order. AppError
    // "Invalid API response format" for a body that is not an object; the body's "message" (or
    // "Failed to fetch roles") when "status" is not "success"; "Invalid API response
    // structure: roles missing" without a "roles" list.
    static QList<AppRole> readRoles(const QJsonDocument& body, qint64 nowMs);
};
