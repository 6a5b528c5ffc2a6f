/*
 * Builds the settings page of wide windows. The controllers are registered first; SettingsBody
 * then gets the settings controller together with a function that makes the desktop view of
 * whichever tab it is asked for, and MainPageFrame puts the frame around that body.
 */
#include "views/settings/layout/settings_desktop.h"

#include "custom/layout/main_page_frame.h"
#include "views/settings/layout/business_profile/business_profile_tab.h"
#include "views/settings/layout/change_password/change_password_tab_desktop.h"
#include "views/settings/layout/inventory_threshold/inventory_threshold_tab_desktop.h"
#include "views/settings/layout/product_category/product_category_tab_desktop.h"
#include "views/settings/layout/settings_body.h"
#include "views/settings/layout/settings_registration.h"
#include "views/settings/layout/timezone_currency/timezone_currency_setup_tab_desktop.h"

#include <QVBoxLayout>

SettingsDesktop::SettingsDesktop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsDesktop"));
    SettingsController* controller = SettingsRegistration::registerControllers();
    // The controller pointer is captured by value because SettingsBody takes this function to
    // build tab views with and may call it after the constructor has returned, when a reference to
    // the local would dangle.
    const auto view = [controller](SettingsTab tab) -> QWidget* {
        switch (tab) {
            case SettingsTab::businessProfile:
                return new BusinessProfileTab(BusinessProfileTab::Kind::Desktop, controller);
            case SettingsTab::productCategory:
                return new ProductCategoryTabDesktop();
            case SettingsTab::timezoneCurrency:
                return new TimezoneCurrencySetupTabDesktop();
            case SettingsTab::changePassword:
                return new ChangePasswordTabDesktop();
            // Leaves the switch for the return below it, so that each path gives a widget, even
            // for a value outside the enumeration.
            case SettingsTab::inventoryThreshold:
                break;
        }
        return new InventoryThresholdTabDesktop();
    };
    auto* body = new SettingsBody(SettingsBody::Kind::Desktop, controller, view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MainPageFrame::desktop(body));
}
