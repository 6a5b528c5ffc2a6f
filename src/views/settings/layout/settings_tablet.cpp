/*
 * Builds the settings page of medium windows. It registers the controllers, gives SettingsBody a
 * function that makes the tablet view of a requested tab, and has MainPageFrame set the body under
 * a titled top bar with a shadow. Most tabs have a class of their own for this width, while the
 * business profile is one class told its kind.
 */
#include "views/settings/layout/settings_tablet.h"

#include "custom/layout/main_page_frame.h"
#include "views/settings/layout/business_profile/business_profile_tab.h"
#include "views/settings/layout/change_password/change_password_tab_tablet.h"
#include "views/settings/layout/inventory_threshold/inventory_threshold_tab_tablet.h"
#include "views/settings/layout/product_category/product_category_tab_tablet.h"
#include "views/settings/layout/settings_body.h"
#include "views/settings/layout/settings_registration.h"
#include "views/settings/layout/timezone_currency/timezone_currency_setup_tab_tablet.h"

#include <QVBoxLayout>

SettingsTablet::SettingsTablet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsTablet"));
    SettingsController* controller = SettingsRegistration::registerControllers();
    // Holds its own copy of the controller pointer, so it stays usable when SettingsBody asks for
    // another tab long after this constructor has ended.
    const auto view = [controller](SettingsTab tab) -> QWidget* {
        switch (tab) {
            case SettingsTab::businessProfile:
                return new BusinessProfileTab(BusinessProfileTab::Kind::Tablet, controller);
            case SettingsTab::productCategory:
                return new ProductCategoryTabTablet();
            case SettingsTab::timezoneCurrency:
                return new TimezoneCurrencySetupTabTablet();
            case SettingsTab::changePassword:
                return new ChangePasswordTabTablet();
            case SettingsTab::inventoryThreshold:
                // The last tab shares the return after the switch, which also covers a value
                // outside the enumeration.
                break;
        }
        return new InventoryThresholdTabTablet();
    };
    auto* body = new SettingsBody(SettingsBody::Kind::Tablet, controller, view);
    MainPageFrame::TopBar bar;
    bar.title = QStringLiteral("Settings");
    bar.shadow = true;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MainPageFrame::tablet(body, bar));
}
