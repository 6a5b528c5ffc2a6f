#pragma once

#include "platform/http_client.h"
#include "repo/unread_write_answer.h"
#include "utils/field_errors.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <exception>
#include <optional>

// What every repository does around HttpClient: the session's token and ids, an exchange without
// an answer, decoding the body, and reading a refused answer's "message" and "errors". Each
// repository keeps only its own wording (its fallback sentences and success tests). The
// repositories read the session here alone.
namespace ApiCall {

// The bearer token of the session: the registered AuthService's, or one read over the same
// store when none is registered. None when missing or blank.
std::optional<QString> sessionToken();
// The token, or AppError(missingMessage) before anything is sent.
QString requireToken(const QString& missingMessage = QStringLiteral("User not authenticated"));
// The signed-in user's company and own id, read as the token is; none when the stored user
// gives none.
std::optional<qint64> sessionCompanyId();
std::optional<QString> sessionUserId();

// Throws NetworkFailure (standard sentences) when no HTTP answer came back.
void requireAnswer(const ApiResponse& response);
// The body as JSON; MalformedResponse when it is not JSON (an empty body included).
QJsonDocument decode(const ApiResponse& response);

// The "message" of an object body in its text form, when present, not null and not blank.
std::optional<QString> message(const QJsonDocument& body);
std::optional<QString> message(const ApiResponse& response);

// The body's "errors" object as field errors, in the order the server wrote the fields.
FieldErrors fieldErrors(const ApiResponse& response);
// The first non-blank message of the first field in "errors" that has one.
std::optional<QString> firstFieldError(const ApiResponse& response);

// A refused answer's sentence: its "message", else the first message of "errors", else
// `fallback`. Blank texts never count.
QString failureMessage(const ApiResponse& response, const QString& fallback);

// The part of a local file the user picked, sent as "application/octet-stream" under `fileName`
// (the file's own name when empty; quotes and line breaks replaced). AppError(unreadableMessage)
// when the file is missing or cannot be read now: a request never goes out without the file its
// caller meant to send.
MultipartField uploadPart(const QString& field, const QString& path, const QString& fileName,
                          const QString& unreadableMessage);

// What a refused answer says, looked for in this order: an object body's "message", its
// "error", the first message of its "errors"; a list body's first element; then, when
// `bodyAsText` and the body is not JSON, the body itself (an HTML error page, a plain text).
// Blank texts never count. `fallback` when nothing is found.
enum class PlainBody { Ignored, AsText };
QString refusalText(const ApiResponse& response, const QString& fallback,
                    PlainBody plainBody = PlainBody::Ignored);

// An object body that says the call failed although its status was 200/201: "status" reads
// "error", "fail" or "failed", or "success" is false or reads "false", "error", "fail" or
// "failed" (blanks and case aside). Any other answer of 200/201 is a done write, whatever its
// body holds.
bool saysFailed(const std::optional<QJsonDocument>& body);

// Reads the success answer (200/201/204) of a write with `read`. An answer that `read` cannot
// read (a body that is not JSON, or not of the shape it reads) is no refusal and no stored write
// described as nothing: the write may or may not have been carried out, and it fails as
// UnreadWriteAnswer (an unknown outcome). Answers that say the write failed are checked first,
// outside `read`.
template <class F>
auto readWriteAnswer(F&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::exception& e) {
        throw UnreadWriteAnswer(QString::fromUtf8(e.what()));
    }
}

// The success answer of a write whose body is read for nothing but being the server's: an empty
// body (none returned) or JSON (returned). Any other body (an HTML page, JSON cut short, binary)
// is no answer of the server's, and fails as UnreadWriteAnswer (an unknown outcome).
std::optional<QJsonDocument> writeAnswerBody(const ApiResponse& response);

// The text form of `key` of an object body equals `expected` exactly.
bool memberReads(const QJsonDocument& body, QLatin1StringView key, QLatin1StringView expected);
// The body's "status" reads "success".
bool statusIsSuccess(const QJsonDocument& body);

}  // namespace ApiCall
