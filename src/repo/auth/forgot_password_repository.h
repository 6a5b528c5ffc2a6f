#pragma once

#include <QCoroTask>
#include <QString>

// The three calls of the password reset, without a bearer token. Each gives the server's
// success message; a refusal throws AppError with the server's "message" (or a fixed text),
// and a failed exchange throws NetworkFailure whose text starts with "Network error: ". The two
// strict calls read their answer: a success status whose body is not a JSON object (or whose
// message is not text) throws UnreadWriteAnswer, since the server may have carried the request
// out; an error status with such a body throws UnreadableAnswer, a failed exchange whatever the
// status.
class ForgotPasswordRepository {
public:
    // POST "/api/forgot-password". Lenient: an unreadable body counts as an empty object.
    QCoro::Task<QString> sendResetEmail(QString email) const;
    // POST "/api/verify-reset-code". Strict: the body must be a JSON object.
    QCoro::Task<QString> verifyResetCode(QString code, QString email) const;
    // POST "/api/reset-password". Strict, like verifyResetCode.
    QCoro::Task<QString> resetPassword(QString code, QString email, QString password,
                                       QString passwordConfirmation) const;
};
