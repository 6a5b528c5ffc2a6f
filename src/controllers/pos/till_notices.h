#pragma once

#include "platform/user_notices.h"

#include <QColor>
#include <QString>

// The till's messages: they stand at the bottom of the window, clear of the cart's buttons, in
// the Material palette's shades.
namespace TillNotices {

inline const QColor kOrange100 = QColor::fromRgba(0xFFFFE0B2);
inline const QColor kOrange900 = QColor::fromRgba(0xFFE65100);
inline const QColor kGreen100 = QColor::fromRgba(0xFFC8E6C9);
inline const QColor kGreen900 = QColor::fromRgba(0xFF1B5E20);
inline const QColor kRed100 = QColor::fromRgba(0xFFFFCDD2);
inline const QColor kRed900 = QColor::fromRgba(0xFFB71C1C);

// A press refused while a sale is recorded: one message at a time, renewed by the next refusal,
// gone once the sale has ended.
inline const QString kRefusalKey = QStringLiteral("pos.refusal");

inline void tell(Notice notice) {
    notice.atBottom = true;
    UserNotices::tell(notice);
}

// Something the user asked for could not be done.
inline void warn(const QString& title, const QString& message) {
    tell(Notice::coloured(title, message, kOrange100, kOrange900, 3000));
}

inline const QString kCartBusyTitle = QStringLiteral("Sale in progress");

inline void refuse(const QString& message, const QString& title = kCartBusyTitle) {
    Notice notice = Notice::coloured(title, message, kOrange100, kOrange900, 3000);
    notice.key = kRefusalKey;
    tell(notice);
}

}  // namespace TillNotices
