/*
 * Builds the profile page of one user from the controller's list, keeping only the user's id and
 * looking the entry up again for each rebuild and each action. The constructor lays down the
 * breadcrumb, an empty card slot and the frame, and rebuild then fills the slot. A change of the
 * users list runs rebuild again, while a change in what is on its way runs just offerActions on
 * the existing buttons. Button clicks end in UserActions or the controller, and leaving the page
 * goes through goToUsers, which acts once at most and only while the page is on top.
 */
#include "views/users_roles/widget/user_profile_view.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "models/user_status.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/navigator.h"
#include "views/users_roles/widget/text_chip.h"
#include "views/users_roles/widget/user_actions.h"
#include "views/users_roles/widget/user_avatar.h"
#include "views/users_roles/widget/user_pills.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
constexpr char32_t kChevronRight = 0xE5CC;
constexpr char32_t kProfileActivateGlyph = 0xE92D;

// Mobile breaks out of the switch to the last return, so a value is returned on every path and the
// compiler can still warn about a kind without a case.
QString profileObjectName(UsersRolesKit::Kind kind) {
    switch (kind) {
        case UsersRolesKit::Kind::Desktop:
            return u"userProfileDesktop"_s;
        case UsersRolesKit::Kind::Tablet:
            return u"userProfileTablet"_s;
        case UsersRolesKit::Kind::Mobile:
            break;
    }
    return u"userProfileMobile"_s;
}

// Trims just for the test: "  " gives "-", but " x " comes back with its spaces, so callers that
// want clean text pass it in trimmed.
QString orDash(const QString& text) {
    return text.trimmed().isEmpty() ? u"-"_s : text;
}

// A white outlined button with a small icon before its label, grey or (danger) red.
QPushButton* ghostButton(char32_t glyph, const QString& label, bool danger, const QString& name) {
    // One colour serves the icon and, through color.name() in the style sheet, the label, so the
    // two cannot drift apart. The button starts without a parent and gets one when its layout
    // becomes part of the card.
    const QColor color = danger ? UsersRolesKit::kDanger : AppColor::grey;
    auto* button = new QPushButton(label);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(KitFont::inter(14, QFont::DemiBold));
    button->setIcon(KitIcons::material(glyph, color, 18));
    button->setIconSize(QSize(18, 18));
    button->setFixedHeight(40);
    button->setStyleSheet(
        u"QPushButton { background: white; color: %1; border: 1px solid #D0D5DD; border-radius: "
        u"8px;"
        " padding: 0 14px; } QPushButton:hover { background: #F9FAFB; }"_s.arg(color.name()));
    return button;
}

// The deletion starts without waiting for the server, and the page leaves at once.
QCoro::Task<void> confirmThenRemove(QPointer<UserProfileView> page,
                                    QPointer<UsersRolesController> controller, QString userId) {
    // The page and the controller may both be destroyed while the question is open. They are
    // therefore held as guarded pointers and tested again after the wait, and the id is held by
    // value in the coroutine.
    const bool confirmed = co_await UserActions::confirmDelete();
    if (!confirmed || !controller) co_return;
    controller->deleteUser(userId);
    // If the deletion also makes rebuild miss the user, goToUsers can be asked for twice;
    // m_leaving lets just the first successful call replace the page.
    if (page) page->goToUsers();
}

// Stacks a grey caption over its value. The box has no parent here; the grid in buildDetails hands
// it to the details box once that grid joins the box's layout.
QWidget* detail(const QString& label, const QString& value) {
    auto* box = new QWidget;
    box->setObjectName(u"userDetail"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(UsersRolesKit::text(label, KitFont::inter(13), AppColor::grey, box));
    auto* text = new ElidedLabel(value, box);
    text->setObjectName(u"userDetailValue"_s);
    text->setFont(KitFont::inter(15, QFont::Medium));
    text->setColor(UsersRolesKit::kInk);
    // Ignored keeps the length of the value out of the width calculation, so a long e-mail is cut
    // short instead of widening its grid column.
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    column->addWidget(text);
    return box;
}
}  // namespace

