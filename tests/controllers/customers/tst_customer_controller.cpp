/*
 * Drives the customer list controller against a dev server whose routes are swapped per test, and
 * checks filtering, paging, ticking, reloading, payment reminders and changes of session.
 * Registering the controller starts its first load, so a test signs in and sets its overrides
 * before that and then waits until loading ends. From there it calls the controller directly and
 * reads back its state, the server's request log, the writes still on their way and the notice
 * shown. The helpers at the top build customers numbered from 1, so the expected ids of a page can
 * be worked out by hand.
 */
#include "bindings/snackbar_notices.h"
#include "bindings/widget_ports.h"
#include "controllers/customers/customer_controller.h"
#include "controllers/leave_guard.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "platform/widgets/snackbar.h"
#include "services/auth_service.h"
#include "services/writes_on_their_way.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QJsonArray>
#include <QScopeGuard>
#include <QtTest>

namespace tst_customer_controller {

using namespace Qt::Literals::StringLiterals;

namespace {
// Notices kept instead of shown: what a controller tells, with no window at all.
class KeptNotices : public UserNotices {
public:
    // The list belongs to the test and must outlive this object, which holds only the pointer. The
    // test can therefore still read the notices after handing ownership of this object to
    // UserNotices.
    explicit KeptNotices(QList<Notice>* kept) : m_kept(kept) {}
    void show(const Notice& notice) override { m_kept->append(notice); }
    void dismiss(const QString&) override {}
    void clearAll() override {}
    bool isShowing() const override { return false; }

private:
    QList<Notice>* m_kept;
};

// An empty name is replaced by one made from the id, such as "Customer 5", so a customer with a
// truly empty name has to be patched afterwards, as reminderOutcome() does. The two status texts
// differ in letter case on purpose of the data: "Active" must be read as active and "suspended" as
// inactive.
QJsonObject customer(int id, bool active, const QString& name = {}) {
    return {{"id", id},
            {"name", name.isEmpty() ? u"Customer %1"_s.arg(id) : name},
            {"email", u"c%1@shop.test"_s.arg(id)},
            {"status", active ? "Active" : "suspended"}};
}

// `active` active customers, then `inactive` inactive ones, numbered from 1.
QJsonArray shop(int active, int inactive = 0) {
    // The active ones take the lowest ids: shop(9, 3) gives 1 to 9 active and 10 to 12 inactive.
    // The ids ascend, which lets a test check the order by checking that they are sorted.
    QJsonArray list;
    for (int i = 1; i <= active + inactive; ++i) list.append(customer(i, i <= active));
    return list;
}

// The handler captures its own copy of the list, so it can be built from a temporary and keeps
// answering after the caller's array is gone.
DevServer::Handler listOf(const QJsonArray& customers) {
    return [customers](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"data", customers}});
    };
}

// The path is matched by its beginning, so "/api/customers" also takes in everything below it. To
// count one customer's requests, end the prefix with a slash: "/api/customers/1/" does not match
// customer 10.
int countOf(TestEnv& env, const QString& method, const QString& pathStart) {
    int n = 0;
    for (const LoggedRequest& r : env.server()->requests())
        if (r.method == method && r.path.startsWith(pathStart)) ++n;
    return n;
}

// A signed-in session whose customer list is `customers`, with the controller registered and
// its first load done.
CustomerController* loaded(TestEnv& env, const QJsonArray& customers) {
    // The order matters: the controller loads as soon as it is registered, so the session and the
    // answer must be in place by then. Registered first, it would find no token and end with an
    // error instead of a list.
    env.signInAs(DemoState::kAdminEmail);
    env.server()->override(u"GET"_s, u"/api/customers"_s, listOf(customers));
    CustomerController* c = CustomerController::findOrRegister();
    waitUntil([c] { return !c->isLoading(); });
    return c;
}

