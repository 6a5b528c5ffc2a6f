#pragma once

#include "models/app_user.h"

#include <QWidget>

// The signed-in user's own profile, opened from the page header with the header's user. It is
// pushed as a page object, not by route name.
class ProfileSettings : public QWidget {
    Q_OBJECT
public:
    // The name the page carries on the navigation stack.
    static inline const QString kPageName = QStringLiteral("ProfileSettings");

    explicit ProfileSettings(const AppUser& user, QWidget* parent = nullptr);
    AppUser user() const { return m_user; }

private:
    AppUser m_user;
};
