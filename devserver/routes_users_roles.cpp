// The users of a business and its roles: listing, adding, suspending, activating and deleting
// users, and the roles with their permissions.
#include "dev_server.h"
#include "route_helpers.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using namespace DevRoutes;

namespace {

// Counted back from the present moment in UTC, so demo ages stay realistic whenever the server
// runs. The text is fixed when made: a person seeded with ago(10) is ten seconds old at seeding
// and ages from there. ago(0) is simply now.
QString ago(qint64 seconds) {
    return stamp(QDateTime::currentDateTimeUtc().addSecs(-seconds));
}
// Each unit builds on the one before, in seconds as ago() expects: 3 * kHour is 10800 and 2 * kDay
// is 172800.
constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

// ---- demo data ----------------------------------------------------------------------------------

// The people of the first demo business, in the shapes the service has been seen to send: names
// under three keys, roles as text or as an object, "isActive" as a number, a flag or a text
// beside "status", an empty name, two e-mail addresses that differ only in case, and updates
// from seconds to weeks ago (or none).
QList<QJsonObject> firstBusinessPeople() {
    // A fresh list on each call, with the stamps worked out at that moment. The entries carry no
    // usable id: seed() numbers them in list order, so an entry put in the middle shifts the ids
    // of those after it. The last one holds "user_id" 0 only to tell seed() which key its number
    // goes under.
    return {
        {{"fullName", "Chidi Obi"},
         {"email", "chidi.obi@adaeze.test"},
         {"phoneNumber", "+2348031110001"},
         {"role", "Cashier"},
         {"isActive", 1},
         {"created_at", ago(90 * kDay)},
         {"updated_at", ago(10)}},
        {{"full_name", "Chidi Obinna"},
         {"email", "CHIDI.OBI@adaeze.test"},
         {"phone", "08031110002"},
         {"role_name", "Staff"},
         {"isActive", 0},
         {"created_at", ago(80 * kDay)},
         {"updated_at", ago(5 * kMinute)}},
        {{"name", "Funke Adeyemi"},
         {"email", "funke@adaeze.test"},
         {"phone_number", "08031110003"},
         {"role", QJsonObject{{"id", 2}, {"name", "Manager"}}},
         {"status", "active"},
         {"created_at", ago(70 * kDay)},
         {"updated_at", ago(3 * kHour)}},
        {{"fullName", ""},
         {"email", "no.name@adaeze.test"},
         {"role", "Staff"},
         {"status", "Inactive"},
         {"created_at", ago(60 * kDay)},
         {"updated_at", ago(2 * kDay)}},
        {{"fullName", "Ibrahim Musa"},
         {"email", "ibrahim@adaeze.test"},
         {"role", "admin"},
         {"isActive", true},
         {"profile_pic", "avatars/ibrahim.png"},
         {"created_at", ago(120 * kDay)},
         {"updated_at", ago(15 * kDay)}},
        {{"fullName", "Kemi Alade"},
         {"email", "kemi@adaeze.test"},
         {"role", " Manager "},
         {"isActive", false},
         {"created_at", ago(100 * kDay)},
         {"updated_at", ago(40 * kDay)}},
        {{"fullName", "Segun Ojo"},
         {"email", "segun@adaeze.test"},
         {"role", "Accountant"},
         {"status", "suspended"},
         {"created_at", ago(20 * kDay)}},
        {{"fullName", "Halima Bello"},
         {"email", "halima@adaeze.test"},
         {"role", "Store Manager"},
         {"status", "pending"}},
        {{"fullName", "Emeka Eze"},
         {"email", "emeka@adaeze.test"},
         {"phone_number", "08031110009"},
         {"role", "Inventory Clerk"},
         {"user_status", "active"},
         {"created_at", ago(50 * kDay)},
         {"updated_at", ago(26 * kHour)}},
        {{"fullName", "Grace Okon"},
         {"email", "grace@adaeze.test"},
         {"role", "Auditor"},
         {"isActive", "1"},
         {"status", "active"},
         {"created_at", ago(45 * kDay)},
         {"updated_at", ago(9 * kDay)}},
        {{"fullName", "Yusuf Lawal"},
         {"email", "yusuf@adaeze.test"},
         {"role", "Support"},
         {"isActive", 1},
         {"created_at", ago(44 * kDay)},
         {"updated_at", ago(59 * kMinute)}},
        {{"fullName", "Blessing Udo"},
         {"email", "blessing@adaeze.test"},
         {"role", "Supervisor"},
         {"isActive", 0},
         {"created_at", ago(43 * kDay)},
         {"updated_at", ago(6 * kDay)}},
        {{"fullName", "Tobi Akin"},
         {"email", "tobi@adaeze.test"},
         {"role", "Marketing"},
         {"isActive", 1},
         {"created_at", ago(42 * kDay)},
         {"updated_at", ago(34 * kDay)}},
        {{"fullName", "Zainab Sani"},
         {"email", "zainab@adaeze.test"},
         {"role", "Trainee"},
         {"status", "active"},
         {"created_at", ago(41 * kDay)},
         {"updated_at", ago(12 * kHour)}},
        {{"fullName", "Olu Bakare"},
         {"email", "olu@adaeze.test"},
         {"role", "Cashier"},
         {"isActive", 1},
         {"created_at", ago(40 * kDay)},
         {"updated_at", ago(4 * kDay)}},
        {{"fullName", "Ada Umeh"},
         {"email", "ada@adaeze.test"},
         {"role", "Cashier"},
         {"status", "suspended"},
         {"created_at", ago(39 * kDay)},
         {"updated_at", ago(21 * kDay)}},
        {{"fullName", "Peter Okafor"},
         {"email", "peter@adaeze.test"},
         {"role", "Staff"},
         {"isActive", 1},
         {"created_at", ago(38 * kDay)},
         {"updated_at", ago(90)}},
        {{"fullName", "Ruth Daniels"},
         {"email", "ruth@adaeze.test"},
         {"role", QJsonObject{{"name", "Accountant"}}},
         {"isActive", 1},
         {"created_at", ago(37 * kDay)},
         {"updated_at", ago(8 * kHour)}},
        {{"fullName", "Musa Danjuma"},
         {"email", "musa@adaeze.test"},
         {"role", "Driver"},
         {"isActive", 1},
         {"created_at", ago(36 * kDay)},
         {"updated_at", ago(13 * kDay)}},
        {{"fullName", "Nneka Ibe"},
         {"email", "nneka@adaeze.test"},
         {"role", "Manager"},
         {"isActive", 1},
         {"created_at", ago(35 * kDay)},
         {"updated_at", ago(2 * kHour)}},
        {{"fullName", "Samuel Etim"},
         {"email", "samuel@adaeze.test"},
         {"role", "Staff"},
         {"isActive", 1},
         {"created_at", ago(34 * kDay)},
         {"updated_at", ago(3 * kDay)}},
        {{"user_id", 0},
         {"fullName", "Joy Akpan"},
         {"email", "joy@adaeze.test"},
         {"role", "Cashier"},
         {"isActive", 1},
         {"created_at", ago(33 * kDay)},
         {"updated_at", ago(30 * kMinute)}},
    };
}

// The roles of the first demo business: permissions as verb phrases, as objects with a "name",
// as "Section:Action" texts, as an "access" list, none at all, or "all sections"; an id under
// "id", "_id" or none; counts as numbers, as text or as a list.
QList<QJsonObject> firstBusinessRoles() {
    // Users refer to these by name, not by id, so renaming a role here leaves the people above
    // with the old text. The two lists need not agree: the person with the role "Driver" has no
    // entry here, and createUser() would refuse that name. The counts are plain data that adding
    // or deleting a user does not change.
    return {
        {{"id", 1},
         {"name", "Admin"},
         {"description", "Full access to every section"},
         {"users_count", 1},
         {"access", QJsonArray{"all sections"}},
         {"created_at", "2025-01-10"}},
        {{"id", 2},
         {"name", "Manager"},
         {"description", "Runs the shop day to day"},
         {"users_count", 2},
         {"permissions", QJsonArray{"view products", "manage inventory", "create invoices",
                                    "view reports", "edit customers"}},
         {"created_at", "2025-01-10"}},
        {{"_id", "r-cashier"},
         {"name", "Cashier"},
         {"description", "Sells at the point of sale"},
         {"permissions",
          QJsonArray{QJsonObject{{"name", "create sales"}}, QJsonObject{{"name", "view products"}},
                     QJsonObject{{"id", 9}}}},
         {"dateCreated", "01/12/2025"}},
        {{"id", 4},
         {"name", "Staff"},
         {"permissions", QJsonArray{}},
         {"access", QJsonArray{"POS"}}},
        {{"id", 5},
         {"name", "Accountant"},
         {"description", "Keeps the books"},
         {"users_count", "12"},
         {"permissions", QJsonArray{"Invoices:Create", "Invoices:Read", "Invoices:Update",
                                    "Invoices:Delete", "Reports:Read"}}},
        {{"name", "Store Manager"},
         {"description", "Looks after one branch"},
         {"permissions", QJsonArray{"Sales:All", "Inventory:Read", "customers:Update"}}},
        {{"id", 7},
         {"name", "Inventory Clerk"},
         {"description", "Counts and receives stock"},
         {"access", QJsonArray{"  POS ", "", "Inventory"}}},
        {{"id", 8},
         {"name", "Auditor"},
         {"description", "Reads the records"},
         {"users", QJsonArray{1, 2}},
         {"permissions", QJsonArray{"export sales report", "list transactions"}}},
        {{"id", 9},
         {"name", "Support"},
         {"description", "Answers customers"},
         {"permissions", QJsonArray{"Reports", "A:B:C", ":Read"}}},
        {{"id", 10},
         {"name", "Supervisor"},
         {"description", "Approves invoices"},
         {"permissions", QJsonArray{"Invoices:Delete", "Invoices:Approve", "Invoices:Create",
                                    "Invoices:archive"}}},
        {{"id", 11},
         {"name", "Marketing"},
         {"description", "Reaches out to customers"},
         {"permissions", QJsonArray{"view customers", "send reminders"}},
         {"date_created", "2025-03-02"}},
        {{"id", 12},
         {"name", "Trainee"},
         {"description", ""},
         {"assigned_users", 0},
         {"permissions", QJsonArray{"dashboard"}}},
    };
}

// Any other business: a few people and roles of its own.
QList<QJsonObject> otherBusinessPeople() {
    // These three are repeated for each further business. Their ids still differ, because seed()
    // takes them from a running counter, but their e-mail addresses are the same in each.
    return {
        {{"fullName", "Bola Salami"},
         {"email", "bola@other.test"},
         {"role", "Cashier"},
         {"isActive", 1},
         {"created_at", ago(20 * kDay)},
         {"updated_at", ago(2 * kHour)}},
        {{"fullName", "Kunle Ade"},
         {"email", "kunle@other.test"},
         {"role", "Manager"},
         {"isActive", 1},
         {"created_at", ago(15 * kDay)},
         {"updated_at", ago(3 * kDay)}},
        {{"fullName", "Efe Oghene"},
         {"email", "efe@other.test"},
         {"role", "Staff"},
         {"status", "suspended"},
         {"created_at", ago(10 * kDay)},
         {"updated_at", ago(9 * kDay)}},
    };
}

// Covers the roles held by otherBusinessPeople(), plus an owner. Unlike the people's ids, these
// are fixed, so two such businesses share the ids 101 to 104; roles are therefore to be looked up
// within one company.
QList<QJsonObject> otherBusinessRoles() {
    return {
        {{"id", 101},
         {"name", "Owner"},
         {"description", "Owns the business"},
         {"access", QJsonArray{"all sections"}}},
        {{"id", 102},
         {"name", "Manager"},
         {"permissions", QJsonArray{"manage inventory", "view reports"}}},
        {{"id", 103}, {"name", "Cashier"}, {"permissions", QJsonArray{"create sales"}}},
        {{"id", 104}, {"name", "Staff"}, {"permissions", QJsonArray{"view products"}}},
    };
}

// Fills the people and roles of a company at the first request that needs them. Each handler calls
// it after finding the caller's company and before reading either list.
void seed(DemoState& s, qint64 company) {
    DemoUsersRoles& d = s.usersRoles;
    // Without this check, each request would put the demo lists back and undo earlier status
    // changes and deletions.
    if (d.seeded.contains(company)) return;
    d.seeded.insert(company);
    const bool first = company == DemoState::kDemoCompanyId;
    QJsonArray people;
    // Taken by value because the loop adds keys to the entry.
    for (QJsonObject person : first ? firstBusinessPeople() : otherBusinessPeople()) {
        // Gives each person one id key: an entry that already has "user_id" gets its number there,
        // the others under "id". With the counter at 10, the 22 people of the first business take
        // 10 to 31, and the last has "user_id" 31 and no "id". The counter belongs to the state,
        // so the next business seeded goes on from there.
        person.insert(person.contains(u"user_id"_s) ? u"user_id"_s : u"id"_s, s.nextUserId++);
        person.insert(u"company_id"_s, company);
        people.append(person);
    }
    d.people.insert(company, people);
    QJsonArray roles;
    for (const QJsonObject& role : first ? firstBusinessRoles() : otherBusinessRoles())
        roles.append(role);
    // Roles go in as they are written, without the numbering and the company id that people get,
    // so a missing or differently named id reaches the client.
    d.roles.insert(company, roles);
}

// ---- lookups ------------------------------------------------------------------------------------

QString idOf(const QJsonObject& person) {
    // "id" wins over "user_id", matching the two keys seed() may have used.
    const QJsonValue id =
        person.contains(u"id"_s) ? person.value(u"id"_s) : person.value(u"user_id"_s);
    // Always text, because ids from the request path are text: the number 31 becomes "31" and
    // equals the path's "31". A person with neither key would come out as "0", which is why people
    // must pass through seed() first.
    return id.isString() ? id.toString() : QString::number(id.toInteger());
}

// Where a user of the business is: a sign-in account (index into s.users) or a listed person
// (index into the company's people); -1 when neither.
struct Found {
    // Both are positions, good only until the list they point into changes. Handlers look at the
    // account first and use the person only when there is no account.
    qsizetype account = -1;
    qsizetype person = -1;
    bool any() const { return account >= 0 || person >= 0; }
};

// Searches both places where a user of the business can be. Neither loop stops at a match, so
// among equal ids the last would win. The caller must have seeded the company.
Found findUser(DemoState& s, qint64 company, const QString& id) {
    Found found;
    // The accounts of all businesses share one list, so the company has to match too; otherwise
    // one business could suspend or delete the users of another.
    for (qsizetype i = 0; i < s.users.size(); ++i)
        if (s.users[i].id() == id && s.users[i].companyId() == company) found.account = i;
    const QJsonArray& people = s.usersRoles.people[company];
    for (qsizetype i = 0; i < people.size(); ++i)
        if (idOf(people[i].toObject()) == id) found.person = i;
    return found;
}

// The two checks differ in reach: accounts are searched without regard to company, listed people
// only within this one. So an address listed in another business can still be used here, unless a
// sign-in account has it.
bool emailTaken(DemoState& s, qint64 company, const QString& email) {
    if (s.userByEmail(email)) return true;
    // The const view lets the loop read the stored array without making Qt detach a copy of it.
    for (const QJsonValue& person : std::as_const(s.usersRoles.people[company]))
        if (person.toObject().value(u"email"_s).toString().compare(email, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Returns the name as the role list spells it, not as the caller typed it: " cashier " gives
// "Cashier". The first match wins. No value means there is no such role, and a blank name ends
// there too, since each seeded role has a name.
std::optional<QString> roleNamed(DemoState& s, qint64 company, const QString& name) {
    for (const QJsonValue& role : std::as_const(s.usersRoles.roles[company])) {
        const QString roleName = role.toObject().value(u"name"_s).toString();
        if (roleName.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0) return roleName;
    }
    return std::nullopt;
}

// Also the answer for an id that exists in another business, since findUser() looks only in the
// caller's own.
DevResponse userNotFound() {
    return DevResponse::error(404, u"User not found."_s);
}

// ---- handlers -----------------------------------------------------------------------------------

DevResponse listUsers(const DevRequest& r, DemoState& s) {
    // The company comes from the signed-in account, not from the request, so a caller can't ask
    // for the users of another business.
    const DemoUser* me = s.userFor(r);
    if (!me) return DevResponse::unauthorized();
    const qint64 company = me->companyId();
    seed(s, company);
    QJsonArray list;
    // Sign-in accounts come first, the caller's own among them, then the listed people in seeding
    // order. Users added with createUser() therefore appear before the demo people.
    for (const DemoUser& account : std::as_const(s.users))
        if (account.companyId() == company) list.append(account.json);
    // Sent as stored, with their mixed keys and types left alone; evening them out here would take
    // away the variety the demo data is there to show.
    for (const QJsonValue& person : std::as_const(s.usersRoles.people[company]))
        list.append(person);
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, list}});
}

// Checks all fields, gathers the complaints and writes only if there are none. The new user
// becomes a sign-in account, not an entry in the company's people, so deleteUser() and
// toggleUserStatus() later find it through the account index.
DevResponse createUser(const DevRequest& r, DemoState& s) {
    const DemoUser* me = s.userFor(r);
    if (!me) return DevResponse::unauthorized();
    // Copied now, because `me` is not to be read after addUser() below: a list that grows may move
    // its elements.
    const qint64 company = me->companyId();
    // Has to come before the checks: the role is looked up in the seeded roles and the e-mail
    // address in the seeded people.
    seed(s, company);
    const QJsonObject body = r.json();
    // A missing field or one that is not text reads as empty, so it meets the same "required"
    // check as a blank one.
    const QString fullName = body.value(u"fullName"_s).toString().trimmed();
    const QString email = body.value(u"email"_s).toString().trimmed();
    const QString phone = body.value(u"phoneNumber"_s).toString().trimmed();
    // Left untrimmed, since roleNamed() trims both sides when it compares.
    const QString role = body.value(u"role"_s).toString();
    const QString password = body.value(u"password"_s).toString();
    const QString confirmation = body.value(u"password_confirmation"_s).toString();

    static const QRegularExpression emailShape(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    // Keyed by field name, each with a list of messages. The fields are checked independently, so
    // one answer can report several, while the else branches keep it to one message per field.
    QJsonObject errors;
    if (fullName.isEmpty())
        errors.insert(u"fullName"_s, QJsonArray{u"The full name field is required."_s});
    if (email.isEmpty())
        errors.insert(u"email"_s, QJsonArray{u"The email field is required."_s});
    else if (!emailShape.match(email).hasMatch())
        errors.insert(u"email"_s, QJsonArray{u"The email must be a valid email address."_s});
    else if (emailTaken(s, company, email))
        errors.insert(u"email"_s, QJsonArray{u"The email has already been taken."_s});
    // Read with * further down without another test. That holds because a missing role adds an
    // error, and any error returns before then.
    const std::optional<QString> roleName = roleNamed(s, company, role);
    if (!roleName) errors.insert(u"role"_s, QJsonArray{u"The selected role is invalid."_s});
    // A missing password has length 0 and fails here. The confirmation is compared only once the
    // length is right, so a short password that also differs reports just its length.
    if (password.size() < 8)
        errors.insert(u"password"_s, QJsonArray{u"The password must be at least 8 characters."_s});
    else if (password != confirmation)
        errors.insert(u"password"_s, QJsonArray{u"The password confirmation does not match."_s});
    // The last exit before the state changes; a refused request leaves no half-made user.
    if (!errors.isEmpty()) return invalidData(errors);

    // A sign-in account: the new user signs in with the password exactly as it was sent.
    DemoUser& account = s.addUser(fullName, email, password, *roleName, company);
    // Stored under "phone_number", while the request and the reply use "phoneNumber"; listUsers()
    // shows the stored key. The phone is optional, and a missing one is kept as empty text.
    account.json.insert(u"phone_number"_s, phone);
    // Built by hand in the keys the request uses. The id and the stamps are read back from the
    // stored account so that they agree with what listUsers() sends later.
    const QJsonObject created{{u"id"_s, account.json.value(u"id"_s)},
                              {u"fullName"_s, fullName},
                              {u"email"_s, email},
                              {u"phoneNumber"_s, phone},
                              {u"role"_s, *roleName},
                              {u"isActive"_s, 1},
                              {u"company_id"_s, company},
                              {u"created_at"_s, account.json.value(u"created_at"_s)},
                              {u"updated_at"_s, account.json.value(u"updated_at"_s)}};
    return DevResponse::json(201, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"User created successfully."_s},
                                              {u"user"_s, created}});
}

