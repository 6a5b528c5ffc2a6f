#include "platform/http_client.h"

#include "platform/api_config.h"
#include "services/auth_service.h"
#include "utils/app_error.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include <QCoroNetworkReply>
#include <QCoroTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

namespace {
HttpClient::Responder& responder() {
    static HttpClient::Responder instance;
    return instance;
}

// A redirect is never followed: it would carry the token to wherever it points and turn a POST
// or DELETE into a GET. It is a failure of its own.
ApiResponse refuseRedirect(ApiResponse response) {
    if (response.status < 300 || response.status >= 400) return response;
    qDebug("http: HTTP %d redirect not followed", response.status);
    response.networkError = QNetworkReply::ProtocolUnknownError;
    response.status = 0;
    response.body.clear();
    response.errorString = QStringLiteral("the server sent the request elsewhere, which is not followed");
    return response;
}
std::atomic<quint64> g_changesSent = 0;

ApiRequest make(const QByteArray& method, const QString& path) {
    ApiRequest r;
    r.method = method;
    r.path = path;
    return r;
}

// The most of an answer's body one step on the UI thread copies: a fraction of a frame's worth.
constexpr qint64 kHttpBodySlice = qint64(1) << 20;
// A buffer is made as large as the announced length up to this; a larger answer grows as it comes.
constexpr qint64 kHttpBodyReserveLimit = qint64(512) << 20;

// Makes room for the whole body once its length is announced, so that the pieces are copied into
// place once and the buffer never moves.
void reserveHttpBody(QNetworkReply& reply, QByteArray& body) {
    bool announced = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    if (announced && length > body.capacity() && length <= kHttpBodyReserveLimit) body.reserve(length);
}

// Moves what has arrived of the body, at most `limit` bytes, from the reply to `body`. True when
// more is waiting.
bool takeHttpBody(QNetworkReply& reply, QByteArray& body, qint64 limit) {
    const qint64 waiting = reply.bytesAvailable();
    const qint64 wanted = std::min(waiting, limit);
    if (wanted <= 0) return false;
    const qsizetype at = body.size();
    body.resize(at + wanted);
    const qint64 got = reply.read(body.data() + at, wanted);
    body.resize(at + std::max<qint64>(got, 0));
    return got > 0 && waiting > wanted;
}
}  // namespace

ApiRequest ApiRequest::get(const QString& path) { return make("GET", path); }
ApiRequest ApiRequest::post(const QString& path) { return make("POST", path); }
ApiRequest ApiRequest::put(const QString& path) { return make("PUT", path); }
ApiRequest ApiRequest::patch(const QString& path) { return make("PATCH", path); }
ApiRequest ApiRequest::del(const QString& path) { return make("DELETE", path); }

ApiRequest& ApiRequest::json(const QJsonObject& body) { return json(QJsonDocument(body)); }

ApiRequest& ApiRequest::json(const QJsonDocument& body) {
    jsonBody = body.toJson(QJsonDocument::Compact);
    multipart.reset();
    return *this;
}

ApiRequest& ApiRequest::json(const OrderedJson::Object& body) {
    jsonBody = body.toJson();
    multipart.reset();
    return *this;
}

ApiRequest& ApiRequest::form(QList<MultipartField> fields) {
    multipart = std::move(fields);
    jsonBody.reset();
    return *this;
}

ApiRequest& ApiRequest::token(const QString& bearerToken) {
    bearer = bearerToken;
    return *this;
}

ApiRequest& ApiRequest::sending(ApiHeaders declared) {
    headers = declared;
    return *this;
}

QString ApiRequest::segment(const QString& id) {
    return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

std::optional<QJsonDocument> ApiResponse::json() const {
    QJsonParseError error{};
    QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) return std::nullopt;
    return doc;
}

QJsonObject ApiResponse::object() const {
    const auto doc = json();
    return doc && doc->isObject() ? doc->object() : QJsonObject();
}

QNetworkAccessManager& HttpClient::manager() {
    static QNetworkAccessManager* nam = [] {
        auto* m = new QNetworkAccessManager();
        m->setTransferTimeout(0);  // No time-outs.
        m->setAutoDeleteReplies(false);
        return m;
    }();
    return *nam;
}

quint64 HttpClient::changesSent() { return g_changesSent.load(); }

QString HttpClient::requireToken(const AuthService& auth, const QString& missingMessage) {
    const auto token = auth.token();
    if (!token) throw AppError(missingMessage);
    return *token;
}

void HttpClient::setResponder(Responder answer) { responder() = std::move(answer); }

HttpClient::Transport HttpClient::classify(const ApiResponse& response) {
    if (response.hasHttpAnswer()) return Transport::None;
    switch (response.networkError) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::RemoteHostClosedError:
            return Transport::NoConnection;
        case QNetworkReply::TimeoutError:
            return Transport::Timeout;
        default:
            return Transport::Other;
    }
}

