/*
 * Gathers in one call the controllers that the desktop and tablet settings pages need before they
 * build their tabs.
 */
#include "views/settings/layout/settings_registration.h"

#include "controllers/product_category/product_category_controller.h"
#include "controllers/settings/change_password_controller.h"
#include "controllers/settings/inventory_threshold_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/settings/timezone_currency_controller.h"

namespace SettingsRegistration {

SettingsController* registerControllers() {
    SettingsController* settings = SettingsController::findOrRegister();
    // These results are dropped on purpose: a tab can look up its own controller, as
    // TimezoneCurrencyTab does with findOrRegister().
    ProductCategoryController::findOrRegister();
    TimezoneCurrencyController::findOrRegister();
    ChangePasswordController::findOrRegister();
    InventoryThresholdController::findOrRegister();
    return settings;
}

}  // namespace SettingsRegistration
