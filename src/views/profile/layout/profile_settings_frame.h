#pragma once

#include "custom/layout/main_page_frame.h"
#include "views/profile/widget/profile_view.h"

#include <QVBoxLayout>

// Fills `page` with the own-profile view of `kind` in the main page frame of the same width (a
// top bar titled "Settings" on the narrow ones). Opened from the header, the page is no section
// of the drawer: it shows as "Settings", the title it carries, not as the section open before it.
inline void fillProfileSettingsPage(QWidget* page, ProfileView::Kind kind,
                                    OwnProfileController* controller) {
    auto* view = new ProfileView(kind, controller);
    MainPageFrame::TopBar bar;
    bar.title = QStringLiteral("Settings");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    MainPageFrame* frame = kind == ProfileView::Kind::Desktop  ? MainPageFrame::desktop(view)
                           : kind == ProfileView::Kind::Tablet ? MainPageFrame::tablet(view, bar)
                                                               : MainPageFrame::mobile(view, bar);
    frame->setDrawerSection(QStringLiteral("/settings"));
    layout->addWidget(frame);
}
