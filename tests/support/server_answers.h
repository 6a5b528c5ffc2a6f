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

// How an answer is lost after the server carried the request out.
enum class Lost {
    Dropped,     // the connection closes without a byte of answer
    Cut,         // the answer's head comes, then the connection closes before its body
    Redirected,  // "303 See Other" to another address
};

// Until the overrides are cleared, `method` `pattern` is carried out as usual, then its answer
// is lost as `lost` says.
inline void loseAfterStoring(DevServer* server, const QString& method, const QString& pattern,
                             Lost lost) {
    if (lost == Lost::Dropped) {
        server->answerNothing(method, pattern);
        return;
    }
    server->override(method, pattern,
                     [usual = server->usual(method, pattern), lost](const DevRequest& r, DemoState& s) {
                         usual(r, s);
                         return lost == Lost::Cut
                                    ? DevResponse::dropped()
                                    : DevResponse::redirect(303, QStringLiteral("/api/elsewhere"));
                     });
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
