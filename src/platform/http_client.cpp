#include "platform/http_client.h"

#include "platform/api_config.h"
#include "platform/session_epoch.h"
#include "platform/write_once_body.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMimeDatabase>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QUrl>

#include <QCoroNetworkReply>
#include <QCoroTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>

namespace {
HttpClient::Responder& responder() {
    static HttpClient::Responder instance;
    return instance;
}

// A redirect is never followed: it would carry the token to wherever it points and turn a POST
// or DELETE into a GET. It is no answer: a failure, or, for a write that reached the server
// (`writeSent`), an unknown outcome, since the server may have acted on it before pointing
// elsewhere.
ApiResponse refuseRedirect(ApiResponse response, bool writeSent) {
    if (response.status < 300 || response.status >= 400) return response;
    qDebug("http: HTTP %d redirect not followed", response.status);
    response.networkError = QNetworkReply::ProtocolUnknownError;
    response.status = 0;
    response.body.clear();
    response.outcomeUnknown = writeSent;
    response.errorString =
        QStringLiteral("the server sent the request elsewhere, which is not followed");
    return response;
}
bool isWriteMethod(const QByteArray& method) {
    return method != "GET" && method != "HEAD";
}
std::atomic<quint64> g_changesSent = 0;

// Failures that come before any byte of the request reaches a server.
bool failsBeforeSending(QNetworkReply::NetworkError error) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyNotFoundError:
        case QNetworkReply::ProxyAuthenticationRequiredError:
        case QNetworkReply::ProtocolUnknownError:
        case QNetworkReply::ProtocolInvalidOperationError:
            return true;
        default:
            return false;
    }
}

// A multipart/form-data body as QHttpMultiPart writes it, appended to `body`: the texts in
// memory, the files streamed from disk as the body is sent. False (with the reason in the body's
// failure()) when a file cannot be read.
bool appendMultipart(WriteOnceBody& body, const QList<MultipartField>& fields,
                     const QByteArray& boundary) {
    static const QMimeDatabase mimes;
    for (const MultipartField& field : fields) {
        body.append("--" + boundary + "\r\n");
        if (field.isFile()) {
            const QString fileName =
                field.fileName.isEmpty() ? QFileInfo(field.filePath).fileName() : field.fileName;
            const QString type =
                field.contentType.isEmpty()
                    ? mimes.mimeTypeForFile(field.filePath, QMimeDatabase::MatchExtension).name()
                    : field.contentType;
            body.append("Content-Disposition: " +
                        QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
                            .arg(field.name, fileName)
                            .toUtf8() +
                        "\r\nContent-Type: " + type.toUtf8() + "\r\n\r\n");
            if (!body.appendFile(field.filePath)) return false;
        } else {
            body.append("Content-Disposition: " +
                        QStringLiteral("form-data; name=\"%1\"").arg(field.name).toUtf8() +
                        "\r\n\r\n" + field.value.toUtf8());
        }
        body.append("\r\n");
    }
    body.append("--" + boundary + "--\r\n");
    return true;
}

QByteArray multipartBoundary() {
    QByteArray random(18, Qt::Uninitialized);
    QRandomGenerator::global()->generate(reinterpret_cast<quint32*>(random.data()),
                                         reinterpret_cast<quint32*>(random.data() + 16));
    return "boundary_.oOo._" + random.left(16).toHex();
}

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
    if (announced && length > body.capacity() && length <= kHttpBodyReserveLimit)
        body.reserve(length);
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

ApiRequest ApiRequest::get(const QString& path) {
    return make("GET", path);
}
ApiRequest ApiRequest::post(const QString& path) {
    return make("POST", path);
}
ApiRequest ApiRequest::put(const QString& path) {
    return make("PUT", path);
}
ApiRequest ApiRequest::patch(const QString& path) {
    return make("PATCH", path);
}
ApiRequest ApiRequest::del(const QString& path) {
    return make("DELETE", path);
}

ApiRequest& ApiRequest::json(const QJsonObject& body) {
    return json(QJsonDocument(body));
}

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

