#pragma once

#include <QColor>

// The colours of the notices that the settings, profile and category forms tell their saves in.
namespace NoticeColours {
struct Pair {
    QColor background;
    QColor text;
};
// A save that was stored: dark green on pale green.
inline const Pair saved{QColor::fromRgb(0xECFDF3), QColor::fromRgb(0x027A48)};
// A save that failed: dark red on pale red.
inline const Pair failed{QColor::fromRgb(0xFEF3F2), QColor::fromRgb(0xB42318)};
}  // namespace NoticeColours
