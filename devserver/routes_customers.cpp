// The business's customers and the payment reminders the server sends them.
#include "dev_server.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kAvatarCount = 6;

// One demo customer. Values are written the way the server sends them: "status" in several
// spellings, amounts as numbers or texts or null, avatars under either key, some keys left out.
struct SeedCustomer {
    qint64 id;
    const char* name;
    const char* email;
    int orders;
    QJsonValue spent;         // number, text or null
    QJsonValue outstanding;   // number, text, null; undefined leaves the key out
    const char* status;       // nullptr leaves the key out
    int lastPurchaseDaysAgo;  // < 0 leaves the key out
    QJsonValue avatarUrl;     // under "avatar_url"; undefined leaves the key out
    QJsonValue avatarUrlCamel = QJsonValue(QJsonValue::Undefined);  // under "avatarUrl"
};

QString avatar(int n) {
    return u"/storage/avatars/%1.png"_s.arg(n);
}

QList<SeedCustomer> firstCompanyCustomers() {
    const QJsonValue none(QJsonValue::Undefined);
    const QJsonValue null(QJsonValue::Null);
    return {
        {1, "Chinedu Okeke", "chinedu.okeke@example.ng", 14, 245000.5, 12500, "Active", 2,
         avatar(1)},
        {2, "Folake Adeyemi", "folake.adeyemi@example.ng", 9, u"18250.75"_s, 0, "ACTIVE", 5, u""_s},
        {3, "Emeka Nwosu", "emeka.nwosu@example.ng", 3, 7400, null, " active", 40, null},
        {4, "Halima Bello", "halima.bello@example.ng", 21, 512300, 45000, "suspended", 63,
         avatar(2)},
        {5, "ifeoma Obi", "ifeoma.obi@example.ng", 6, u"32000"_s, u"n/a"_s, "active", 11, none},
        {6, "", "walk-in@example.ng", 1, 2500, none, "Active", 1, null},
        {7, "Tobi Adebayo", "tobi.adebayo@example.ng", 0, 0, null, "Active", -1, none},
        {8, "Ngozi Chukwu", "ngozi.chukwu@example.ng", 12, 98000, 3200.25, "Active", 8, null,
         avatar(3)},
        {9, "Babatunde Ogunleye", "b.ogunleye@example.ng", 4, 15999.99, 0, "inactive", 120,
         u"/storage/avatars/missing.png"_s},
        {10, "Aisha Mohammed", "aisha.mohammed@example.ng", 17, 301450, 120000, "Active", 3,
         avatar(4)},
        {11, "Kelechi Eze", "", 2, 4100, 4100, "Active", 15, none},
        {12, "Oluwaseun Oyelaran-Fashola Enterprises Limited",
         "accounts.payable@oyelaran-fashola-enterprises.example.ng", 33, 1250000, 275000.5,
         "Active", 0, avatar(5)},
        {13, "Zainab Usman", "zainab.usman@example.ng", 7, u"45600.00"_s, null, "Suspended", 30,
         null},
        {14, "Uche Okafor", "uche.okafor@example.ng", 11, 88000, 0, "active", 6, none},
        {15, "Yetunde Balogun", "yetunde.balogun@example.ng", 5, 21000, 1500, "Inactive", 90,
         avatar(6)},
        {16, "Ibrahim Sani", "ibrahim.sani@example.ng", 19, 156700, null, "Active", 4, null},
        {17, "Adaobi Nnamdi", "adaobi.nnamdi@example.ng", 8, 64250.4, 8000, "Active", 12, u"  "_s},
        {18, "Segun Afolabi", "segun.afolabi@example.ng", 2, 3000, 0, "pending", 200, none},
        {19, "Funmilayo Ojo", "funmi.ojo@example.ng", 15, 142000, 22750, "Active", 9, avatar(2)},
        {20, "Musa Abdullahi", "musa.abdullahi@example.ng", 1, 1200, null, "Active", 25, none},
        {21, "Chiamaka Eze", "chiamaka.eze@example.ng", 10, u"76500.5"_s, u"1500"_s, "Active", 2,
         null},
        {22, "Gbenga Adewale", "gbenga.adewale@example.ng", 4, 9800, null, "suspended", -1, none},
    };
}