ApiRequest& ApiRequest::bulkAnswer() {
    bulk = true;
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

namespace {
QNetworkAccessManager* newHttpClientManager() {
    auto* m = new QNetworkAccessManager();
    m->setTransferTimeout(0);  // No time-outs.
    m->setAutoDeleteReplies(false);
    return m;
}
}  // namespace

QNetworkAccessManager& HttpClient::manager() {
    static QNetworkAccessManager* nam = newHttpClientManager();
    return *nam;
}

QNetworkAccessManager& HttpClient::writeManager() {
    // Writes never go out on a connection that waited idle in the pool: the server may have
    // closed it a moment before, and a write sent on it is lost unread. It is never sent twice,
    // so the client could only say that its outcome is unknown, although nothing was recorded.
    // Its own manager (own pool) and no keeping of its connections give each write a new one.
    static QNetworkAccessManager* nam = newHttpClientManager();
    return *nam;
}

quint64 HttpClient::changesSent() {
    return g_changesSent.load();
}

void HttpClient::setResponder(Responder answer) {
    responder() = std::move(answer);
}

HttpClient::Transport HttpClient::classify(const ApiResponse& response) {
    if (response.hasHttpAnswer()) return Transport::None;
    if (response.outcomeUnknown) return Transport::OutcomeUnknown;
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

namespace {
QCoro::Task<ApiResponse> exchange(ApiRequest request);
}  // namespace

// The answer is handed over only while the session that sent the request lasts: one that comes
// after a sign-out, or after anyone's sign-in, belongs to a user who is gone.
QCoro::Task<ApiResponse> HttpClient::send(ApiRequest request) {
    const quint64 session = SessionEpoch::current();
    ApiResponse response = co_await exchange(std::move(request));
    if (SessionEpoch::current() != session) throw SessionEnded{};
    co_return response;
}

namespace {
QCoro::Task<ApiResponse> exchange(ApiRequest request) {
    // A "." or ".." segment (an id of dots) would move the request to another address; such a
    // request is not sent.
    const QStringList segments = request.path.split(QLatin1Char('/'));
    if (segments.contains(QStringLiteral(".")) || segments.contains(QStringLiteral(".."))) {
        ApiResponse refused;
        refused.networkError = QNetworkReply::ProtocolInvalidOperationError;
        refused.errorString = QStringLiteral("Invalid request address");
        co_return refused;
    }
    if (const HttpClient::Responder& answer = responder())
        co_return refuseRedirect(answer(request), isWriteMethod(request.method));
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

    const bool isWrite = isWriteMethod(request.method);
    QByteArray requestBody;
    // A multipart body is streamed from its files (see WriteOnceBody); a file that cannot be
    // read fails the request before anything is sent.
    std::unique_ptr<WriteOnceBody> streamed;
    if (request.multipart) {
        const QByteArray boundary = multipartBoundary();
        streamed = std::make_unique<WriteOnceBody>();
        if (!appendMultipart(*streamed, *request.multipart, boundary)) {
            ApiResponse refused;
            refused.networkError = QNetworkReply::ProtocolInvalidOperationError;
            refused.errorString = streamed->failure();
            co_return refused;
        }
        req.setRawHeader("Content-Type", "multipart/form-data; boundary=\"" + boundary + '"');
        req.setRawHeader("MIME-Version", "1.0");
    } else if (request.jsonBody) {
        requestBody = *request.jsonBody;
    }
    if (isWrite) ++g_changesSent;
    if (request.bulk && !isWrite) {
        // Qt's network thread writes the answer into one buffer of its length only when Qt does
        // not decompress it.
        req.setRawHeader("Accept-Encoding", "identity");
        req.setAttribute(QNetworkRequest::MaximumDownloadBufferSizeAttribute,
                         kHttpBodyReserveLimit);
    }
    if (isWrite) {
        // The write's connection is not kept for another request (see writeManager).
        req.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 0);
    }
    QNetworkAccessManager& nam = isWrite ? HttpClient::writeManager() : HttpClient::manager();
    QNetworkReply* reply = nullptr;
    WriteOnceBody* writeBody = nullptr;
    auto requestSent = std::make_shared<bool>(false);
    if (isWrite || streamed) {
        // Every write carries a body device, an empty one included: it is what stops Qt from
        // sending the write again (see WriteOnceBody). Its length is known before it is read.
        writeBody = streamed ? streamed.release() : new WriteOnceBody(requestBody);
        req.setHeader(QNetworkRequest::ContentLengthHeader, writeBody->size());
        req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        reply = nam.sendCustomRequest(req, request.method, writeBody);
        writeBody->setParent(reply);
        // A file that changed while it was being sent ends the request unfinished.
        writeBody->setFailureHandler([reply] { reply->abort(); });
        QObject::connect(reply, &QNetworkReply::requestSent, reply,
                         [requestSent] { *requestSent = true; });
    } else if (request.jsonBody) {
        reply = nam.sendCustomRequest(req, request.method, requestBody);
    } else {
        reply = nam.sendCustomRequest(req, request.method);
    }

    // The body is taken as it arrives, a slice at a time, never read whole once the answer is
    // complete: a large answer (over a hundred megabytes for a catalogue of 200,000 products)
    // read in one go holds the UI thread for as long as copying all of it takes.
    const auto body = std::make_shared<QByteArray>();
    // A bulk answer Qt receives whole into its own buffer (see ApiRequest::bulkAnswer) is left
    // there: reading it would copy it here.
    const auto whole = std::make_shared<bool>(false);
    const QMetaObject::Connection announced = QObject::connect(
        reply, &QNetworkReply::metaDataChanged, reply, [reply, body, whole, bulk = request.bulk] {
            // (Qt also receives small answers of its own accord that way; they are read as usual.)
            *whole = bulk && reply->attribute(QNetworkRequest::DownloadBufferAttribute).isValid();
            if (!*whole) reserveHttpBody(*reply, *body);
        });
    const QMetaObject::Connection arrived =
        QObject::connect(reply, &QIODevice::readyRead, reply, [reply, body, whole] {
            if (!*whole) takeHttpBody(*reply, *body, kHttpBodySlice);
        });
    co_await qCoro(reply).waitForFinished();
    QObject::disconnect(announced);
    QObject::disconnect(arrived);
    // What is still waiting, a slice per turn of the event loop.
    while (!*whole && takeHttpBody(*reply, *body, kHttpBodySlice))
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));

    if (writeBody && writeBody->failed()) {
        // The server never got the whole body, so it cannot have acted on the request.
        ApiResponse failed;
        failed.networkError = QNetworkReply::ProtocolInvalidOperationError;
        failed.errorString = writeBody->failure();
        reply->deleteLater();
        co_return failed;
    }

    ApiResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.body = std::exchange(*body, {});
    if (*whole) {
        response.bulkBody = reply->attribute(QNetworkRequest::DownloadBufferAttribute)
                                .value<QSharedPointer<char>>();
        response.bulkSize = response.bulkBody ? reply->bytesAvailable() : 0;
    }
    response.networkError = reply->error();
    // A connection that broke before the answer was complete is no answer at all. Qt can also
    // report such a reply as finished without an error when the connection closes after the
    // headers: a body shorter than its announced length is taken as the broken connection it is.
    // (Qt drops the length of a body it decompresses; answers to HEAD, 204 and 304 have no body
    // whatever length they announce.)
    const bool bodyExpected = request.method != "HEAD" && response.status >= 200 &&
                              response.status != 204 && response.status != 304;
    if (response.networkError == QNetworkReply::NoError && bodyExpected) {
        bool announced = false;
        const qint64 length =
            reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
        if (announced && std::max<qint64>(response.body.size(), response.bulkSize) < length)
            response.networkError = QNetworkReply::RemoteHostClosedError;
    }
    const bool answerBegan = response.status > 0;
    // A write Qt gave up sending again (see WriteOnceBody) may carry the status of an answer the
    // closed connection had begun: it is no answer either. (Qt also tries to rewind the body on
    // a redirect, which is an answer of its own and is refused below.)
    const bool resendRefused = response.networkError == QNetworkReply::ContentReSendError &&
                               (response.status < 300 || response.status >= 400);
    if (response.networkError != QNetworkReply::NoError &&
        (response.networkError < 100 || resendRefused))
        response.status = 0;
    if (response.status == 0) {
        response.errorString =
            reply->error() == QNetworkReply::NoError
                ? QStringLiteral("Connection closed before the whole answer came")
                : reply->errorString();
        response.body.clear();
        response.bulkBody.reset();
        response.bulkSize = 0;
        // A write that got this far may have been carried out: only a failure that comes before
        // any byte is sent says it was not.
        if (isWrite && (answerBegan || *requestSent || writeBody->started() ||
                        !failsBeforeSending(response.networkError))) {
            response.outcomeUnknown = true;
            if (response.networkError == QNetworkReply::ContentReSendError)
                response.errorString =
                    QStringLiteral("Connection closed after the request was sent");
        }
    }
    reply->deleteLater();
    // A redirect is a server's answer: the write reached it (a body it could not have read
    // whole ended the request above).
    co_return refuseRedirect(std::move(response), isWrite);
}
}  // namespace
