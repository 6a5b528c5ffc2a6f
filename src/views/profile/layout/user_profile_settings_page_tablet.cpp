/*
 * Shows the tablet variant of the profile view by passing itself and the controller to
 * fillProfileSettingsPage, which builds the whole content.
 */
#include "views/profile/layout/user_profile_settings_page_tablet.h"

#include "views/profile/layout/profile_settings_frame.h"

UserProfileSettingsPageTablet::UserProfileSettingsPageTablet(OwnProfileController* controller,
                                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("userProfileSettingsPageTablet"));
    fillProfileSettingsPage(this, ProfileView::Kind::Tablet, controller);
}