QList<SeedCustomer> secondCompanyCustomers() {
    const QJsonValue none(QJsonValue::Undefined);
    const QJsonValue null(QJsonValue::Null);
    return {
        {101, "Amina Yusuf", "amina.yusuf@example.ng", 5, 54000, 6000, "Active", 3, avatar(3)},
        {102, "Peter Okon", "peter.okon@example.ng", 2, u"8600.50"_s, 0, "ACTIVE", 20, u""_s},
        {103, "Grace Etim", "grace.etim@example.ng", 12, 230400, null, "suspended", 45, null},
        {104, "daniel Idoko", "daniel.idoko@example.ng", 1, 1500, u"n/a"_s, " active", -1, none},
        {105, "", "front.desk@example.ng", 3, 12000, 12000, "Active", 7, null, avatar(5)},
        {106, "Hauwa Garba", "hauwa.garba@example.ng", 8, 61000, 2500, "Active", 1, avatar(6)},
        {107, "Samuel Akpan", "samuel.akpan@example.ng", 4, 19999.5, none, "Inactive", 80, none},
        {108, "Rukayat Lawal", "rukayat.lawal@example.ng", 6, 37750, 0, "active", 10, null},
        {109, "Victor Nwankwo", "", 3, 9200, 9200, "Active", 4, none},
    };
}

QJsonArray build(const QList<SeedCustomer>& seeds) {
    const QDate today = QDate::currentDate();
    QJsonArray list;
    for (const SeedCustomer& s : seeds) {
        QJsonObject c{{u"id"_s, s.id},
                      {u"name"_s, QString::fromUtf8(s.name)},
                      {u"email"_s, QString::fromUtf8(s.email)},
                      {u"total_orders"_s, s.orders},
                      {u"total_spent"_s, s.spent}};
        if (!s.outstanding.isUndefined()) c.insert(u"outstanding"_s, s.outstanding);
        if (s.status) c.insert(u"status"_s, QString::fromUtf8(s.status));
        if (s.lastPurchaseDaysAgo >= 0)
            c.insert(u"last_purchase"_s,
                     today.addDays(-s.lastPurchaseDaysAgo).toString(u"yyyy-MM-dd"_s));
        if (!s.avatarUrl.isUndefined()) c.insert(u"avatar_url"_s, s.avatarUrl);
        if (!s.avatarUrlCamel.isUndefined()) c.insert(u"avatarUrl"_s, s.avatarUrlCamel);
        list.append(c);
    }
    return list;
}

// ---- customers from invoices -------------------------------------------------------------------

