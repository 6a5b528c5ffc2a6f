#include "views/profile/layout/user_profile_settings_page_tablet.h"

#include "custom/layout/main_page_frame.h"
#include "views/profile/widget/profile_view.h"

#include <QVBoxLayout>

UserProfileSettingsPageTablet::UserProfileSettingsPageTablet(OwnProfileController* controller,
                                                             QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("userProfileSettingsPageTablet"));
    auto* view = new ProfileView(ProfileView::Kind::Tablet, controller);
    MainPageFrame::TopBar bar;
    bar.title = QStringLiteral("Settings");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    MainPageFrame* frame = MainPageFrame::tablet(view, bar);
    // Opened from the header, the page is no section of the drawer: it shows as "Settings", the
    // title it carries, not as the section open before it.
    frame->setDrawerSection(QStringLiteral("/settings"));
    layout->addWidget(frame);
}
