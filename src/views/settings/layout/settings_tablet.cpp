#include "views/settings/layout/settings_tablet.h"

#include "controllers/product_category/product_category_controller.h"
#include "custom/layout/main_page_frame.h"
#include "views/settings/layout/product_category/product_category_tab_tablet.h"
#include "views/settings/layout/settings_body.h"

#include <QVBoxLayout>

SettingsTablet::SettingsTablet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsTablet"));
    ProductCategoryController::findOrRegister();
    MainPageFrame::TopBar bar;
    bar.title = QStringLiteral("Settings");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MainPageFrame::tablet(new SettingsBody(new ProductCategoryTabTablet(), false), bar));
}
