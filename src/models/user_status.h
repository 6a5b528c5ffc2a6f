#pragma once

#include <QString>

// A user's account status as the server names it ("Active", "Inactive", "Suspended"), read in
// any letter case; any other text is Other.
enum class UserStatus : quint8 { Active, Inactive, Suspended, Other };

namespace UserStatuses {

inline UserStatus of(const QString& text) {
    const QString lower = text.toLower();
    if (lower == QLatin1String("active")) return UserStatus::Active;
    if (lower == QLatin1String("inactive")) return UserStatus::Inactive;
    if (lower == QLatin1String("suspended")) return UserStatus::Suspended;
    return UserStatus::Other;
}

// The name the server is sent and the list shows.
inline QString name(UserStatus status) {
    switch (status) {
        case UserStatus::Active:
            return QStringLiteral("Active");
        case UserStatus::Inactive:
            return QStringLiteral("Inactive");
        case UserStatus::Suspended:
            return QStringLiteral("Suspended");
        case UserStatus::Other:
            break;
    }
    return {};
}

}  // namespace UserStatuses
