/*
 * Offers the actions on one user as a popup menu and carries out the one chosen. Each entry holds
 * a plain string value, and run() branches on that same string, so the two must be changed
 * together. Viewing happens at once; the other actions wait for a confirmation and only then reach
 * the controller.
 */
#include "views/users_roles/widget/user_actions.h"

#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"
#include "models/user_status.h"
#include "views/users_roles/widget/users_roles_kit.h"

#include <QCoreApplication>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace UserActions {

QCoro::Task<bool> confirmSuspend() {
    return UsersRolesController::confirmSuspend();
}
QCoro::Task<bool> confirmActivate() {
    return UsersRolesController::confirmActivate();
}
QCoro::Task<bool> confirmDelete() {
    return UsersRolesController::confirmDelete();
}

bool isSuspended(const AppUser& user) {
    return UserStatuses::of(user.status.trimmed()) == UserStatus::Suspended;
}

KitMenu* openMenu(QWidget* opener, const AppUser& user, const QPoint& globalPoint,
                  QPointer<UsersRolesController> controller) {
    auto* menu = new KitMenu(opener);
    menu->setObjectName(u"userActionMenu"_s);
    menu->setStyleSheet(menu->styleSheet() + u"QMenu { min-width: 200px; }"_s);
    auto add = [&](char32_t glyph, const QString& label, const QColor& color, const QString& value,
                   const QString& name) {
        menu->addEntry(
            KitIcons::material(glyph, color), label, color,
            [value, user, controller] { run(value, user, controller); }, name);
    };
    using UsersRolesKit::kDanger;
    using UsersRolesKit::kMenuText;
    add(KitIcons::Glyph::visibility, u"View user"_s, kMenuText, u"view"_s, u"userMenuView"_s);
    if (UserStatuses::of(user.status) != UserStatus::Suspended)
        add(KitIcons::Glyph::block, u"Suspend user"_s, kMenuText, u"suspend"_s,
            u"userMenuSuspend"_s);
    else
        add(KitIcons::Glyph::checkCircle, u"Activate user"_s, kMenuText, u"activate"_s,
            u"userMenuActivate"_s);
    add(KitIcons::Glyph::deleteOutline, u"Delete user"_s, kDanger, u"delete"_s,
        u"userMenuDelete"_s);

    menu->popupCardInside(globalPoint);
    return menu;
}

// Parameters are taken by value so that they live in the coroutine's frame; references could
// dangle while a confirmation is open.
QCoro::Task<void> run(QString value, AppUser user, QPointer<UsersRolesController> controller) {
    if (value == "view"_L1) {
        UsersRolesKit::openUserProfile(user);
        co_return;
    }
    // Stays false for a value that matches no branch, so an unknown value ends at the check below
    // and the last else is reached for "delete" alone.
    bool confirmed = false;
    if (value == "suspend"_L1)
        confirmed = co_await confirmSuspend();
    else if (value == "activate"_L1)
        confirmed = co_await confirmActivate();
    else if (value == "delete"_L1)
        confirmed = co_await confirmDelete();
    // The controller can be destroyed while the question is open; the QPointer is then null and
    // the confirmed choice is dropped.
    if (!confirmed || !controller) co_return;
    if (value == "suspend"_L1)
        controller->suspendUser(user.id);
    else if (value == "activate"_L1)
        controller->activateUser(user.id);
    else
        controller->deleteUser(user.id);
}

}  // namespace UserActions
