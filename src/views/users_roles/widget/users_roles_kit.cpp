/*
 * Holds the shared pieces of the users and roles pages: moving between pages, and building
 * buttons, cards, frames and scrolling bodies. The navigation functions choose the page class for
 * the given kind and hand it to the Navigator under a route name, either as a finished page to
 * push or as a function that builds the replacement. Most of the others return a new widget that
 * the caller places in a layout, while clearLayout empties such a layout again.
 */
#include "views/users_roles/widget/users_roles_kit.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/navigator.h"
#include "views/users_roles/layout/add_user/add_user_desktop.h"
#include "views/users_roles/layout/add_user/add_user_mobile.h"
#include "views/users_roles/layout/add_user/add_user_tablet.h"
#include "views/users_roles/layout/roles/roles.h"
#include "views/users_roles/layout/roles/roles_mobile_page.h"
#include "views/users_roles/layout/roles/roles_tablet_page.h"
#include "views/users_roles/layout/user_profile/user_profile.h"
#include "views/users_roles/layout/users_roles_desktop.h"
#include "views/users_roles/layout/users_roles_mobile.h"
#include "views/users_roles/layout/users_roles_tablet.h"

#include "custom/widgets/sideways_strip.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace UsersRolesKit {

namespace {
constexpr char32_t kPagerArrowBack = 0xE5C4;
constexpr char32_t kPagerArrowForward = 0xE5C8;

}  // namespace

// Builds the page first and pushes it, unlike showRoles and showUsers, which replace and pass a
// function instead.
void openAddUser(Kind kind) {
    QWidget* page = nullptr;
    switch (kind) {
        case Kind::Desktop:
            page = new AddUserDesktop;
            break;
        case Kind::Tablet:
            page = new AddUserTablet;
            break;
        case Kind::Mobile:
            page = new AddUserMobile;
            break;
    }
    Navigator::instance().push(page, u"/AddUser"_s);
}

void showRoles(Kind kind) {
    Navigator::instance().replace(
        [kind]() -> QWidget* {
            switch (kind) {
                case Kind::Desktop:
                    return new Roles;
                case Kind::Tablet:
                    return new RolesTabletPage;
                case Kind::Mobile:
                    break;
            }
            return new RolesMobilePage;
        },
        u"/Roles"_s);
}

// Also the way out of a user's profile, which calls it with its own kind. Mobile is the fallback
// after the switch, so the function returns a page for any value.
void showUsers(Kind kind) {
    Navigator::instance().replace(
        [kind]() -> QWidget* {
            switch (kind) {
                case Kind::Desktop:
                    return new UsersRolesDesktop;
                case Kind::Tablet:
                    return new UsersRolesTablet;
                case Kind::Mobile:
                    break;
            }
            return new UsersRolesMobile;
        },
        u"/UsersRoles"_s);
}

// Takes no kind: UserProfile receives just the user, and no variant is chosen here.
void openUserProfile(const AppUser& user) {
    Navigator::instance().push(new UserProfile(user), u"/UserProfile"_s);
}

QPushButton* addUserButton(QWidget* parent) {
    return CommonPieces::addButton(u"Add User"_s, u"addUserButton"_s, 16, parent);
}

QPushButton* pagerButton(const QString& label, bool arrowAfter, QWidget* parent) {
    auto* button = new QPushButton(label, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFont::inter(14, QFont::Medium));
    button->setIcon(
        KitIcons::material(arrowAfter ? kPagerArrowForward : kPagerArrowBack, kMenuText, 18));
    button->setIconSize(QSize(18, 18));
    // A button draws its icon before the label; turning the layout direction round puts the arrow
    // after it, as a "next" button needs.
    if (arrowAfter) button->setLayoutDirection(Qt::RightToLeft);
    button->setFixedHeight(36);
    button->setStyleSheet(
        u"QPushButton { background: white; color: #344054; border: 1px solid #D0D5DD; "
        u"border-radius: 8px; "
        "padding: 0 14px; } QPushButton:hover { background: #F9FAFB; }"
        "QPushButton:disabled { color: #98A2B3; border-color: #EAECF0; }"_s);
    return button;
}

QFrame* hairline(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #EAECF0; border: none;"_s);
    return line;
}

// The style is bound to the object name, so the border and rounded corners stay on the card and
// don't spread to the labels and frames inside it. Renaming the card afterwards would make it lose
// its look.
QFrame* card(const QString& objectName, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(objectName);
    box->setStyleSheet(
        u"#%1 { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s.arg(
            objectName));
    return box;
}

QLabel* text(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    return CategoryPageKit::text(text, font, color, parent);
}

// The desktop frame has no use for the title and the actions, so they are dropped for that kind;
// tablet and mobile show them in their top bar.
MainPageFrame* frame(Kind kind, QWidget* body, const QString& title,
                     const QList<QWidget*>& actions) {
    if (kind == Kind::Desktop) return MainPageFrame::desktop(body);
    MainPageFrame::TopBar bar;
    bar.title = title;
    bar.actions = actions;
    return kind == Kind::Tablet ? MainPageFrame::tablet(body, bar)
                                : MainPageFrame::mobile(body, bar);
}

// takeAt hands over the item but not its widget, so each is disposed of separately. Widgets are
// hidden at once and deleted later, since the call may come from a signal of one of them and the
// old content must not show beside the new.
void clearLayout(QLayout* layout) {
    QLayoutItem* item;
    while ((item = layout->takeAt(0)) != nullptr) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// The content follows the width of the area and scrolls only up and down. Anything that needs a
// minimum width goes into sideways instead, as there is no horizontal bar here.
QScrollArea* pageBody(QWidget* content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(u"usersRolesBody"_s);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page colour is set on the area's palette, which its children inherit, and the viewport
    // is left unfilled so that the colour shows through.
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, AppColor::bgcolor);
    area->setPalette(pal);
    area->setAutoFillBackground(true);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // From here on the area owns the content and deletes it with itself.
    area->setWidget(content);
    return area;
}

// The strip takes its height from the content, so it can sit inside a pageBody that does the
// vertical scrolling.
QScrollArea* sideways(QWidget* content, int minWidth, QWidget* parent) {
    return new SidewaysStrip(content, minWidth, SidewaysStrip::Height::Content, parent);
}

}  // namespace UsersRolesKit
