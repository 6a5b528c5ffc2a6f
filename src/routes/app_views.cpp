/*
 * Connects the upper layers of the program to the page frame and the view catalog, which know them
 * only through functions and names. The hooks turn the stored session into what the drawer and
 * header show, and pass their sign-out and profile taps on. The catalog entries build category
 * pages and the payment dialog from a `std::any` argument, whose type has to match what the entry
 * casts to. What is installed here are closures, so the session is read when a hook runs, not at
 * installation.
 */
#include "routes/app_views.h"

#include "bindings/widget_ports.h"
#include "controllers/nav_controller.h"
#include "custom/widgets/page_frame_hooks.h"
#include "models/app_user.h"
#include "models/product_category.h"
#include "platform/api_config.h"
#include "platform/key_value_store.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/view_catalog.h"
#include "services/auth_service.h"
#include "utils/json_read.h"
#include "views/pos/widget/payment_success_dialog.h"
#include "views/profile/profile_settings.h"
#include "views/settings/layout/product_category/add_category_desktop.h"
#include "views/settings/layout/product_category/edit_category.h"
#include "views/settings/layout/product_category/view_category.h"

#include <QPointer>

namespace {
// The stored user; a user without a name of their own is named by their first and last names.
std::optional<AppUser> storedUser(const AuthService& session) {
    std::optional<QJsonObject> user = session.getCurrentUser();
    // An empty object counts as no user, so the header is not given a user with nothing in it.
    if (!user || user->isEmpty()) return std::nullopt;
    const auto blank = [&user](const char* key) {
        return JsonRead::text(user->value(QLatin1String(key))).trimmed().isEmpty();
    };
    // With any one of the three names filled, the object goes on unchanged. Otherwise the joined
    // name is put in `full_name` of this local copy; the stored user is not altered.
    if (blank("full_name") && blank("fullName") && blank("name")) {
        const QString joined = AppUser::firstLastName(*user);
        if (!joined.isEmpty()) user->insert(QStringLiteral("full_name"), joined);
    }
    return AppUser::fromJson(*user);
}

HeaderUser headerUser(const AppUser& user) {
    // An image of spaces only counts as no picture, and the header then gets an empty string
    // instead of an address built from the uploads base.
    const bool ownPicture = user.image && !user.image->trimmed().isEmpty();
    return {user.fullName, user.email,
            ownPicture ? user.safeImage(ApiConfig::uploadsBase()) : QString()};
}

// The drawer and header read and end the session of the registered store (registering one when
// none is), keep their remembered section in NavController and open the own profile directly.
void installPageFrameHooks() {
    // Looks the service up at each use instead of holding a pointer, so a service registered after
    // installation is the one the hooks read.
    const auto session = [] { return AuthService::findOrRegister(); };
    PageFrameHooks::set({
        .role = [session] { return session()->userRole(); },
        .currentUser = [session]() -> std::optional<HeaderUser> {
            const std::optional<AppUser> user = storedUser(*session());
            if (!user) return std::nullopt;
            return headerUser(*user);
        },
        .displayName = [session] { return session()->userDisplayName(); },
        .email = [session] { return session()->userEmail(); },
        .isAuthenticated = [session] { return session()->isAuthenticated(); },
        .signOut = [] { NavController::signOut(); },
        .watchSession =
            [session](QObject* receiver, std::function<void()> changed) {
                // `receiver` is the connection's context: Qt drops the connection when it is
                // destroyed, so `changed` cannot run for a header that is gone.
                QObject::connect(&session()->store(), &KeyValueStore::keyChanged, receiver,
                                 [changed = std::move(changed)](const QString& key) {
                                     // The token is not watched. A sign-in stores the user before
                                     // the flag, so `changed` may run twice, the first time before
                                     // `isAuthenticated()` is true.
                                     if (key == AuthService::kUserKey || key == AuthService::kLoggedInKey)
                                         changed();
                                 });
            },
        .sections = []() -> DrawerSections* { return NavController::findOrRegister(); },
        .openOwnProfile =
            [session] {
                const std::optional<AppUser> user = storedUser(*session());
                Navigator& navigator = Navigator::instance();
                // The profile is already the page shown: a second tap opens no second copy.
                if (!user || navigator.currentRoute() == ProfileSettings::kPageName) return;
                // Pushed under the same name that the check above compares with.
                navigator.push(new ProfileSettings(*user), ProfileSettings::kPageName);
            },
    });
}
}  // namespace

void AppViews::install() {
    WidgetPorts::install();
    installPageFrameHooks();
    ViewCatalog::add(ViewNames::addCategory,
                     [](const std::any&) -> QWidget* { return new AddCategoryDesktop(); });
    // The cast borrows the category from `argument` without copying it. An empty argument or one
    // of another type throws `std::bad_any_cast`.
    ViewCatalog::add(ViewNames::editCategory, [](const std::any& argument) -> QWidget* {
        return new EditCategory(std::any_cast<const ProductCategory&>(argument));
    });
    ViewCatalog::add(ViewNames::viewCategory, [](const std::any& argument) -> QWidget* {
        return new ViewCategory(std::any_cast<const ProductCategory&>(argument));
    });

    ViewCatalog::add(ViewNames::paymentSuccess, [](const std::any& argument) -> QWidget* {
        const auto& actions = std::any_cast<const ViewCatalog::Actions&>(argument);
        auto* dialog = new PaymentSuccessDialog();
        // Becomes null when the dialog is destroyed, so the button closures below never use a dead
        // dialog.
        const QPointer<PaymentSuccessDialog> shown(dialog);
        // Wraps an action so that the dialog closes first and the action runs after it, even when
        // the dialog has already gone.
        const auto closeThen = [shown](std::function<void()> action) {
            return [shown, action = std::move(action)] {
                if (shown) DialogHost::closeFor(shown);
                action();
            };
        };
        // Looked up now, because `actions` refers into the argument; the closure keeps its own
        // copy of the function.
        dialog->setOnPrint(closeThen(ViewCatalog::action(actions, QStringLiteral("print"))));
        dialog->setOnShare(closeThen(ViewCatalog::action(actions, QStringLiteral("share"))));
        return dialog;
    });
}
