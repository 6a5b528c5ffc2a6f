/*
 * Shows the mobile variant of the profile view by passing itself and the controller to
 * fillProfileSettingsPage, which builds the whole content.
 */
#include "views/profile/layout/user_profile_settings_page_mobile.h"

#include "views/profile/layout/profile_settings_frame.h"

UserProfileSettingsPageMobile::UserProfileSettingsPageMobile(OwnProfileController* controller,
                                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("userProfileSettingsPageMobile"));
    fillProfileSettingsPage(this, ProfileView::Kind::Mobile, controller);
}
