/*
 * Gives the base Layout one page-making function for each width, all showing the same user.
 */
#include "views/users_roles/layout/user_profile/user_profile.h"

#include "views/users_roles/layout/user_profile/user_profile_desktop.h"
#include "views/users_roles/layout/user_profile/user_profile_mobile.h"
#include "views/users_roles/layout/user_profile/user_profile_tablet.h"

// Each function captures its own copy of the user, so it can run after the caller's object is
// gone. They copy the parameter because m_user is initialised only after the base.
UserProfile::UserProfile(const AppUser& user, QWidget* parent)
    : Layout([user] { return new UserProfileMobile(user); },
             [user] { return new UserProfileTablet(user); },
             [user] { return new UserProfileDesktop(user); }, parent),
      m_user(user) {
    setObjectName(QStringLiteral("userProfilePage"));
}
