#pragma once

#include "platform/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>

// Counts the replies the program's network managers (reads and writes) finish while it lives: a
// test knows that every request the server received has been handled on the client's side.
class ReplyCounter {
public:
    ReplyCounter()
        : m_connection(QObject::connect(&HttpClient::manager(), &QNetworkAccessManager::finished,
                                        [this] { ++count; })),
          m_writes(QObject::connect(&HttpClient::writeManager(), &QNetworkAccessManager::finished,
                                    [this] { ++count; })) {}
    ReplyCounter(const ReplyCounter&) = delete;
    ReplyCounter& operator=(const ReplyCounter&) = delete;
    ~ReplyCounter() {
        QObject::disconnect(m_connection);
        QObject::disconnect(m_writes);
    }
    int count = 0;

    // The replies of the program's network managers still on its way.
    static QList<QNetworkReply*> unfinished() {
        QList<QNetworkReply*> out;
        const auto replies = HttpClient::manager().findChildren<QNetworkReply*>() +
                             HttpClient::writeManager().findChildren<QNetworkReply*>();
        for (QNetworkReply* reply : replies)
            if (!reply->isFinished()) out << reply;
        return out;
    }
    // Whether a reply of the program's network managers is still on its way.
    static bool anyUnfinished() { return !unfinished().isEmpty(); }
    // What the replies still on their way asked for ("GET http://..."), for a failing test to say.
    static QString describeUnfinished() {
        QStringList out;
        for (const QNetworkReply* reply : unfinished()) {
            QByteArray verb;
            switch (reply->operation()) {
                case QNetworkAccessManager::GetOperation:
                    verb = "GET";
                    break;
                case QNetworkAccessManager::HeadOperation:
                    verb = "HEAD";
                    break;
                case QNetworkAccessManager::PutOperation:
                    verb = "PUT";
                    break;
                case QNetworkAccessManager::PostOperation:
                    verb = "POST";
                    break;
                case QNetworkAccessManager::DeleteOperation:
                    verb = "DELETE";
                    break;
                default:
                    verb = reply->request()
                               .attribute(QNetworkRequest::CustomVerbAttribute)
                               .toByteArray();
            }
            out << QString::fromLatin1(verb) + u' ' + reply->url().toString();
        }
        return out.isEmpty() ? QStringLiteral("(none)") : out.join(QStringLiteral(", "));
    }

private:
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_writes;
};
