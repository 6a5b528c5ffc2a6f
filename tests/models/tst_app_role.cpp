/*
 * Checks how AppRole is built from the differing JSON forms a role can arrive in, and how
 * permission texts are brought to the Section:Action form. Qt Test pairs a slot with the one of
 * the same name plus _data: the _data slot fills a table, then the test slot runs once per row and
 * fetches the columns by name. fromJson is handed the fixed time kNow, so made-up ids can be
 * compared as exact texts. normalizePermission is tested directly and also through the permissions
 * list.
 */
#include "models/app_role.h"
#include "support/test_main.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace tst_app_role {

using namespace Qt::StringLiterals;

namespace {
// Text that fails to parse gives an empty object, not an error, so a typo in a row's literal shows
// up as a role made of fallback values.
QJsonObject obj(const char* json) {
    return QJsonDocument::fromJson(json).object();
}
constexpr qint64 kNow = 1767225600000;  // what the made-up ids carry
}  // namespace

class TestAppRole : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The values streamed into a row must follow these columns in order and type. "<today>" in the
    // last column marks a date that keyForms() works out at run time.
    void keyForms_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("usersCount");
        QTest::addColumn<QString>("dateCreated");

        QTest::newRow("plain")
            << obj(R"({"id": 3, "name": "Manager", "description": "Runs it", "users_count": 4,
                                         "created_at": "2025-01-10"})")
            << "3"
            << "Manager"
            << "Runs it" << 4 << "2025-01-10";
        QTest::newRow("_id, padded texts, count as text")
            << obj(R"({"_id": " r-9 ", "name": "  Cashier ", "description": " Sells ", "users_count": " 12 ",
                       "dateCreated": "01/12/2025"})")
            << "r-9"
            << "Cashier"
            << "Sells" << 12 << "01/12/2025";
        // A blank id counts as missing, so the number 77 under _id is taken and turned into text.
        QTest::newRow("blank id falls to _id")
            << obj(R"({"id": "  ", "_id": 77, "name": "A"})") << "77"
            << "A"
            << "Custom role" << 0 << "<today>";
        // The name is lowercased, its space becomes an underscore and kNow is appended:
        // r_store_manager_1767225600000.
        QTest::newRow("no id: made up from the name")
            << obj(R"({"name": "Store Manager", "date_created": "2025-03-02"})")
            << u"r_store_manager_%1"_s.arg(kNow) << "Store Manager"
            << "Custom role" << 0 << "2025-03-02";
        // The two entries under users must not be read as a count of 2; the search goes on to
        // assigned_users, whose text "3" gives 3.
        QTest::newRow("a list under users is no count; assigned_users is")
            << obj(R"({"id": 1, "name": "Auditor", "users": [1, 2], "assigned_users": "3"})") << "1"
            << "Auditor"
            << "Custom role" << 3 << "<today>";
        // With a null name nothing stands between the two underscores of the made-up id. The
        // unreadable count "x" ends as 0.
        QTest::newRow("nothing readable")
            << obj(R"({"id": null, "name": null, "description": "", "users_count": "x"})")
            << u"r__%1"_s.arg(kNow) << ""
            << "Custom role" << 0 << "<today>";
        // 2.5 is neither rounded nor cut to 2: that key is passed over and users supplies 6.
        QTest::newRow("fractional count is none")
            << obj(R"({"id": 2, "users_count": 2.5, "users": 6})") << "2"
            << ""
            << "Custom role" << 6 << "<today>";
    }
    void keyForms() {
        QFETCH(QJsonObject, json);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(int, usersCount);
        QFETCH(QString, dateCreated);
        const AppRole role = AppRole::fromJson(json, kNow);
        QCOMPARE(role.id, id);
        QCOMPARE(role.name, name);
        QCOMPARE(role.description, description);
        QCOMPARE(role.usersCount, usersCount);
        // The fallback date is the current local day, independent of kNow, and is written month
        // first.
        const QString today = QDate::currentDate().toString(u"MM/dd/yyyy"_s);
        QCOMPARE(role.dateCreated, dateCreated == "<today>"_L1 ? today : dateCreated);
    }

    void permissionForms_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QStringList>("permissions");
        QTest::newRow("verb phrases, a blank dropped")
            << obj(R"({"permissions": ["view products", "  ", "Manage users"]})")
            << QStringList{"Products:Read", "Users:All"};
        QTest::newRow("objects by name; one without a name skipped")
            << obj(R"({"permissions": [{"name": "edit invoices"}, {"id": 4}, {"name": null}]})")
            << QStringList{"Invoices:Update"};
        QTest::newRow("objects and texts mixed, object first")
            << obj(R"({"permissions": [{"name": "list sales"}, "POS", 7]})")
            << QStringList{"Sales:Read", "POS", "7"};
        // A text that already has a colon is not split into verb and section again; only the first
        // letter of "customers" is raised.
        QTest::newRow("already Section:Action")
            << obj(R"({"permissions": ["Sales:All", "customers:Update"]})")
            << QStringList{"Sales:All", "Customers:Update"};
        // A permissions list that is present settles the matter even when empty, so a role
        // stripped of its permissions does not regain "POS" from access.
        QTest::newRow("empty list: access not read")
            << obj(R"({"permissions": [], "access": ["POS"]})") << QStringList{};
        // Entries from access are trimmed and blanks dropped, but they are not normalized: "view
        // things" does not become "Things:Read".
        QTest::newRow("no permissions: access as given, trimmed")
            << obj(R"({"access": ["  POS ", "", "view things"]})")
            << QStringList{"POS", "view things"};
        QTest::newRow("permissions not a list: access")
            << obj(R"({"permissions": "all", "access": ["Dashboard"]})")
            << QStringList{"Dashboard"};
        QTest::newRow("neither") << obj(R"({"access": "POS"})") << QStringList{};
    }
    void permissionForms() {
        QFETCH(QJsonObject, json);
        QFETCH(QStringList, permissions);
        QCOMPARE(AppRole::fromJson(json, kNow).permissions, permissions);
    }

    void normalizePermission_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("view") << "view products"
                              << "Products:Read";
        QTest::newRow("read") << "read reports"
                              << "Reports:Read";
        QTest::newRow("list") << "list sales"
                              << "Sales:Read";
        QTest::newRow("add") << "add users"
                             << "Users:Create";
        QTest::newRow("create") << "create invoices"
                                << "Invoices:Create";
        QTest::newRow("update") << "update stock"
                                << "Stock:Update";
        QTest::newRow("edit") << "edit invoices"
                              << "Invoices:Update";
        QTest::newRow("delete") << "delete products"
                                << "Products:Delete";
        QTest::newRow("remove") << "remove users"
                                << "Users:Delete";
        QTest::newRow("manage, any case") << "Manage USERS"
                                          << "Users:All";
        // A verb without a mapping becomes the action itself, with its first letter raised. Runs
        // of spaces collapse, and the remaining words together form the section.
        QTest::newRow("other verb, long section") << "export  sales   report"
                                                  << "Sales Report:Export";
        // A single word has no verb, so it stays a bare section name. Its capitals are kept,
        // unlike "USERS" above, which is lowered to "Users".
        QTest::newRow("one word keeps its case") << "POS"
                                                 << "POS";
        QTest::newRow("one word raised") << "  dashboard "
                                         << "Dashboard";
        QTest::newRow("blank") << "   "
                               << "";
    }
    void normalizePermission() {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        QCOMPARE(AppRole::normalizePermission(text), normalized);
    }

    void countIsReplacedByACopy() {
        const AppRole role =
            AppRole::fromJson(obj(R"({"id": 1, "name": "A", "users_count": 9})"), kNow);
        const AppRole recounted = role.withUsersCount(2);
        QCOMPARE(recounted.usersCount, 2);
        QCOMPARE(role.usersCount, 9);
        // Setting the count back to 9 must give a role equal to the first one, which shows that
        // the copy carried the other compared fields over.
        QCOMPARE(recounted.withUsersCount(9), role);
    }
};

}  // namespace tst_app_role

OVRA_TEST_GUILESS_MAIN(tst_app_role::TestAppRole)
#include "tst_app_role.moc"
