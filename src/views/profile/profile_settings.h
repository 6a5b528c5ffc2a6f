#pragma once

#include "custom/layout/layout.h"
#include "models/app_user.h"

class OwnProfileController;

// The signed-in user's own profile, opened from the page header with the header's user. It is
// pushed as a page object, not by route name. Each variant shows that user at once, reads the
// user again after its first frame and keeps the fresh values in the session.
class ProfileSettings : public Layout {
    Q_OBJECT
public:
    // The name the page carries on the navigation stack.
    static inline const QString kPageName = QStringLiteral("ProfileSettings");

    explicit ProfileSettings(const AppUser& user, QWidget* parent = nullptr);

    // The user shown now (the opening user before a variant is built).
    AppUser user() const;
    // The controller of the variant shown now; none before one is built.
    OwnProfileController* controller() const;

private:
    AppUser m_user;
};