// Refuses in a fixed order: not signed in, bad flag, unknown user, own account. Nothing is written
// until all four have passed.
DevResponse toggleUserStatus(const DevRequest& r, DemoState& s) {
    const DemoUser* me = s.userFor(r);
    if (!me) return DevResponse::unauthorized();
    const qint64 company = me->companyId();
    seed(s, company);
    const QString id = r.params.value(0);
    const QJsonValue flag = r.json().value(u"isActive"_s);
    // The flag must be a JSON number, so true, the text "1" and a missing flag are refused, and so
    // is 2.
    if (!flag.isDouble() || (flag.toInteger() != 0 && flag.toInteger() != 1))
        return invalidData(
            QJsonObject{{u"isActive"_s, QJsonArray{u"The is active field must be 0 or 1."_s}}});
    const Found found = findUser(s, company, id);
    if (!found.any()) return userNotFound();
    // Stops the caller from suspending the account the request was made with. Both sides are text,
    // as in findUser().
    if (id == me->id())
        return DevResponse::error(403, u"You cannot change the status of your own account."_s);
    const QString status = flag.toInteger() == 1 ? u"active"_s : u"suspended"_s;
    QJsonObject user;
    if (found.account >= 0) {
        // A reference into the stored account, so the inserts change it in place; `user` is a copy
        // for the reply.
        QJsonObject& json = s.users[found.account].json;
        json.insert(u"status"_s, status);
        json.insert(u"updated_at"_s, ago(0));
        user = json;
    } else {
        QJsonArray& people = s.usersRoles.people[company];
        // toObject() hands out a copy, so the edits stay invisible until the object is put back
        // into the array below.
        user = people[found.person].toObject();
        // A person may carry the state under other keys. Someone seeded with "isActive" 1 and then
        // suspended would otherwise say both "active" and "suspended"; after this only "status"
        // remains.
        user.remove(u"isActive"_s);
        user.remove(u"user_status"_s);
        user.insert(u"status"_s, status);
        user.insert(u"updated_at"_s, ago(0));
        people[found.person] = user;
    }
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"User status updated."_s},
                                              {u"user"_s, user}});
}

