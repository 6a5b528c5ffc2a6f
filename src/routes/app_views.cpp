#include "routes/app_views.h"

#include "models/product_category.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/view_catalog.h"
#include "views/inventory/widgets/product_confirmations.h"
#include "views/pos/widget/payment_success_dialog.h"
#include "views/settings/layout/product_category/add_category_desktop.h"
#include "views/settings/layout/product_category/edit_category.h"
#include "views/settings/layout/product_category/view_category.h"

#include <QPointer>

void AppViews::install() {
    ViewCatalog::add(ViewNames::addCategory,
                     [](const std::any&) -> QWidget* { return new AddCategoryDesktop(); });
    ViewCatalog::add(ViewNames::editCategory, [](const std::any& argument) -> QWidget* {
        return new EditCategory(std::any_cast<const ProductCategory&>(argument));
    });
    ViewCatalog::add(ViewNames::viewCategory, [](const std::any& argument) -> QWidget* {
        return new ViewCategory(std::any_cast<const ProductCategory&>(argument));
    });

    ViewCatalog::add(ViewNames::confirmProductActivate,
                     [](const std::any&) { return productActivateConfirmation(); });
    ViewCatalog::add(ViewNames::confirmProductDeactivate,
                     [](const std::any&) { return productDeactivateConfirmation(); });
    ViewCatalog::add(ViewNames::confirmProductDelete,
                     [](const std::any&) { return productDeleteConfirmation(); });

    ViewCatalog::add(ViewNames::paymentSuccess, [](const std::any& argument) -> QWidget* {
        const auto& actions = std::any_cast<const ViewCatalog::Actions&>(argument);
        auto* dialog = new PaymentSuccessDialog();
        const QPointer<PaymentSuccessDialog> shown(dialog);
        const auto closeThen = [shown](std::function<void()> action) {
            return [shown, action = std::move(action)] {
                if (shown) DialogHost::closeFor(shown);
                action();
            };
        };
        dialog->setOnPrint(closeThen(ViewCatalog::action(actions, QStringLiteral("print"))));
        dialog->setOnShare(closeThen(ViewCatalog::action(actions, QStringLiteral("share"))));
        return dialog;
    });
}
