#pragma once

#include "dev_server.h"
#include "platform/http_client.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <memory>

// One route of the local server failing as the network or the server would make it fail, while
// every other request is answered by the local server as usual (in-process, without a socket),
// until the object goes. A connection that cannot be made and a time-out cannot be given by a
// server for one route alone: this is how a test makes the save fail while the reads of its page
// still work.
class RoutedFailure {
public:
    enum class Kind {
        NoConnection,  // refused before anything was sent
        Reset,         // the connection was reset before the request left
        TimeOut,       // no answer in time (a write that timed out may have been carried out)
        Answer,        // the server answers `status` with `body` without carrying it out
    };

    RoutedFailure(DevServer* server, const QString& method, const QString& pattern, Kind kind,
                  int status = 0, const QByteArray& body = {}) {
        const QRegularExpression route(QRegularExpression::anchoredPattern(pattern));
        HttpClient::setResponder([server, method, route, kind, status, body,
                                  failed = m_failed](const ApiRequest& request) {
            if (QString::fromLatin1(request.method) == method &&
                route.match(request.path).hasMatch()) {
                ++*failed;
                return failure(request, kind, status, body);
            }
            return answered(request, server->handle(devRequestOf(request)));
        });
    }
    ~RoutedFailure() { HttpClient::setResponder({}); }
    RoutedFailure(const RoutedFailure&) = delete;
    RoutedFailure& operator=(const RoutedFailure&) = delete;

    // How many requests of the route were failed so far.
    int failed() const { return *m_failed; }

private:
    std::shared_ptr<int> m_failed = std::make_shared<int>(0);

    static ApiResponse failure(const ApiRequest& request, Kind kind, int status,
                               const QByteArray& body) {
        ApiResponse response;
        switch (kind) {
            case Kind::NoConnection:
                response.networkError = QNetworkReply::ConnectionRefusedError;
                response.errorString = QStringLiteral("Connection refused");
                break;
            case Kind::Reset:
                response.networkError = QNetworkReply::RemoteHostClosedError;
                response.errorString = QStringLiteral("Connection closed");
                break;
            case Kind::TimeOut:
                response.networkError = QNetworkReply::TimeoutError;
                response.errorString = QStringLiteral("Operation timed out");
                response.outcomeUnknown = request.method != "GET";
                break;
            case Kind::Answer:
                response.status = status;
                response.body = body;
                break;
        }
        return response;
    }

    static DevRequest devRequestOf(const ApiRequest& request) {
        DevRequest dev;
        dev.method = QString::fromLatin1(request.method);
        dev.path = request.path;
        for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded))
            dev.query.insert(key, value);
        if (request.headers.accept)
            dev.headers.insert(QStringLiteral("accept"), QStringLiteral("application/json"));
        if (request.multipart)
            dev.headers.insert(QStringLiteral("content-type"),
                               QStringLiteral("multipart/form-data"));
        else if (request.headers.contentType || request.jsonBody)
            dev.headers.insert(QStringLiteral("content-type"), QStringLiteral("application/json"));
        if (request.bearer)
            dev.headers.insert(QStringLiteral("authorization"),
                               QStringLiteral("Bearer ") + *request.bearer);
        dev.body = request.jsonBody.value_or(QByteArray());
        if (request.multipart) {
            for (const MultipartField& field : *request.multipart) {
                if (!field.isFile()) {
                    dev.formFields.insert(field.name, field.value);
                    continue;
                }
                QFile file(field.filePath);
                const QByteArray content =
                    file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
                dev.files.append({field.name,
                                  field.fileName.isEmpty() ? QFileInfo(field.filePath).fileName()
                                                           : field.fileName,
                                  field.contentType, content});
            }
        }
        return dev;
    }

    static ApiResponse answered(const ApiRequest& request, const DevResponse& dev) {
        ApiResponse response;
        if (dev.dropConnection || dev.closeUnanswered) {
            response.networkError = QNetworkReply::RemoteHostClosedError;
            response.errorString = QStringLiteral("Connection closed");
            response.outcomeUnknown = request.method != "GET";
            return response;
        }
        response.status = dev.status;
        response.body = dev.body;
        return response;
    }
};
