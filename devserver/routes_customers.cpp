// The business's customers and the payment reminders the server sends them.
#include "dev_server.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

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

QJsonArray& customersOf(DemoState& s, const DemoUser& user) {
    return s.customers.byCompany[user.companyId()];
}

DevResponse listCustomers(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    return DevResponse::json(
        200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, customersOf(s, *user)}});
}

// Sends the reminder by e-mail, as far as the demo goes: it is recorded. A customer of another
// business is not found; one without an e-mail address cannot be reminded.
DevResponse sendReminder(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    const qint64 id = r.params.value(0).toLongLong();
    for (const QJsonValue& value : std::as_const(customersOf(s, *user))) {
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
