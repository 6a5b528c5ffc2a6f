#pragma once

#include <QString>

#include <QCoroTask>
#include <QObject>

// Activates or suspends a user: PUT "/api/toggleUserStatus/<id>" with {"isActive": 1 or 0}.
// The body always carries the wanted state, whatever the user's state on the server.
class UpdateUserStatusRepository : public QObject {
    Q_OBJECT
public:
    explicit UpdateUserStatusRepository(QObject* parent = nullptr) : QObject(parent) {}

    // `status` "Active" sends 1, any other text 0. True on 200 or 201.
    QCoro::Task<bool> updateUserStatus(QString userId, QString status) const;
};
