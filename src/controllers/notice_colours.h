#pragma once

#include <QColor>

// The colours of the notices that the settings and profile forms tell their saves in.
namespace NoticeColours {
// A save that was stored: dark green on pale green.
inline const QColor savedBackground = QColor::fromRgb(0xECFDF3);
inline const QColor savedText = QColor::fromRgb(0x027A48);
// A save that failed: dark red on pale red.
inline const QColor failedBackground = QColor::fromRgb(0xFEF3F2);
inline const QColor failedText = QColor::fromRgb(0xB42318);
}  // namespace NoticeColours
