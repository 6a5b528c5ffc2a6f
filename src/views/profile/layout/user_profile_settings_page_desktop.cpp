/*
 * Shows the desktop variant of the profile view by passing itself and the controller to
 * fillProfileSettingsPage, which builds the whole content.
 */
#include "views/profile/layout/user_profile_settings_page_desktop.h"

#include "views/profile/layout/profile_settings_frame.h"

UserProfileSettingsPageDesktop::UserProfileSettingsPageDesktop(OwnProfileController* controller,
                                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("userProfileSettingsPageDesktop"));
    fillProfileSettingsPage(this, ProfileView::Kind::Desktop, controller);
}