// A value of an invoice under the first of `keys` it holds (the camelCase key or an older
// export's snake_case one); undefined when it holds none of them.
QJsonValue invoiceValue(const QJsonObject& invoice, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QJsonValue v = invoice.value(QLatin1String(key));
        if (!v.isUndefined() && !v.isNull()) return v;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// A number sent as a number or as a text; 0 for anything else.
double amountOf(const QJsonValue& v) {
    return v.isDouble() ? v.toDouble() : v.toString().trimmed().toDouble();
}

// What an invoice comes to: the total it carries, else its lines with tax and discount.
double invoiceTotal(const QJsonObject& invoice) {
    const QJsonValue total = invoiceValue(invoice, {"totalAmount", "total_amount"});
    if (!total.isUndefined()) return amountOf(total);
    double lines = 0;
    for (const QJsonValue& v : invoice.value(u"items"_s).toArray()) {
        const QJsonObject line = v.toObject();
        lines +=
            double(line.value(u"quantity"_s).toInteger()) * amountOf(line.value(u"unit_price"_s));
    }
    const double tax = amountOf(invoiceValue(invoice, {"taxRate", "tax_rate"}));
    const double discount = amountOf(invoiceValue(invoice, {"discountRate", "discount_rate"}));
    return lines + lines * tax - lines * discount;
}

// Whom an invoice is for: its e-mail address when it has one, else its name, lower-cased; empty
// for an invoice that names nobody.
QString customerKey(const QString& name, const QString& email) {
    const QString mail = email.trimmed().toLower();
    if (!mail.isEmpty()) return u"email:"_s + mail;
    const QString who = name.simplified().toLower();
    return who.isEmpty() ? QString() : u"name:"_s + who;
}

// A customer known from invoices only is numbered after its first invoice: reads change nothing,
// and the number stays from one read to the next.
constexpr qint64 kInvoiceCustomerIds = 1000000;

struct InvoiceCustomer {
    qint64 firstInvoice = 0;
    QString name;
    QString email;
    qint64 orders = 0;
    double spent = 0;        // paid on the invoices
    double outstanding = 0;  // left to pay on them
    QDate lastPurchase;
};

double rounded(double amount) {
    return std::round(amount * 100.0) / 100.0;
}

// The business's customers as the server lists them: those on record, each with what its
// invoices add, then the others that invoices name, in the order of their first invoice.
QJsonArray customersOf(const DemoState& s, qint64 company) {
    QHash<QString, InvoiceCustomer> billed;
    QStringList order;
    for (const QJsonValue& v : std::as_const(s.invoices.invoices)) {
        const QJsonObject invoice = v.toObject();
        const qint64 owner = qint64(amountOf(invoiceValue(invoice, {"company_id", "companyId"})));
        if (owner != company) continue;
        if (invoice.value(u"status"_s).toString().trimmed().toLower() == u"cancelled"_s) continue;
        const QString name =
            invoiceValue(invoice, {"customerName", "customer_name"}).toString().trimmed();
        const QString email =
            invoiceValue(invoice, {"customerEmail", "customer_email"}).toString().trimmed();
        const QString key = customerKey(name, email);
        if (key.isEmpty()) continue;
        if (!billed.contains(key)) order.append(key);
        InvoiceCustomer& c = billed[key];
        if (c.firstInvoice == 0) c.firstInvoice = qint64(amountOf(invoice.value(u"id"_s)));
        if (c.name.isEmpty()) c.name = name;
        if (c.email.isEmpty()) c.email = email;
        const double total = invoiceTotal(invoice);
        const double paid = amountOf(
            invoiceValue(invoice, {"amountPaid", "amount_paid", "paidAmount", "paid_amount"}));
        ++c.orders;
        c.spent += std::min(paid, total);
        c.outstanding += std::max(0.0, total - paid);
        const QDate issued = QDate::fromString(
            invoiceValue(invoice, {"issueDate", "issue_date"}).toString(), u"yyyy-MM-dd"_s);
        if (issued.isValid() && (!c.lastPurchase.isValid() || issued > c.lastPurchase))
            c.lastPurchase = issued;
    }

    QJsonArray list;
    for (const QJsonValue& v : s.customers.byCompany.value(company)) {
        QJsonObject customer = v.toObject();
        const QString key = customerKey(customer.value(u"name"_s).toString(),
                                        customer.value(u"email"_s).toString());
        const auto it = billed.constFind(key);
        if (!key.isEmpty() && it != billed.constEnd()) {
            // A customer on record whose invoices the business issued here: they add up.
            const InvoiceCustomer& c = *it;
            customer.insert(u"total_orders"_s,
                            customer.value(u"total_orders"_s).toInteger() + c.orders);
            customer.insert(u"total_spent"_s,
                            rounded(amountOf(customer.value(u"total_spent"_s)) + c.spent));
            customer.insert(u"outstanding"_s,
                            rounded(amountOf(customer.value(u"outstanding"_s)) + c.outstanding));
            const QDate before =
                QDate::fromString(customer.value(u"last_purchase"_s).toString(), u"yyyy-MM-dd"_s);
            if (c.lastPurchase.isValid() && (!before.isValid() || c.lastPurchase > before))
                customer.insert(u"last_purchase"_s, c.lastPurchase.toString(u"yyyy-MM-dd"_s));
            billed.remove(key);
        }
        list.append(customer);
    }
    for (const QString& key : std::as_const(order)) {
        const auto it = billed.constFind(key);
        if (it == billed.constEnd()) continue;
        const InvoiceCustomer& c = *it;
        QJsonObject customer{{u"id"_s, kInvoiceCustomerIds + c.firstInvoice},
                             {u"name"_s, c.name},
                             {u"email"_s, c.email},
                             {u"total_orders"_s, c.orders},
                             {u"total_spent"_s, rounded(c.spent)},
                             {u"outstanding"_s, rounded(c.outstanding)},
                             {u"status"_s, u"Active"_s}};
        if (c.lastPurchase.isValid())
            customer.insert(u"last_purchase"_s, c.lastPurchase.toString(u"yyyy-MM-dd"_s));
        list.append(customer);
    }
    return list;
}

DevResponse listCustomers(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"data"_s, customersOf(s, user->companyId())}});
}

