#pragma once

#include "controllers/users_roles_controller.h"
#include "models/app_user.h"

#include <QPoint>
#include <QPointer>

#include <QCoroTask>

class KitMenu;
class QWidget;

// The actions on one user, shared by the users table and the user's profile: the row menu, the
// three confirmations, and running a confirmed choice through the controller.
namespace UserActions {

// Each asks its question through the controller, over the page, and answers true only through
// its confirm button.
QCoro::Task<bool> confirmSuspend();
QCoro::Task<bool> confirmActivate();
QCoro::Task<bool> confirmDelete();

bool isSuspended(const AppUser& user);

// The row menu of `user` with its top-left corner at `globalPoint` (kept inside the window):
// "View user", then "Suspend user" (or "Activate user" for a suspended user), then "Delete
// user". A choice runs its action (see run); closing it without one does nothing.
KitMenu* openMenu(QWidget* opener, const AppUser& user, const QPoint& globalPoint,
                  QPointer<UsersRolesController> controller);

// Carries out a menu value for `user`: "view" opens the profile; "suspend", "activate" and
// "delete" ask first and, when confirmed, start the controller's action without waiting.
QCoro::Task<void> run(QString value, AppUser user, QPointer<UsersRolesController> controller);

}  // namespace UserActions
