/*
 * Builds the settings page of narrow windows. The product category controller is registered before
 * ProductCategoryTabMobile is made, and MainPageFrame puts the content under a top bar with the
 * page's title.
 */
#include "views/settings/layout/settings_mobile.h"

#include "controllers/product_category/product_category_controller.h"
#include "custom/layout/main_page_frame.h"
#include "views/settings/layout/product_category/product_category_tab_mobile.h"
#include "views/settings/layout/settings_body.h"

#include <QVBoxLayout>

SettingsMobile::SettingsMobile(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsMobile"));
    ProductCategoryController::findOrRegister();
    MainPageFrame::TopBar bar;
    bar.title = QStringLiteral("Settings");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MainPageFrame::mobile(new SettingsBody(new ProductCategoryTabMobile(), false), bar));
}
