#include "routes/app_routes.h"

#include "bindings/auth_binding.h"
#include "bindings/contact_support_binding.h"
#include "middleware/role_guard_middleware.h"
#include "views/placeholder/widget/placeholder_page.h"

namespace {
// A page not built yet: a placeholder titled with its route name.
std::function<QWidget*()> placeholder(const QString& name) {
    return [name] { return new PlaceholderPage(name); };
}

template <class B>
std::function<std::unique_ptr<RouteBinding>()> binding() {
    return [] { return std::make_unique<B>(); };
}
}  // namespace

std::shared_ptr<const RouteGuard> AppRoutes::_roleGuard() {
    static const auto guard = std::make_shared<const RoleGuardMiddleware>();
    return guard;
}

QList<RouteDef> AppRoutes::routes() {
    const auto guard = _roleGuard();
    const auto support = binding<ContactSupportBinding>();
    const auto auth = binding<AuthBinding>();
    return {
        {QStringLiteral("/dashboard"), placeholder(QStringLiteral("/dashboard")), guard, {}},
        {QStringLiteral("/pos"), placeholder(QStringLiteral("/pos")), guard, {}},
        {QStringLiteral("/transactionPage"), placeholder(QStringLiteral("/transactionPage")), guard, {}},
        {QStringLiteral("/inventory"), placeholder(QStringLiteral("/inventory")), guard, {}},
        {QStringLiteral("/inventory/add_product"), placeholder(QStringLiteral("/inventory/add_product")), guard, {}},
        {QStringLiteral("/inventory/edit_product"), placeholder(QStringLiteral("/inventory/edit_product")), guard, {}},
        {QStringLiteral("/inventory/update_product"), placeholder(QStringLiteral("/inventory/update_product")), guard, {}},
        {QStringLiteral("/inventory/product_details"), placeholder(QStringLiteral("/inventory/product_details")), guard, {}},
        {QStringLiteral("/invoicepage"), placeholder(QStringLiteral("/invoicepage")), guard, {}},
        {QStringLiteral("/invoice/addinvoice"), placeholder(QStringLiteral("/invoice/addinvoice")), guard, {}},
        {QStringLiteral("/invoice/update_invoice"), placeholder(QStringLiteral("/invoice/update_invoice")), guard, {}},
        {QStringLiteral("/invoice/invoice_details"), placeholder(QStringLiteral("/invoice/invoice_details")), guard, {}},
        {QStringLiteral("/reports"), placeholder(QStringLiteral("/reports")), guard, {}},
        {QStringLiteral("/customers"), placeholder(QStringLiteral("/customers")), guard, {}},
        {QStringLiteral("/usersRoles"), placeholder(QStringLiteral("/usersRoles")), guard, {}},
        {QStringLiteral("/settings"), placeholder(QStringLiteral("/settings")), guard, {}},
        {QStringLiteral("/contact_support"), placeholder(QStringLiteral("/contact_support")), guard, {}},
        {QStringLiteral("/call-us"), placeholder(QStringLiteral("/call-us")), guard, support},
        {QStringLiteral("/email_us"), placeholder(QStringLiteral("/email_us")), guard, support},
        {QStringLiteral("/about"), placeholder(QStringLiteral("/about")), guard, support},
        {QStringLiteral("/faq"), placeholder(QStringLiteral("/faq")), guard, support},
        {QStringLiteral("/feedbackscreen"), placeholder(QStringLiteral("/feedbackscreen")), guard, {}},
        {QStringLiteral("/terms_condtion"), placeholder(QStringLiteral("/terms_condtion")), guard, support},
        {QStringLiteral("/privacy_policy"), placeholder(QStringLiteral("/privacy_policy")), guard, support},
        {QStringLiteral("/"), placeholder(QStringLiteral("/")), nullptr, auth},
        {QStringLiteral("/forgot_password"), placeholder(QStringLiteral("/forgot_password")), nullptr, auth},
        {QStringLiteral("/create_password"), placeholder(QStringLiteral("/create_password")), nullptr, auth},
        {QStringLiteral("/resetLinkSent"), placeholder(QStringLiteral("/resetLinkSent")), nullptr, auth},
        {QStringLiteral("/password_created_page"), placeholder(QStringLiteral("/password_created_page")), nullptr, auth},
        {QStringLiteral("/bussinessAcc"), placeholder(QStringLiteral("/bussinessAcc")), nullptr, {}},
        {QStringLiteral("/signupScreen"), placeholder(QStringLiteral("/signupScreen")), nullptr, {}},
        {QStringLiteral("/verify_reset_code"), placeholder(QStringLiteral("/verify_reset_code")), nullptr, auth},
        {QStringLiteral("/noPermission"), placeholder(QStringLiteral("/noPermission")), nullptr, {}},
    };
}
