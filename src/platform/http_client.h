#pragma once

#include "utils/ordered_json.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QNetworkReply>
#include <QPair>
#include <QSharedPointer>
#include <QString>
#include <QUrlQuery>

#include <QCoroTask>

#include <functional>
#include <optional>

class QNetworkAccessManager;

// One part of a multipart body: a text field, or a file read from `filePath` while the request is
// sent. A file that cannot be read, or that changes while it is sent, fails the request
// (ProtocolInvalidOperationError, the file system's reason in errorString); the server never
// receives a whole request then.
struct MultipartField {
    QString name;
    QString value;             // text fields
    QString filePath;          // file parts: a local file picked by the user
    QString contentType = {};  // file parts: sent as this type; empty: the type of the file's name
    // File parts: the name sent for the file (default: the last segment of the path).
    QString fileName = {};
    bool isFile() const { return !filePath.isEmpty(); }
};

// The headers of a call besides "Authorization" (which goes out whenever the call carries a token).
// Each repository declares them call by call, as the server's interface gives them: some reads
// send "Content-Type" without a body, some calls send no "Accept".
struct ApiHeaders {
    bool accept = false;       // "Accept: application/json"
    bool contentType = false;  // "Content-Type: application/json"; a multipart body sets its own

    // Both JSON headers.
    static constexpr ApiHeaders json() { return {true, true}; }
    // "Accept" alone.
    static constexpr ApiHeaders acceptOnly() { return {true, false}; }
    // "Content-Type" alone.
    static constexpr ApiHeaders contentTypeOnly() { return {false, true}; }
};

// A request to the REST server. `path` starts with "/api/"; ids inside it must be inserted with
// ApiRequest::segment so that they stay one path segment.
struct ApiRequest {
    QByteArray method = "GET";
    QString path;
    QUrlQuery query;
    std::optional<QByteArray> jsonBody;
    std::optional<QList<MultipartField>> multipart;
    std::optional<QString> bearer;
    // None until the repository declares them.
    ApiHeaders headers;
    // The answer may be very large (a whole catalogue): see bulkAnswer().
    bool bulk = false;

    static ApiRequest get(const QString& path);
    static ApiRequest post(const QString& path);
    static ApiRequest put(const QString& path);
    static ApiRequest patch(const QString& path);
    static ApiRequest del(const QString& path);

    ApiRequest& json(const QJsonObject& body);
    ApiRequest& json(const QJsonDocument& body);
    // A body whose keys go out in the order they were inserted.
    ApiRequest& json(const OrderedJson::Object& body);
    ApiRequest& form(QList<MultipartField> fields);
    ApiRequest& token(const QString& bearerToken);
    ApiRequest& sending(ApiHeaders declared);
    // Marks a read whose answer may run to a hundred megabytes or more. A successful answer
    // (200 with its length announced) is then received by Qt's network thread straight into one
    // buffer and handed over untouched in ApiResponse::bulkBody, so that the UI thread never
    // copies it. That needs the answer uncompressed, so the request asks for it so.
    ApiRequest& bulkAnswer();

    // An id percent-encoded as exactly one path segment ("a/b" becomes "a%2Fb").
    static QString segment(const QString& id);
};

// What came back. `status` is 0 when no HTTP answer arrived (no connection, refused, dropped).
struct ApiResponse {
    int status = 0;
    QByteArray body;
    // The body of a bulk answer that came whole into Qt's buffer (see ApiRequest::bulkAnswer):
    // `bulkSize` bytes at `bulkBody`, read only; `body` is then empty. Meant to be read on a
    // worker thread.
    QSharedPointer<char> bulkBody;
    qint64 bulkSize = 0;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString errorString;
    // A write (any method but GET and HEAD) that got no usable answer after it had left the
    // client (none at all, one cut short, or a redirect, which is never followed): the server
    // may or may not have acted on it.
    bool outcomeUnknown = false;

    bool hasHttpAnswer() const { return status > 0; }
    bool isOk() const { return status == 200 || status == 201; }
    // The body parsed as JSON; nothing when it is not JSON.
    std::optional<QJsonDocument> json() const;
    // The body as an object; an empty object when it is not a JSON object.
    QJsonObject object() const;
};

// Sends every request of the program through one QNetworkAccessManager. No time-outs and no
// retries; TLS verification stays on. Diagnostic lines never hold headers or bodies.
//
// A write leaves the client at most once: Qt sends a request again on a new connection when the
// one it used closes before the answer (a kept-alive connection the server dropped), whatever
// the method. For GET and HEAD that stays; a write's body cannot be rewound once Qt has started
// on it, so Qt gives up instead (ContentReSendError) and the response says its outcome is unknown.
class HttpClient {
public:
    static QNetworkAccessManager& manager();
    // The manager of writes (anything but GET and HEAD): each goes out on a new connection.
    static QNetworkAccessManager& writeManager();

    // Sends the request to ApiConfig::baseUrl(). Transport failures come back as an ApiResponse
    // with status 0. An answer that comes after the session that sent the request ended is
    // handed to no one: the awaiting code gets SessionEnded (platform/session_epoch.h).
    static QCoro::Task<ApiResponse> send(ApiRequest request);

    // Answers every request in-process instead of the network while set (the fuzzing of the
    // readers of answers); an empty function goes back to the network. The answer passes the
    // same checks as one from the network (a redirect is a failure, of unknown outcome for a
    // write).
    using Responder = std::function<ApiResponse(const ApiRequest&)>;
    static void setResponder(Responder responder);
    // How many requests other than GET have been sent so far: any of them may have changed what
    // the server holds.
    static quint64 changesSent();

    // What kind of failure a response without an HTTP answer was. OutcomeUnknown: a write whose
    // connection failed after the request had left (see ApiResponse::outcomeUnknown).
    enum class Transport { None, NoConnection, Timeout, Other, OutcomeUnknown };
    static Transport classify(const ApiResponse& response);
};
