#include "views/profile/layout/user_profile_settings_page_mobile.h"

#include "custom/layout/main_page_frame.h"
#include "views/profile/widget/profile_view.h"

#include <QVBoxLayout>

UserProfileSettingsPageMobile::UserProfileSettingsPageMobile(OwnProfileController* controller,
                                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("userProfileSettingsPageMobile"));
    auto* view = new ProfileView(ProfileView::Kind::Mobile, controller);
    MainPageFrame::TopBar bar;
    bar.title = QStringLiteral("Settings");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainPageFrame* frame = MainPageFrame::mobile(view, bar);
    // Opened from the header, the page is no section of the drawer: it shows as "Settings", the
    // title it carries, not as the section open before it.
    frame->setDrawerSection(QStringLiteral("/settings"));
    layout->addWidget(frame);
}
