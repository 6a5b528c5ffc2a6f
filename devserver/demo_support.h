#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QString>

// The support tickets of the local server. Each demo user finds a few tickets of their own on
// their first support request. A scripted support agent answers every customer message after
// `agentReplyDelayMs`; its answers appear when a ticket is next read.
struct DemoSupport {
    struct PendingAnswer {
        qint64 ticketId = 0;
        qint64 dueMs = 0;  // milliseconds since the epoch, UTC
        QString message;
    };
    struct StoredFile {
        qint64 ownerId = 0;  // the user whose ticket holds the file
        QString contentType;
        QByteArray bytes;
    };

    int agentReplyDelayMs = 2000;
    QJsonArray tickets;  // each with its "public_replies"
    QList<PendingAnswer> pending;
    QSet<qint64> seededUsers;
    QHash<QString, StoredFile> files;  // "support-tickets/attachments/<name>" -> file
    qint64 nextTicketId = 1;
    qint64 nextReplyId = 1;
    qint64 nextFileId = 1;
    int answersGiven = 0;  // picks the agent's next canned answer

    static constexpr qint64 kAgentUserId = 9001;
};
