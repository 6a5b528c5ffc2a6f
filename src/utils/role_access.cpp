/*
 * Works out a user's role name and decides from fixed route lists where that role starts and what
 * it may open. The role text from roleFromUserMap is what the other functions take. They recognise
 * one special role, the cashier, through isCashier, and treat other role names alike. Routes are
 * compared as whole, case-sensitive strings, so a list entry does not cover the paths below it.
 */
#include "utils/role_access.h"

#include "utils/json_read.h"

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const QStringList& RoleAccess::publicRoutes() {
    static const QStringList routes{
        QStringLiteral("/"),           QStringLiteral("/forgot_password"),
        QStringLiteral("/create_password"), QStringLiteral("/resetLinkSent"),
        QStringLiteral("/password_created_page"), QStringLiteral("/verify_reset_code"),
        QStringLiteral("/noPermission"), QStringLiteral("/signupScreen"),
        QStringLiteral("/bussinessAcc")};
    return routes;
}

// This list limits a cashier, so a new cashier page must be added here. It has to keep "/pos", the
// home route homeRouteFor gives that role.
const QStringList& RoleAccess::cashierRoutes() {
    static const QStringList routes{
        QStringLiteral("/pos"),        QStringLiteral("/transactionPage"),
        QStringLiteral("/invoicepage"), QStringLiteral("/invoice/addinvoice"),
        QStringLiteral("/invoice/update_invoice"), QStringLiteral("/invoice/invoice_details")};
    return routes;
}

const QStringList& RoleAccess::drawerRoutes() {
    static const QStringList routes{
        QStringLiteral("/dashboard"),       QStringLiteral("/pos"),
        QStringLiteral("/transactionPage"), QStringLiteral("/inventory"),
        QStringLiteral("/inventory/add_product"), QStringLiteral("/inventory/edit_product"),
        QStringLiteral("/inventory/update_product"), QStringLiteral("/inventory/product_details"),
        QStringLiteral("/invoicepage"),     QStringLiteral("/invoice/addinvoice"),
        QStringLiteral("/invoice/update_invoice"), QStringLiteral("/invoice/invoice_details"),
        QStringLiteral("/reports"),         QStringLiteral("/customers"),
        QStringLiteral("/usersRoles"),      QStringLiteral("/settings"),
        QStringLiteral("/contact_support"), QStringLiteral("/call-us"),
        QStringLiteral("/email_us"),        QStringLiteral("/faq"),
        QStringLiteral("/feedbackscreen"),  QStringLiteral("/about"),
        QStringLiteral("/terms_condtion"),  QStringLiteral("/privacy_policy")};
    return routes;
}

bool RoleAccess::isCashier(const QString& role) {
    // Trimming and lowering make " Cashier " count too, so callers may pass the role as stored.
    return role.trimmed().toLower() == QLatin1String("cashier");
}

QString RoleAccess::roleFromUserMap(const std::optional<QJsonObject>& user) {
    // Reads the stored object itself; a nested "user" object is not unwrapped here.
    static const QString staff = QStringLiteral("Staff");
    if (!user) return staff;
    const auto trimmed = [](const QJsonValue& value) { return JsonRead::text(value).trimmed(); };
    const QString roleName = trimmed(user->value(QStringLiteral("role_name")));
    // A filled role_name wins over role. With role_name "  " and role {"name": "Cashier"}, the
    // blank is skipped and the result is "Cashier".
    if (!roleName.isEmpty()) return roleName;
    const QJsonValue role = user->value(QStringLiteral("role"));
    if (role.isObject()) {
        const QString name = trimmed(role.toObject().value(QStringLiteral("name")));
        return name.isEmpty() ? staff : name;
    }
    // Here role is a scalar or missing: "Manager" stays as it is, the number 3 gives "3", and null
    // or a missing key falls back to "Staff".
    const QString plain = trimmed(role);
    return plain.isEmpty() ? staff : plain;
}

QString RoleAccess::homeRouteFor(const QString& role) {
    return isCashier(role) ? QStringLiteral("/pos") : QStringLiteral("/dashboard");
}

bool RoleAccess::isPublicRoute(const QString& route) { return publicRoutes().contains(route); }

bool RoleAccess::canAccessRoute(const QString& role, const QString& route) {
    if (role.isEmpty()) return true;
    // Has to precede the cashier check: cashierRoutes does not repeat the public routes, so a
    // cashier would otherwise be refused "/noPermission".
    if (isPublicRoute(route)) return true;
    if (isCashier(role)) return cashierRoutes().contains(route);
    return true;
}

// The set leaves out the public routes, so a caller testing membership must ask isPublicRoute as
// well. A blank role gives an empty set, a cashier six routes.
QSet<QString> RoleAccess::allowedRoutesFor(const QString& role) {
    if (role.trimmed().isEmpty()) return {};
    const QStringList& routes = isCashier(role) ? cashierRoutes() : drawerRoutes();
    return QSet<QString>(routes.begin(), routes.end());
}
