#pragma once

#include <QString>

#include <QCoroTask>
#include <QObject>

// Removes a user of the business: DELETE "/api/deleteUser/<id>".
class DeleteUserRepository : public QObject {
    Q_OBJECT
public:
    explicit DeleteUserRepository(QObject* parent = nullptr) : QObject(parent) {}

    // True on 200 or 204; AppError with the server's message otherwise, a ServerFailure of 404
    // when the server does not know the user.
    QCoro::Task<bool> deleteUser(QString userId) const;
};
