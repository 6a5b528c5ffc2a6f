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

    // Whether a reply of the program's network managers is still on its way.
    static bool anyUnfinished() {
        const auto replies = HttpClient::manager().findChildren<QNetworkReply*>() +
                             HttpClient::writeManager().findChildren<QNetworkReply*>();
        for (const QNetworkReply* reply : replies)
            if (!reply->isFinished()) return true;
        return false;
    }

private:
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_writes;
};