// Removes either the sign-in account with its tokens or the listed person. A deleted person stays
// away while this state lives, as seed() won't fill the same company twice.
DevResponse deleteUser(const DevRequest& r, DemoState& s) {
    const DemoUser* me = s.userFor(r);
    if (!me) return DevResponse::unauthorized();
    const qint64 company = me->companyId();
    seed(s, company);
    const QString id = r.params.value(0);
    const Found found = findUser(s, company, id);
    if (!found.any()) return userNotFound();
    if (id == me->id()) return DevResponse::error(403, u"You cannot delete your own account."_s);
    if (found.account >= 0) {
        // Moves the later accounts down, so neither `found` nor `me` may be used from here on. The
        // loop below compares with `id`, which is a copy of its own.
        s.users.removeAt(found.account);
        // Ends the sessions of the deleted user, who may hold several tokens. erase() returns the
        // entry after the removed one, so the iterator moves on only when nothing was erased;
        // advancing an erased iterator would be invalid.
        for (auto it = s.tokens.begin(); it != s.tokens.end();)
            it = it.value() == id ? s.tokens.erase(it) : std::next(it);
    } else {
        s.usersRoles.people[company].removeAt(found.person);
    }
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"User deleted successfully."_s}});
}

DevResponse listRoles(const DevRequest& r, DemoState& s) {
    const DemoUser* me = s.userFor(r);
    if (!me) return DevResponse::unauthorized();
    // This may be the first request of the business, and without seeding the list would be empty.
    seed(s, me->companyId());
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Roles retrieved successfully."_s},
                                              {u"roles"_s, s.usersRoles.roles[me->companyId()]}});
}

}  // namespace

void installUsersRolesRoutes(DevServer& server) {
    server.route(u"GET"_s, u"/api/allUsers"_s, listUsers);
    server.route(u"POST"_s, u"/api/createUser"_s, createUser);
    // The group in brackets captures the user id, which the handler reads as r.params.value(0):
    // "/api/toggleUserStatus/31" gives "31". It takes at least one character and no slash.
    server.route(u"PUT"_s, u"/api/toggleUserStatus/([^/]+)"_s, toggleUserStatus);
    server.route(u"DELETE"_s, u"/api/deleteUser/([^/]+)"_s, deleteUser);
    server.route(u"GET"_s, u"/api/roles"_s, listRoles);
}
