#include "views/settings/layout/settings_desktop.h"

#include "controllers/product_category/product_category_controller.h"
#include "custom/layout/main_page_frame.h"
#include "views/settings/layout/product_category/product_category_tab_desktop.h"
#include "views/settings/layout/settings_body.h"

#include <QVBoxLayout>

SettingsDesktop::SettingsDesktop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsDesktop"));
    ProductCategoryController::findOrRegister();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MainPageFrame::desktop(new SettingsBody(new ProductCategoryTabDesktop(), true)));
}
