#include "views/profile/profile_settings.h"

#include "controllers/profile/own_profile_controller.h"
#include "platform/widgets/after_first_frame.h"
#include "views/profile/layout/user_profile_settings_page_desktop.h"
#include "views/profile/layout/user_profile_settings_page_mobile.h"
#include "views/profile/layout/user_profile_settings_page_tablet.h"

#include <QPointer>

namespace {
// Each variant starts afresh from the user the page was opened with: a controller of its own,
// owned by the variant, that reads the user again after the variant's first frame. A width
// switch therefore shows the opening user again and reloads.
template <class Page>
Layout::Factory profileVariant(const AppUser& user) {
    return [user] {
        auto* controller = new OwnProfileController(user);
        auto* page = new Page(controller);
        controller->setParent(page);
        afterFirstFrame(page, [controller = QPointer<OwnProfileController>(controller)] {
            if (controller) controller->loadFreshProfile();
        });
        return page;
    };
}
}  // namespace

ProfileSettings::ProfileSettings(const AppUser& user, QWidget* parent)
    : Layout(profileVariant<UserProfileSettingsPageMobile>(user),
             profileVariant<UserProfileSettingsPageTablet>(user),
             profileVariant<UserProfileSettingsPageDesktop>(user), parent),
      m_user(user) {
    setObjectName(QStringLiteral("profileSettings"));
}

OwnProfileController* ProfileSettings::controller() const {
    QWidget* shown = currentWidget();
    return shown ? shown->findChild<OwnProfileController*>(QString(), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

AppUser ProfileSettings::user() const {
    const OwnProfileController* shown = controller();
    return shown ? shown->user() : m_user;
}
