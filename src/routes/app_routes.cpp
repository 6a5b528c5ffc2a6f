/*
 * Builds the table that ties a path to the page it opens and to the guard and binding that go with
 * it. `routes()` takes the one guard from `_roleGuard()`, makes two binding factories and copies
 * these into the rows that need them. Building the table creates the guard, but no page and no
 * binding: a row carries functions, and a page or binding exists only once a caller runs its
 * function. A new page therefore needs a row here, with a choice of guard and binding.
 */
#include "routes/app_routes.h"

#include "bindings/auth_binding.h"
#include "bindings/contact_support_binding.h"
#include "middleware/role_guard_middleware.h"
#include "views/contact_support/about.h"
#include "views/contact_support/call_us.h"
#include "views/contact_support/contact_support.h"
#include "views/contact_support/email_us.h"
#include "views/contact_support/faq.h"
#include "views/contact_support/privacy_policy.h"
#include "views/contact_support/terms_condition.h"
#include "views/contact_support/feedbackscreen.h"
#include "views/customers/customers_page.h"
#include "views/forgot_password/create_password.h"
#include "views/forgot_password/forgot_password.h"
#include "views/forgot_password/password_created_page.h"
#include "views/forgot_password/resetlinksent.h"
#include "views/forgot_password/verify_reset_code.h"
#include "views/login/login_screen.h"
#include "views/dashboard/dashboard.h"
#include "views/inventory/add_product/add_product.h"
#include "views/inventory/edit_product/edit_product.h"
#include "views/inventory/update_product/update_product.h"
#include "views/inventory/inventory.h"
#include "views/inventory/product_details/product_details.h"
#include "views/invoice/addinvoice.h"
#include "views/invoice/invoice_details.h"
#include "views/invoice/invoicepage.h"
#include "views/invoice/update_invoice.h"
#include "views/no_permission/no_permission.h"
#include "views/pos/pospage.h"
#include "views/reports/reports.h"
#include "views/transaction/transactionpage.h"
#include "views/settings/settings_page.h"
#include "views/signup/bussinessacc.h"
#include "views/signup/signupscreen.h"
#include "views/users_roles/users_roles_page.h"

namespace {
// Wraps a binding class in a factory. The `std::function` return type gives factories for
// different classes one common type, which the rows need. `B` must derive from RouteBinding and
// have a default constructor, or this does not compile.
template <class B>
std::function<std::unique_ptr<RouteBinding>()> binding() {
    // Captures nothing, so the factory can be copied into several rows and run at any later time.
    // Each run makes a new `B`, owned by the caller.
    return [] { return std::make_unique<B>(); };
}
}  // namespace

std::shared_ptr<const RouteGuard> AppRoutes::_roleGuard() {
    // Made on the first call and kept by this static pointer until the program ends, so calling
    // `routes()` again reuses the same object. It is const because many rows share it: nothing
    // about one page can be stored in it.
    static const auto guard = std::make_shared<const RoleGuardMiddleware>();
    return guard;
}

QList<RouteDef> AppRoutes::routes() {
    const auto guard = _roleGuard();
    // Used by the call, email, about, FAQ, terms and privacy pages; `/contact_support` itself and
    // `/feedbackscreen` go without it.
    const auto support = binding<ContactSupportBinding>();
    // Used by the login page and the password reset pages. The two sign-up pages and
    // `/noPermission` have neither a guard nor a binding.
    const auto auth = binding<AuthBinding>();
    // Rows are filled by position: path, page builder, guard, binding. A `nullptr` guard or `{}`
    // binding is empty, so a reader of the table must test it before use; calling an empty
    // `std::function` throws. Builders return pages without a parent, which leaves their ownership
    // to whoever runs them.
    return {
        {QStringLiteral("/dashboard"), [] { return new DashboardPage; }, guard, {}},
        {QStringLiteral("/pos"), [] { return new PosPage(); }, guard, {}},
        {QStringLiteral("/transactionPage"), [] { return new Transactionpage; }, guard, {}},
        {QStringLiteral("/inventory"), [] { return new Inventory; }, guard, {}},
        {QStringLiteral("/inventory/add_product"), [] { return new AddProduct(); }, guard, {}},
        {QStringLiteral("/inventory/edit_product"), [] { return new EditProduct(); }, guard, {}},
        {QStringLiteral("/inventory/update_product"), [] { return new UpdateProduct(); }, guard, {}},
        {QStringLiteral("/inventory/product_details"), [] { return new ProductDetails; }, guard, {}},
        {QStringLiteral("/invoicepage"), [] { return new Invoicepage; }, guard, {}},
        {QStringLiteral("/invoice/addinvoice"), [] { return new Addinvoice; }, guard, {}},
        {QStringLiteral("/invoice/update_invoice"), [] { return new UpdateInvoice; }, guard, {}},
        {QStringLiteral("/invoice/invoice_details"), [] { return new InvoiceDetails; }, guard, {}},
        {QStringLiteral("/reports"), [] { return new ReportsPage; }, guard, {}},
        {QStringLiteral("/customers"), [] { return new CustomersPage; }, guard, {}},
        {QStringLiteral("/usersRoles"), [] { return new UsersRolesPage; }, guard, {}},
        {QStringLiteral("/settings"), [] { return new SettingsPage(); }, guard, {}},
        {QStringLiteral("/contact_support"), [] { return new ContactSupport; }, guard, {}},
        {QStringLiteral("/call-us"), [] { return new CallUs; }, guard, support},
        {QStringLiteral("/email_us"), [] { return new EmailUs; }, guard, support},
        {QStringLiteral("/about"), [] { return new About; }, guard, support},
        {QStringLiteral("/faq"), [] { return new Faq; }, guard, support},
        {QStringLiteral("/feedbackscreen"), [] { return new Feedbackscreen; }, guard, {}},
        {QStringLiteral("/terms_condtion"), [] { return new TermsCondition; }, guard, support},
        {QStringLiteral("/privacy_policy"), [] { return new PrivacyPolicy; }, guard, support},
        {QStringLiteral("/"), [] { return new LoginScreen(); }, nullptr, auth},
        {QStringLiteral("/forgot_password"), [] { return new ForgotPassword(); }, nullptr, auth},
        {QStringLiteral("/create_password"), [] { return new CreatePassword(); }, nullptr, auth},
        {QStringLiteral("/resetLinkSent"), [] { return new Resetlinksent(); }, nullptr, auth},
        {QStringLiteral("/password_created_page"), [] { return new PasswordCreatedPage(); }, nullptr, auth},
        {QStringLiteral("/bussinessAcc"), [] { return new Bussinessacc(); }, nullptr, {}},
        {QStringLiteral("/signupScreen"), [] { return new Signupscreen(); }, nullptr, {}},
        {QStringLiteral("/verify_reset_code"), [] { return new VerifyResetCode(); }, nullptr, auth},
        {QStringLiteral("/noPermission"), [] { return new NoPermission(); }, nullptr, {}},
    };
}
