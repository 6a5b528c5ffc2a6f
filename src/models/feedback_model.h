#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One message of the support chat as the chat shows it; made by the chat controller.
struct ChatMessage {
    QString text;  // trimmed; empty for a message that is only a file
    bool isFromSupport = false;
    QDateTime time;
    // A path on the server, a web address, or (with attachmentIsLocal) a file this client sent.
    std::optional<QString> attachmentPath;
    std::optional<QString> fileName;
    // The attachment is a file picked on this machine, so it may be shown from the disk. Paths
    // given by the server never are.
    bool attachmentIsLocal = false;

    bool hasAttachment() const { return attachmentPath && !attachmentPath->trimmed().isEmpty(); }
    bool operator==(const ChatMessage& other) const = default;
};
