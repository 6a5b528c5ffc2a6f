#pragma once

#include "dev_server.h"
#include "support/await_task.h"
#include "utils/app_error.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

// Answers to put in place of a route of the local server, and the reading of a call's failure.
namespace ServerAnswers {

inline const QString kNoFailure = QStringLiteral("<no failure>");

// The body as it is, as JSON, with the status.
inline DevServer::Handler raw(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, QStringLiteral("application/json"));
    };
}

// The message of the AppError the call fails with; kNoFailure when it succeeds.
template <class T>
QString failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const AppError& e) {
        return e.message();
    }
    return kNoFailure;
}

}  // namespace ServerAnswers