// From the given user only the id is kept; what shows comes from findUser, even the first time.
// The card slot has to exist before the rebuild at the end, which clears and fills it.
UserProfileView::UserProfileView(Kind kind, const AppUser& user, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_userId(user.id) {
    setObjectName(profileObjectName(kind));
    m_controller = UsersRolesController::findOrRegister(Registry::Lifetime::Permanent);

    // The content needs no parent, because the scroll area made by pageBody takes ownership of it.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);

    // "Users" > "User Profile"
    auto* crumbs = new QHBoxLayout;
    crumbs->setSpacing(6);
    auto* usersLink = new QPushButton(u"Users"_s);
    usersLink->setObjectName(u"profileUsersLink"_s);
    usersLink->setCursor(Qt::PointingHandCursor);
    usersLink->setFont(KitFont::inter(14, QFont::Medium));
    usersLink->setStyleSheet(
        u"QPushButton { color: #667085; background: transparent; border: none; padding: 0; }"
        "QPushButton:hover { color: #344054; }"_s);
    connect(usersLink, &QPushButton::clicked, this, &UserProfileView::goToUsers);
    auto* chevron = new QLabel;
    chevron->setPixmap(KitIcons::material(kChevronRight, UsersRolesKit::kMuted, 18).pixmap(18, 18));
    auto* here = UsersRolesKit::text(u"User Profile"_s, KitFont::inter(14, QFont::Bold), Qt::black);
    crumbs->addWidget(usersLink);
    crumbs->addWidget(chevron);
    crumbs->addWidget(here);
    crumbs->addStretch(1);
    column->addLayout(crumbs);

    // The card gets a layout of its own so that rebuild can empty it without touching the
    // breadcrumb or the scroll area. The stretch after it keeps a short card at the top.
    m_cardSlot = new QVBoxLayout;
    m_cardSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_cardSlot);
    column->addStretch(1);

    QWidget* body = UsersRolesKit::pageBody(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = UsersRolesKit::frame(kind, body, u"User Profile"_s);
    outer->addWidget(m_frame);

    // A new users list can change any text on the card, so the card is built afresh. A started or
    // finished change affects only whether the buttons are enabled, so they are updated in place.
    connect(m_controller, &UsersRolesController::usersChanged, this, &UserProfileView::rebuild);
    connect(m_controller, &UsersRolesController::changingChanged, this,
            &UserProfileView::offerActions);
    rebuild();
}

// Returns a copy, so the caller can go on using it when the list changes meanwhile. The result is
// empty when the controller is gone or the id is not listed.
std::optional<AppUser> UserProfileView::findUser() const {
    if (!m_controller) return std::nullopt;
    return m_controller->userById(m_userId);
}

bool UserProfileView::isSuspended(const AppUser& user) {
    return UserActions::isSuspended(user);
}

// Replaces the whole card instead of updating its parts. The stored texts are emptied first, so
// after a rebuild without a user the getters return empty values and not those of the last card.
void UserProfileView::rebuild() {
    UsersRolesKit::clearLayout(m_cardSlot);
    // clearLayout deletes the old buttons later, from the event loop. The pointers are dropped now
    // so that offerActions and the getters don't reach buttons that are about to go.
    m_statusButton = m_removeButton = nullptr;
    m_details.clear();
    m_roleLine.clear();
    m_statusLabel.clear();
    const std::optional<AppUser> user = findUser();
    if (!user) {
        // Not (or no longer) listed: the users list, once this frame is drawn.
        QPointer<UserProfileView> self(this);
        // The first rebuild runs inside the constructor, before the page can be the one on top,
        // and goToUsers would then do nothing. By the time this runs the page may be gone or the
        // user listed again, so both are checked anew.
        afterFirstFrame(this, [self] {
            if (!self || self->findUser()) return;
            // A desktop page with no current route stays where it is, with its card slot empty.
            if (self->m_kind == Kind::Desktop && Navigator::instance().currentRoute().isEmpty())
                return;
            self->goToUsers();
        });
        return;
    }
    QWidget* card = buildCard(*user);
    // Must follow buildCard, which creates the buttons enabled. Without it, a rebuild in the
    // middle of a change would offer both actions again.
    offerActions();
    if (m_kind == Kind::Desktop) {
        m_cardSlot->addWidget(card);
    } else {
        // The narrower kinds put the card in a sideways strip with a minimum width, 980 on a
        // tablet and 540 on a phone, because the page body itself has no horizontal scroll bar.
        m_cardSlot->addWidget(UsersRolesKit::sideways(
            card, m_kind == Kind::Tablet ? kTabletCardMinWidth : kMobileCardMinWidth));
    }
}

// Besides returning the card, this sets m_statusButton, m_removeButton, m_statusLabel and
// m_roleLine, and m_details through buildDetails. The caller places the card and then sets the
// state of the buttons.
QWidget* UserProfileView::buildCard(const AppUser& user) {
    QFrame* card = UsersRolesKit::card(u"userProfileCard"_s);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    const bool mobile = m_kind == Kind::Mobile;

    // Avatar, name and status, role, and the actions.
    const bool suspended = isSuspended(user);
    // The label names what a click will do, not the present state: a suspended user gets "Activate
    // User", any other user "Suspend User".
    m_statusButton = ghostButton(suspended ? kProfileActivateGlyph : KitIcons::Glyph::block,
                                 suspended ? u"Activate User"_s : u"Suspend User"_s, false,
                                 u"profileStatusButton"_s);
    connect(m_statusButton, &QPushButton::clicked, this, &UserProfileView::suspendOrActivate);
    m_removeButton = ghostButton(KitIcons::Glyph::deleteOutline, u"Remove User"_s, true,
                                 u"profileRemoveButton"_s);
    connect(m_removeButton, &QPushButton::clicked, this, &UserProfileView::removeUser);

    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    header->addWidget(new UserAvatar(user, 72, card));
    auto* who = new QVBoxLayout;
    who->setSpacing(6);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(10);
    auto* name = new ElidedLabel(user.fullName, card);
    name->setObjectName(u"profileName"_s);
    name->setFont(KitFont::inter(20, QFont::DemiBold));
    name->setColor(UsersRolesKit::kInk);
    // Preferred lets the name shrink below its full width when the line is tight, while the
    // stretch at the end of the line keeps the pill right beside a short name.
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A status that maps to Other is labelled as Inactive. The colours are chosen separately from
    // the status text, and statusLook gives grey for anything but "active" and "suspended", so
    // label and colour still agree.
    const UserStatus key = UserStatuses::of(user.status.trimmed());
    m_statusLabel = UserStatuses::name(key == UserStatus::Other ? UserStatus::Inactive : key);
    const UserPills::Look look = UserPills::statusLook(user.status);
    auto* pill = new TextChip(m_statusLabel, look.background, look.text, 16, card);
    pill->setObjectName(u"profileStatusPill"_s);
    // The status is a pill: always whole; a long name gives way beside it.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    nameLine->addWidget(name, 0);
    nameLine->addWidget(pill, 0, Qt::AlignVCenter);
    nameLine->addStretch(1);
    who->addLayout(nameLine);
    m_roleLine = orDash(user.role.trimmed());
    auto* role = UsersRolesKit::text(m_roleLine, KitFont::inter(14), AppColor::grey, card);
    role->setObjectName(u"profileRole"_s);
    who->addWidget(role);
    // The stretch of 1 gives the spare width to the name block, which pushes the two buttons to
    // the right edge on desktop and tablet. On mobile they go below the header, one under the
    // other.
    header->addLayout(who, 1);
    if (!mobile) {
        header->addWidget(m_statusButton, 0, Qt::AlignVCenter);
        header->addWidget(m_removeButton, 0, Qt::AlignVCenter);
    }
    column->addLayout(header);
    if (mobile) {
        column->addWidget(m_statusButton);
        column->addWidget(m_removeButton);
    }

    // The one tab, always selected, over a hairline.
    auto* tabs = new QVBoxLayout;
    tabs->setSpacing(0);
    auto* tab = UsersRolesKit::text(u"Overview"_s, KitFont::inter(14, QFont::DemiBold),
                                    AppColor::primaryColor, card);
    tab->setObjectName(u"profileOverviewTab"_s);
    if (mobile) {
        tab->setAlignment(Qt::AlignCenter);
        tab->setFixedHeight(40);
        tab->setStyleSheet(u"background: #F0F4FF; border-radius: 8px;"_s);
        tabs->addWidget(tab);
        tabs->addSpacing(12);
    } else {
        // The selected tab: its label over a 2-pixel line in the same colour.
        auto* selected = new QWidget(card);
        selected->setObjectName(u"profileOverviewTabBox"_s);
        auto* stack = new QVBoxLayout(selected);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(0);
        // The margins belong to the label, so the underline below it spans them too and reaches 4
        // pixels past the text on each side.
        tab->setContentsMargins(4, 8, 4, 8);
        stack->addWidget(tab);
        auto* underline = new QWidget(selected);
        underline->setObjectName(u"profileOverviewUnderline"_s);
        underline->setFixedHeight(2);
        // A plain child widget paints no background by itself. With auto-fill on, it is filled
        // with the palette's Window colour, which makes the line visible.
        QPalette line = underline->palette();
        line.setColor(QPalette::Window, AppColor::primaryColor);
        underline->setPalette(line);
        underline->setAutoFillBackground(true);
        stack->addWidget(underline);
        tabs->addWidget(selected, 0, Qt::AlignLeft);
    }
    // The column has no spacing, so on desktop and tablet the underline rests directly on this
    // hairline; on mobile the 12 pixels added above keep the filled tab clear of it.
    tabs->addWidget(UsersRolesKit::hairline(card));
    column->addLayout(tabs);
    column->addWidget(buildDetails(user));
    return card;
}

// Fills m_details and shows the same strings, so detailValues returns what is on the page. A
// missing last activity becomes an empty string first and then a dash.
QWidget* UserProfileView::buildDetails(const AppUser& user) {
    m_details = {user.fullName,
                 user.email,
                 user.phoneNumber.trimmed().isEmpty() ? u"-"_s : user.phoneNumber,
                 orDash(user.role.trimmed()),
                 user.dateAddedLabel(),
                 orDash(user.lastActive.value_or(QString()).trimmed())};
    // Paired with m_details by index: both lists hold six entries, and a detail added to one needs
    // its partner at the same place in the other.
    const QStringList labels{u"Full name"_s, u"Email"_s,      u"Phone Number"_s,
                             u"Role"_s,      u"Date Added"_s, u"Last Active"_s};
    auto* box = new QWidget;
    box->setObjectName(u"userDetailsCard"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(16);
    column->addWidget(UsersRolesKit::text(u"User Details"_s, KitFont::inter(16, QFont::DemiBold),
                                          UsersRolesKit::kInk, box));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(20);
    const bool mobile = m_kind == Kind::Mobile;
    // Three to a row on desktop and tablet: index 4, "Date Added", lands in row 4 / 3 = 1, column
    // 4 % 3 = 1. On mobile the index is the row itself.
    for (int i = 0; i < labels.size(); ++i) {
        if (mobile)
            grid->addWidget(detail(labels[i], m_details[i]), i, 0);
        else
            grid->addWidget(detail(labels[i], m_details[i]), i / 3, i % 3);
    }
    for (int c = 0; c < (mobile ? 1 : 3); ++c) grid->setColumnStretch(c, 1);
    column->addLayout(grid);
    return box;
}

void UserProfileView::offerActions() {
    // While a change of this user is on its way, neither action is offered again.
    const bool changing = m_controller && m_controller->isChanging(m_userId);
    // Both pointers are null after a rebuild that found no user, and a change signal may still
    // arrive then.
    for (QPushButton* button : {m_statusButton, m_removeButton})
        if (button) button->setEnabled(!changing);
}

// The direction is decided from the user's status at the time of the click, looked up again, and
// not from the label on the button.
void UserProfileView::suspendOrActivate() {
    const std::optional<AppUser> user = findUser();
    if (!user) return;
    UserActions::run(isSuspended(*user) ? u"activate"_s : u"suspend"_s, *user, m_controller);
}

void UserProfileView::removeUser() {
    const std::optional<AppUser> user = findUser();
    if (!user) return;
    confirmThenRemove(this, m_controller, user->id);
}

void UserProfileView::goToUsers() {
    if (m_leaving) return;
    // Only while this page is the one on top (a late answer may come after it was left).
    QWidget* top = Navigator::instance().currentPage();
    // The page on top may be this widget or one that contains it; anything else, or no page at
    // all, means there is nothing here to replace. m_leaving stays false then, so a later call can
    // still succeed.
    if (!top || (top != this && !top->isAncestorOf(this))) return;
    m_leaving = true;
    UsersRolesKit::showUsers(m_kind);
}

// The strings of the last buildDetails call, in label order; empty while no user is shown.
QStringList UserProfileView::detailValues() const {
    return m_details;
}
QString UserProfileView::roleLine() const {
    return m_roleLine;
}
QString UserProfileView::statusLabel() const {
    return m_statusLabel;
}