// Reduces customers to their ids in the order given, so that one comparison checks both which rows
// are there and how they are ordered.
QList<qint64> ids(const QList<Customer>& customers) {
    QList<qint64> out;
    for (const Customer& c : customers) out << c.id;
    return out;
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot named with _data supplies the rows for the
// test of the same name. Every test builds its own TestEnv, so the session, overrides and request
// log are set up anew for each row.
class TestCustomerController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filters_data() {
        QTest::addColumn<CustomerFilter>("filter");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("lastPageRows");
        // A page holds 8 rows. All 12 customers make two pages with 12 - 8 = 4 on the last, the 9
        // active ones leave 1 for the second page, and the 3 inactive ones fit on one.
        QTest::newRow("all") << CustomerFilter::all << 12 << 2 << 4;
        QTest::newRow("active") << CustomerFilter::active << 9 << 2 << 1;
        QTest::newRow("inactive") << CustomerFilter::inactive << 3 << 1 << 3;
    }
    void filters() {
        QFETCH(CustomerFilter, filter);
        QFETCH(int, listed);
        QFETCH(int, pages);
        QFETCH(int, lastPageRows);
        TestEnv env(true);
        CustomerController* c = loaded(env, shop(9, 3));
        // Moves off page 1 and ticks a row there first, so that the checks after setFilter() prove
        // a reset and do not merely find the starting state. The tick comes after the move because
        // moving clears the ticks.
        c->goTo(2);
        c->toggleSelect(9);
        c->setFilter(filter);
        QCOMPARE(c->page(), 1);
        QVERIFY(c->selectedIds().isEmpty());
        const QList<Customer> shown = c->filteredCustomers();
        QCOMPARE(shown.size(), listed);
        // The server's order is kept.
        const QList<qint64> order = ids(shown);
        // The ids were sent in ascending order, so a filtered list that is still sorted has not
        // been rearranged.
        QVERIFY(std::is_sorted(order.cbegin(), order.cend()));
        for (const Customer& one : shown)
            QVERIFY(filter == CustomerFilter::all ||
                    one.isActive == (filter == CustomerFilter::active));
        QCOMPARE(c->totalPages(), pages);
        c->goTo(pages);
        QCOMPARE(c->pagedCustomers().size(), lastPageRows);
        // The text carries the type's name in front of the value, for example
        // "CustomerFilter.active".
        QCOMPARE(customerFilterText(filter),
                 u"CustomerFilter."_s + (filter == CustomerFilter::all      ? u"all"_s
                                         : filter == CustomerFilter::active ? u"active"_s
                                                                            : u"inactive"_s));
    }

    void paging_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("goTo");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QList<qint64>>("rows");
        // An empty list still counts as one page, so the page number stays at 1 and never falls to
        // 0.
        QTest::newRow("no customers") << 0 << 1 << 1 << 1 << QList<qint64>{};
        QTest::newRow("16: exactly two pages")
            << 16 << 2 << 2 << 2 << QList<qint64>{9, 10, 11, 12, 13, 14, 15, 16};
        // 17 customers at 8 to a page fill two pages and leave one row for a third. The rows below
        // ask for pages 4, 0 and -5 of the same list and expect the number to be brought into the
        // range 1 to 3.
        QTest::newRow("17: the last page holds one") << 17 << 3 << 3 << 3 << QList<qint64>{17};
        QTest::newRow("17: past the end gives the last page")
            << 17 << 4 << 3 << 3 << QList<qint64>{17};
        QTest::newRow("17: 0 gives the first page")
            << 17 << 0 << 1 << 3 << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("17: below 0 gives the first page")
            << 17 << -5 << 1 << 3 << QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8};
    }
    void paging() {
        QFETCH(int, count);
        QFETCH(int, goTo);
        QFETCH(int, page);
        QFETCH(int, pages);
        QFETCH(QList<qint64>, rows);
        TestEnv env(true);
        CustomerController* c = loaded(env, shop(count));
        // Gives the move something to clear. In the row without customers the id 1 is not in the
        // list, and the selection must still be empty after the move.
        c->toggleSelect(1);
        c->goTo(goTo);
        QCOMPARE(c->page(), page);
        QCOMPARE(c->totalPages(), pages);
        QCOMPARE(ids(c->pagedCustomers()), rows);
        // Every move clears the ticks, a move to the same page too.
        QVERIFY(c->selectedIds().isEmpty());
        if (rows.isEmpty()) {
            // With no rows, "every visible row is ticked" would hold trivially, yet the answer
            // must be no. Toggling then has nothing to add and leaves the selection empty.
            QVERIFY(!c->isAllVisibleSelected());
            c->toggleSelectAllVisible();
            QVERIFY(c->selectedIds().isEmpty());
        }
    }

    void selectAllOfTheVisiblePage() {
        TestEnv env(true);
        CustomerController* c = loaded(env, shop(17));
        // Leaves the page partly ticked (1 and 6 after the second tap on 4). The toggle must then
        // fill in the missing rows; it clears the page only once all 8 are ticked.
        for (qint64 id : {1, 4, 6}) c->toggleSelect(id);
        c->toggleSelect(4);  // a second tap unticks
        QCOMPARE(c->selectedIds(), (QSet<qint64>{1, 6}));
        QVERIFY(!c->isAllVisibleSelected());
        c->toggleSelectAllVisible();
        QCOMPARE(c->selectedIds(), (QSet<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
        QVERIFY(c->isAllVisibleSelected());
        c->toggleSelectAllVisible();
        QVERIFY(c->selectedIds().isEmpty());

        // Ticking all of page 1 says nothing about page 2, which starts unticked.
        c->toggleSelectAllVisible();
        c->nextPage();
        QCOMPARE(c->page(), 2);
        QVERIFY(c->selectedIds().isEmpty());
        QVERIFY(!c->isAllVisibleSelected());
        c->toggleSelectAllVisible();
        QCOMPARE(c->selectedIds(), (QSet<qint64>{9, 10, 11, 12, 13, 14, 15, 16}));
        c->clearSelection();
        QVERIFY(c->selectedIds().isEmpty());
    }

    // One load at a time: a second call while the first runs sends nothing.
    void onlyOneLoadAtATime() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        AnswerGate gate;
        // The gate has to be in place before the controller is registered, because it is the very
        // first load that must be held open.
        env.server()->override(u"GET"_s, u"/api/customers"_s, gate.hold(listOf(shop(3))));
        CustomerController* c = CustomerController::findOrRegister();
        QVERIFY(c->isLoading());
        // This await ends while the gate is still closed, so the second call returns without
        // waiting for the first load. The controller is still loading afterwards, which shows that
        // the refused call did not reset the flag either.
        awaitTask(c->fetchCustomers());
        QVERIFY(c->isLoading());
        gate.release();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->customers().size(), 3);
        // Counted after the load is over, so a second request sent at any point up to then would
        // show up here.
        QCOMPARE(countOf(env, u"GET"_s, u"/api/customers"_s), 1);
        QCOMPARE(Registry::instance().find<CustomerController>(), c);
    }

    // A failed reload keeps what was listed; the next success empties the error and goes back
    // to page 1.
    void failedReloadKeepsTheList() {
        TestEnv env(true);
        CustomerController* c = loaded(env, shop(12));
        // Page 2 exists because 12 customers make two pages. Being there tells the two reloads
        // apart: the failed one leaves the page at 2, the successful one sets it back to 1.
        c->goTo(2);
        env.server()->override(u"GET"_s, u"/api/customers"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::error(503, u"Maintenance"_s);
        });
        awaitTask(c->fetchCustomers());
        QCOMPARE(c->customers().size(), 12);
        QCOMPARE(c->error(), u"Failed to fetch customers (503)"_s);
        QCOMPARE(c->page(), 2);

        env.server()->override(u"GET"_s, u"/api/customers"_s, listOf(shop(5)));
        awaitTask(c->fetchCustomers());
        QCOMPARE(c->customers().size(), 5);
        QVERIFY(c->error().isEmpty());
        QCOMPARE(c->page(), 1);
    }

    void firstLoadWithoutAToken() {
        TestEnv env(true);
        // Registered without signing in: the load still ends, with an error, and the empty request
        // log shows that the token is checked before anything is sent.
        CustomerController* c = CustomerController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->error(), u"User not authenticated"_s);
        QVERIFY(c->customers().isEmpty());
        QVERIFY(env.server()->requests().isEmpty());
    }

    // One request per customer at a time; different customers side by side. Each counts as on its
    // way until its answer has been told, so that ending the session meanwhile asks first.
    void remindersInFlight() {
        TestEnv env(true);
        CustomerController* c = loaded(env, shop(3));
        AnswerGate gate;
        // The path is a pattern, so one override and one gate hold the reminders of all customers.
        env.server()->override(
            u"POST"_s, u"/api/customers/\\d+/send-reminder"_s,
            gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(200, QJsonObject{{"status", "success"}});
            }));
        // Copies are taken because the list is reloaded below while both reminders are still
        // running.
        const Customer first = c->customers().at(0);
        const Customer second = c->customers().at(1);
        // The reminders are started without awaiting them, since their answers are held back. The
        // id is marked as sending before the call returns, which is what lets the repeated call
        // for the same customer be turned away.
        c->sendReminder(first);
        QVERIFY(c->isSending(first.id));
        c->sendReminder(first);
        c->sendReminder(second);
        QCOMPARE(c->sendingIds(), (QSet<qint64>{first.id, second.id}));
        // A reload meanwhile leaves the reminders alone.
        awaitTask(c->fetchCustomers());
        QCOMPARE(c->sendingIds(), (QSet<qint64>{first.id, second.id}));
        QCOMPARE(WritesOnTheirWay::instance().count(), 2);
        // A kind is listed once however many writes of it are running: the count is 2 here, the
        // list has one entry, and the question speaks of a single reminder.
        const QList<WritesOnTheirWay::Kind> onTheirWay = WritesOnTheirWay::instance().kinds();
        QCOMPARE(onTheirWay,
                 QList<WritesOnTheirWay::Kind>{WritesOnTheirWay::Kind::PaymentReminder});
        QCOMPARE(LeaveGuard::question(onTheirWay), u"A payment reminder is still being sent."_s);
        // Two answers are held, one per customer, because the repeated call for the first customer
        // sent nothing.
        gate.release(2);
        QVERIFY(waitUntil([c] { return c->sendingIds().isEmpty(); }));
        QCOMPARE(WritesOnTheirWay::instance().count(), 0);
        QCOMPARE(countOf(env, u"POST"_s, u"/api/customers/1/"_s), 1);
        QCOMPARE(countOf(env, u"POST"_s, u"/api/customers/2/"_s), 1);
    }

    void reminderOutcome_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");  // 0: no token; -1: the connection is dropped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("sent") << "Ada" << 200
                              << QByteArray(R"({"status":"success","message":"Sent to Ada"})")
                              << "Reminder Sent"
                              << "Sent to Ada";
        QTest::newRow("refused") << "Ada" << 422
                                 << QByteArray(R"({"status":"error","message":"No e-mail"})")
                                 << "Failed"
                                 << "No e-mail";
        // The HTTP status outweighs the body: a 500 is a failure even when the body says success.
        // With no message in the body, the text falls back to a fixed one that carries the status
        // code.
        QTest::newRow("refused, claiming success")
            << "" << 500 << QByteArray(R"({"status":"success"})") << "Failed"
            << "Failed to send reminder (500)";
        QTest::newRow("no token") << "Ada" << 0 << QByteArray() << "Error"
                                  << "User not authenticated";
        // The answer was cut short after the request went out: the reminder may have been sent.
        QTest::newRow("answer cut short")
            << "Ada" << -1 << QByteArray() << "Error"
            << "No answer came through; the payment reminder to Ada may have been sent. Sending "
               "another asks first.";
        // A page that is not the server's answer (a captive portal's) says nothing of it either.
        QTest::newRow("an HTML page")
            << "Ada" << 200 << QByteArray("<html><body>Sign in to the network</body></html>")
            << "Error"
            << "No answer came through; the payment reminder to Ada may have been sent. Sending "
               "another asks first.";
    }
    void reminderOutcome() {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, title);
        QFETCH(QString, message);
        TestEnv env(true);
        QJsonObject one = customer(5, true);
        // Set afterwards because customer() would turn the empty name of one row into "Customer
        // 5".
        one.insert(u"name"_s, name);
        CustomerController* c = loaded(env, QJsonArray{one});
        env.server()->override(u"POST"_s, u"/api/customers/5/send-reminder"_s,
                               [status, body](const DevRequest&, DemoState&) {
                                   return status < 0 ? DevResponse::dropped()
                                                     : DevResponse::raw(status, body,
                                                                        u"application/json"_s);
                               });
        // Signs out only after the list has loaded, so there is still a customer to send a
        // reminder to. Clearing the log next leaves only what sendReminder() itself sends.
        if (status == 0) env.auth().logoutLocal();
        env.server()->clearLog();
        awaitTask(c->sendReminder(c->customers().first()));
        QVERIFY(c->sendingIds().isEmpty());
        QCOMPARE(Snackbar::currentTitle(), title);
        QCOMPARE(Snackbar::currentMessage(), message);
        const QList<LoggedRequest> log = env.server()->requests();
        // Exactly one entry also in the cut-short and HTML rows: an uncertain outcome does not
        // make the controller send the reminder again by itself.
        QCOMPARE(log.size(), status == 0 ? 0 : 1);
        if (!log.isEmpty())
            QCOMPARE(
                QJsonDocument::fromJson(log.first().body).object().value(u"message"_s).toString(),
                u"Hello %1, this is a friendly payment reminder."_s.arg(name));
    }

    // The reminder's outcome reaches the user through the notice interface, in its own colours.
    void reminderNotices_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<uint>("background");
        QTest::addColumn<uint>("foreground");
        QTest::newRow("sent") << 200 << "Reminder Sent"
                              << "Sent to Ada" << 0xFFECFDF3u << 0xFF027A48u;
        QTest::newRow("refused") << 422 << "Failed"
                                 << "No e-mail" << 0xFFFEF3F2u << 0xFFB42318u;
    }
    void reminderNotices() {
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(uint, background);
        QFETCH(uint, foreground);
        TestEnv env(true);
        CustomerController* c = loaded(env, QJsonArray{customer(5, true)});
        const QByteArray body = status == 200
                                    ? QByteArray(R"({"status":"success","message":"Sent to Ada"})")
                                    : QByteArray(R"({"status":"error","message":"No e-mail"})");
        env.server()->override(u"POST"_s, u"/api/customers/5/send-reminder"_s,
                               [status, body](const DevRequest&, DemoState&) {
                                   return DevResponse::raw(status, body, u"application/json"_s);
                               });
        // Declared before the guard, so it is destroyed after it: the regular notices are
        // installed again while the list that KeptNotices points to still exists.
        QList<Notice> kept;
        UserNotices::install(std::make_unique<KeptNotices>(&kept));
        // A failing QCOMPARE returns from the test at once, so the regular notices are brought
        // back by a guard and not by a call at the end.
        const auto restore = qScopeGuard([] { WidgetPorts::install(); });
        awaitTask(c->sendReminder(c->customers().first()));
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().title, title);
        QCOMPARE(kept.first().message, message);
        // The notice carries only its look; the colours and duration are worked out by the same
        // mapping that the snackbar binding uses, so the checks cover the mapping as well as the
        // controller.
        const Snackbar::Options drawn = SnackbarNotices::drawn(kept.first().look);
        QCOMPARE(drawn.background.rgba(), background);
        QCOMPARE(drawn.foreground.rgba(), foreground);
        QCOMPARE(drawn.durationMs, 3000);
        QVERIFY(drawn.icon.isNull());
    }

    // A sign-in of another business drops what was listed at once and loads its customers; one
    // of the same business reloads and keeps the filter.
    void signIns_data() {
        QTest::addColumn<bool>("otherCompany");
        QTest::newRow("same company") << false;
        QTest::newRow("other company") << true;
    }
    void signIns() {
        QFETCH(bool, otherCompany);
        TestEnv env(true);
        // No override here: the customers come from the dev server's own data, which differs
        // between the two businesses.
        env.signInAs(DemoState::kAdminEmail);
        CustomerController* c = CustomerController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->customers().first().name, u"Chinedu Okeke"_s);
        c->setFilter(CustomerFilter::inactive);
        c->toggleSelectAllVisible();

        const QString email = otherCompany ? DemoState::kOtherAdminEmail : u"manager@ovra.test"_s;
        // Drops the first load from the log, so the single GET counted below can only come from
        // the second sign-in.
        env.server()->clearLog();
        env.signInAs(email);
        if (otherCompany) {
            // Checked before any waiting, so the old rows and ticks must already be gone when the
            // sign-in returns, not only once the new list arrives.
            QVERIFY(c->customers().isEmpty());
            QVERIFY(c->selectedIds().isEmpty());
        }
        QCOMPARE(c->filter(), otherCompany ? CustomerFilter::all : CustomerFilter::inactive);
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        // For the same business the first name is equal before and after, so it is this count that
        // proves a reload took place.
        QCOMPARE(countOf(env, u"GET"_s, u"/api/customers"_s), 1);
        QCOMPARE(c->customers().first().name, otherCompany ? u"Amina Yusuf"_s : u"Chinedu Okeke"_s);
    }
};

}  // namespace tst_customer_controller

// The test class is declared with Q_OBJECT in a .cpp file, so the generated moc code has to be
// included here, after the class.
OVRA_TEST_MAIN(tst_customer_controller::TestCustomerController)
#include "tst_customer_controller.moc"
