#pragma once

#include "models/signup_info.h"

#include <QCoroTask>
#include <QString>

// The sign-up call: POST <base>/register without a bearer token, where <base> is the path of
// the API under the configured base address ("/api").
class SignupRepository {
public:
    explicit SignupRepository(QString basePath = QStringLiteral("/api"));

    QString basePath() const { return m_basePath; }

    // A 200 or 201 answer is a created account: the record read from the answer's top level.
    // A 200 or 201 whose body is not such a record throws UnreadWriteAnswer (the account may or
    // may not exist). Other statuses throw ApiException; a failed exchange throws
    // NetworkFailure.
    QCoro::Task<SignupInfo> createSignup(SignupInfo info) const;

private:
    QString m_basePath;
};
