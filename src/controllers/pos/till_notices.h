#pragma once

#include "platform/user_notices.h"

#include <QString>

// The till's messages: they stand at the bottom of the window, clear of the cart's buttons.
namespace TillNotices {

// A press refused while a sale is recorded: one message at a time, renewed by the next refusal,
// gone once the sale has ended.
inline const QString kRefusalKey = QStringLiteral("pos.refusal");

inline void tell(NoticeLook look, const QString& title, const QString& message) {
    UserNotices::tell(look, title, message);
}

// Something the user asked for could not be done.
inline void warn(const QString& title, const QString& message) {
    tell(NoticeLook::tillWarning, title, message);
}

inline const QString kCartBusyTitle = QStringLiteral("Sale in progress");

inline void refuse(const QString& message, const QString& title = kCartBusyTitle) {
    Notice notice(NoticeLook::tillWarning, title, message);
    notice.key = kRefusalKey;
    UserNotices::tell(notice);
}

}  // namespace TillNotices
