/*
 * Fills the server's in-memory state with two demo businesses and their sign-in accounts, and ties
 * bearer tokens to users. The constructor adds the companies and users first, then hands the state
 * to the three seed functions. A sign-in token made by issueToken() is stored against a user id,
 * and userFor() follows that link back from a request to the account. Users are kept as JSON
 * records, so the small accessors read their values out of that JSON at each call.
 */
#include "demo_state.h"

#include "dev_server.h"

#include <QDateTime>
#include <QRandomGenerator>

// The number in the JSON becomes decimal text, the form in which tokens hold user ids. A record
// without a numeric "id" gives "0".
QString DemoUser::id() const { return QString::number(json.value(QStringLiteral("id")).toInteger()); }
QString DemoUser::email() const { return json.value(QStringLiteral("email")).toString(); }
qint64 DemoUser::companyId() const { return json.value(QStringLiteral("company_id")).toInteger(); }

void seedCatalogue(DemoState& state);
void seedSales(DemoState& state);
void seedInvoices(DemoState& state);

// `o` has been moved from by the time the body runs, so the body reads the member `options`. Ids
// follow the order of the addUser() calls: the first company's three accounts get 1 to 3 and the
// second's admin gets 4.
DemoState::DemoState(Options o) : options(std::move(o)) {
    companies.append(QJsonObject{{QStringLiteral("id"), kDemoCompanyId},
                                 {QStringLiteral("name"), QStringLiteral("Adaeze Provisions")},
                                 {QStringLiteral("business_type"), QStringLiteral("Retail")},
                                 {QStringLiteral("email"), QStringLiteral("hello@adaeze.test")},
                                 {QStringLiteral("phone"), QStringLiteral("+2348012345678")},
                                 {QStringLiteral("address"), QStringLiteral("12 Allen Avenue, Ikeja, Lagos")}});
    addUser(QStringLiteral("Adaeze Okafor"), kAdminEmail, options.demoPassword, QStringLiteral("Admin"),
            kDemoCompanyId);
    addUser(QStringLiteral("Tunde Bello"), kCashierEmail, options.demoPassword, QStringLiteral("Cashier"),
            kDemoCompanyId);
    addUser(QStringLiteral("Ngozi Eze"), QStringLiteral("manager@ovra.test"), options.demoPassword,
            QStringLiteral("Manager"), kDemoCompanyId);
    companies.append(QJsonObject{{QStringLiteral("id"), kOtherCompanyId},
                                 {QStringLiteral("name"), QStringLiteral("Kola Hardware")},
                                 {QStringLiteral("business_type"), QStringLiteral("Hardware")},
                                 {QStringLiteral("email"), QStringLiteral("shop@kola.test")},
                                 {QStringLiteral("phone"), QStringLiteral("+2348098765432")},
                                 {QStringLiteral("address"), QStringLiteral("4 Ring Road, Ibadan")}});
    addUser(QStringLiteral("Kola Adeyemi"), kOtherAdminEmail, options.demoPassword, QStringLiteral("Admin"),
            kOtherCompanyId);
    seedCatalogue(*this);
    seedSales(*this);
    seedInvoices(*this);
}

// Neither e-mail nor id is checked for duplicates. The reference points into `users`, so it must
// not be kept across another addUser(), which may move the list's elements.
DemoUser& DemoState::addUser(const QString& fullName, const QString& email, const QString& password,
                             const QString& role, qint64 companyId) {
    const qint64 id = nextUserId++;
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
    DemoUser user;
    user.password = password;
    user.json = QJsonObject{{QStringLiteral("id"), id},
                            {QStringLiteral("full_name"), fullName},
                            {QStringLiteral("email"), email},
                            {QStringLiteral("phone_number"), QStringLiteral("+23480%1").arg(10000000 + id * 7919)},
                            {QStringLiteral("role_name"), role},
                            {QStringLiteral("status"), QStringLiteral("active")},
                            {QStringLiteral("company_id"), companyId},
                            {QStringLiteral("created_at"), now},
                            {QStringLiteral("updated_at"), now}};
    users.append(user);
    return users.last();
}

DemoUser* DemoState::userById(const QString& id) {
    for (auto& u : users)
        if (u.id() == id) return &u;
    return nullptr;
}

// Only the argument is trimmed, not the stored address; the first match in list order wins.
DemoUser* DemoState::userByEmail(const QString& email) {
    for (auto& u : users)
        if (u.email().compare(email.trimmed(), Qt::CaseInsensitive) == 0) return &u;
    return nullptr;
}

DemoUser* DemoState::userFor(const DevRequest& request) {
    const QString token = request.bearer();
    if (token.isEmpty()) return nullptr;
    const auto it = tokens.constFind(token);
    if (it == tokens.constEnd()) return nullptr;
    // Null as well when the token is known but no user has its id.
    return userById(it.value());
}

QString DemoState::issueToken(const QString& userId) {
    QString token;
    for (int i = 0; i < 4; ++i)
        token += QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, QLatin1Char('0'));
    token = QStringLiteral("%1|%2").arg(userId, token);
    // The key includes the "id|" prefix, so a client must send the whole string back. Earlier
    // tokens of the same user stay valid.
    tokens.insert(token, userId);
    return token;
}