// Sends the reminder by e-mail, as far as the demo goes: it is recorded. A customer of another
// business is not found; one without an e-mail address cannot be reminded.
DevResponse sendReminder(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    const qint64 id = r.params.value(0).toLongLong();
    const QJsonArray customers = customersOf(s, user->companyId());
    for (const QJsonValue& value : customers) {
        const QJsonObject customer = value.toObject();
        if (customer.value(u"id"_s).toInteger() != id) continue;
        const QString email = customer.value(u"email"_s).toString().trimmed();
        if (email.isEmpty())
            return DevResponse::error(422, u"This customer has no e-mail address."_s);
        s.customers.reminders.append({id, r.json()});
        return DevResponse::json(
            200, QJsonObject{{u"status"_s, u"success"_s},
                             {u"message"_s, u"Payment reminder sent to %1."_s.arg(email)}});
    }
    return DevResponse::error(404, u"Customer not found."_s);
}

// A portrait drawn from its number: a tinted background, a head and shoulders.
QByteArray renderAvatar(int n) {
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(QColor::fromHsv((n * 61 + 20) % 360, 60, 235));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor skin = QColor::fromHsv(25, 90 + (n % 3) * 40, 220 - (n % 4) * 35);
        p.setBrush(QColor::fromHsv((n * 61 + 200) % 360, 140, 150));
        p.drawEllipse(QRectF(18, 84, 92, 80));
        p.setBrush(skin);
        p.drawEllipse(QRectF(40, 26, 48, 54));
        p.setBrush(QColor::fromHsv(20, 120, 50 + (n % 3) * 20));
        QPainterPath hair;
        hair.moveTo(38, 52);
        hair.cubicTo(34, 14, 94, 14, 90, 52);
        hair.cubicTo(82, 34, 48, 34, 38, 52);
        p.drawPath(hair);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

DevResponse avatarImage(const DevRequest& r, DemoState&) {
    static const QRegularExpression number(u"^(\\d+)\\.png$"_s);
    const auto m = number.match(r.params.value(0));
    const int n = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (n < 1 || n > kAvatarCount) return DevResponse::raw(404, "Not found", u"text/plain"_s);
    return DevResponse::raw(200, renderAvatar(n), u"image/png"_s);
}

}  // namespace

void installCustomerRoutes(DevServer& server) {
    server.withState([](DemoState& s) {
        s.customers.byCompany.insert(DemoState::kDemoCompanyId, build(firstCompanyCustomers()));
        s.customers.byCompany.insert(DemoState::kOtherCompanyId, build(secondCompanyCustomers()));
        return 0;
    });
    server.route(u"GET"_s, u"/api/customers"_s, listCustomers);
    server.route(u"POST"_s, u"/api/customers/([^/]+)/send-reminder"_s, sendReminder);
    server.route(u"GET"_s, u"/storage/avatars/([^/]+)"_s, avatarImage);
}
