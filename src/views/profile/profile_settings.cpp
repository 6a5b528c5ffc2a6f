#include "views/profile/profile_settings.h"

#include "controllers/profile/own_profile_controller.h"
#include "platform/widgets/after_first_frame.h"
#include "views/profile/layout/user_profile_settings_page_desktop.h"
#include "views/profile/layout/user_profile_settings_page_mobile.h"
#include "views/profile/layout/user_profile_settings_page_tablet.h"

namespace {
// The variants share one controller, made before them and owned by the page.
OwnProfileController* makeController(const AppUser& user) {
    return new OwnProfileController(user);
}
}  // namespace

ProfileSettings::ProfileSettings(const AppUser& user, QWidget* parent)
    : ProfileSettings(makeController(user), parent) {}

ProfileSettings::ProfileSettings(OwnProfileController* controller, QWidget* parent)
    : Layout([controller] { return new UserProfileSettingsPageMobile(controller); },
             [controller] { return new UserProfileSettingsPageTablet(controller); },
             [controller] { return new UserProfileSettingsPageDesktop(controller); }, parent),
      m_controller(controller) {
    setObjectName(QStringLiteral("profileSettings"));
    controller->setParent(this);
    afterFirstFrame(this, [controller] { controller->loadFreshProfile(); });
}

AppUser ProfileSettings::user() const {
    return m_controller->user();
}