QCoro::Task<ApiResponse> HttpClient::send(ApiRequest request) {
    // A "." or ".." segment (an id of dots) would move the request to another address; such a
    // request is not sent.
    const QStringList segments = request.path.split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral(".")) || segments.contains(QStringLiteral(".."))) {
        ApiResponse refused;
        refused.networkError = QNetworkReply::ProtocolInvalidOperationError;
        refused.errorString = QStringLiteral("Invalid request address");
        co_return refused;
    }
    if (const Responder& answer = responder()) co_return refuseRedirect(answer(request));
    QUrl url = QUrl::fromEncoded((ApiConfig::baseUrl() + request.path).toUtf8(), QUrl::StrictMode);
    if (!request.query.isEmpty()) url.setQuery(request.query);
    QNetworkRequest req(url);
    // Only the headers the call declares. A JSON body always states its type: without it Qt
    // would send the body as form data.
    if (!request.multipart && (request.headers.contentType || request.jsonBody))
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (request.headers.accept) req.setRawHeader("Accept", "application/json");
    if (request.bearer) req.setRawHeader("Authorization", "Bearer " + request.bearer->toUtf8());
    // Never followed (see refuseRedirect).
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);

    if (request.method != "GET" && request.method != "HEAD") ++g_changesSent;
    QNetworkAccessManager& nam = manager();
    QNetworkReply* reply = nullptr;
    if (request.multipart) {
        auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        static const QMimeDatabase mimes;
        for (const MultipartField& field : *request.multipart) {
            QHttpPart part;
            if (field.isFile()) {
                auto* file = new QFile(field.filePath, body);
                if (!file->open(QIODevice::ReadOnly)) {
                    delete file;
                    continue;
                }
                const QString fileName =
                    field.fileName.isEmpty() ? QFileInfo(field.filePath).fileName() : field.fileName;
                part.setHeader(QNetworkRequest::ContentDispositionHeader,
                               QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                                   .arg(field.name, fileName));
                // The type of the file's name alone ("application/octet-stream" when the extension
                // is unknown): the content is not looked at.
                part.setHeader(
                    QNetworkRequest::ContentTypeHeader,
                    field.contentType.isEmpty()
                        ? mimes.mimeTypeForFile(field.filePath, QMimeDatabase::MatchExtension)
                              .name()
                        : field.contentType);
                part.setBodyDevice(file);
            } else {
                part.setHeader(QNetworkRequest::ContentDispositionHeader,
                               QStringLiteral("form-data; name=\"%1\"").arg(field.name));
                part.setBody(field.value.toUtf8());
            }
            body->append(part);
        }
        reply = nam.sendCustomRequest(req, request.method, body);
        body->setParent(reply);
    } else if (request.jsonBody) {
        reply = nam.sendCustomRequest(req, request.method, *request.jsonBody);
    } else {
        reply = nam.sendCustomRequest(req, request.method);
    }

    // The body is taken as it arrives, a slice at a time, never read whole once the answer is
    // complete: a large answer (over a hundred megabytes for a catalogue of 200,000 products)
    // read in one go holds the UI thread for as long as copying all of it takes.
    const auto body = std::make_shared<QByteArray>();
    const QMetaObject::Connection announced = QObject::connect(
        reply, &QNetworkReply::metaDataChanged, reply, [reply, body] { reserveHttpBody(*reply, *body); });
    const QMetaObject::Connection arrived = QObject::connect(
        reply, &QIODevice::readyRead, reply, [reply, body] { takeHttpBody(*reply, *body, kHttpBodySlice); });
    co_await qCoro(reply).waitForFinished();
    QObject::disconnect(announced);
    QObject::disconnect(arrived);
    // What is still waiting, a slice per turn of the event loop.
    while (takeHttpBody(*reply, *body, kHttpBodySlice)) co_await QCoro::sleepFor(std::chrono::milliseconds(0));

    ApiResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = std::exchange(*body, {});
    response.networkError = reply->error();
    // A connection that broke before the answer was complete is no answer at all. Qt can also
    // report such a reply as finished without an error when the connection closes after the
    // headers: a body shorter than its announced length is taken as the broken connection it is.
    // (Qt drops the length of a body it decompresses; answers to HEAD, 204 and 304 have no body
    // whatever length they announce.)
    const bool bodyExpected = request.method != "HEAD" && response.status >= 200 && response.status != 204 &&
                              response.status != 304;
    if (response.networkError == QNetworkReply::NoError && bodyExpected) {
        bool announced = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
        if (announced && response.body.size() < length) response.networkError = QNetworkReply::RemoteHostClosedError;
    }
    if (response.networkError != QNetworkReply::NoError && response.networkError < 100) response.status = 0;
    if (response.status == 0) {
        response.errorString = reply->error() == QNetworkReply::NoError
                                   ? QStringLiteral("Connection closed before the whole answer came")
                                   : reply->errorString();
        response.body.clear();
    }
    reply->deleteLater();
    co_return refuseRedirect(std::move(response));
}
