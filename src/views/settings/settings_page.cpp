/*
 * Hands Layout three functions, one for each window width, so that a page is built only when its
 * function is called.
 */
#include "views/settings/settings_page.h"

#include "views/settings/layout/settings_desktop.h"
#include "views/settings/layout/settings_mobile.h"
#include "views/settings/layout/settings_tablet.h"

SettingsPage::SettingsPage(QWidget* parent)
    : Layout([] { return new SettingsMobile(); }, [] { return new SettingsTablet(); },
             [] { return new SettingsDesktop(); }, parent) {
    setObjectName(QStringLiteral("settingsPage"));
}
