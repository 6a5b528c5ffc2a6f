#include "controllers/contact_support/feedback_list_controller.h"
#include "controllers/contact_support/live_chat_controller.h"
#include "controllers/inventory/add_product_controller.h"
#include "controllers/nav_controller.h"
#include "controllers/pos/pos_controller.h"
#include "controllers/users_roles_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/custom_nav_bar.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/navtile.h"
#include "custom/widgets/primary_button.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/app_client.h"
#include "support/await_task.h"
#include "support/reply_counter.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "views/contact_support/layouts/feedback/feedback_variant_state.h"
#include "views/contact_support/layouts/feedback/widget/chat_list_tile.h"
#include "views/contact_support/layouts/feedback/widget/conversation_list.h"
#include "views/login/widget/login_form.h"
#include "views/profile/profile_settings.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace tst_nav_controller {

using namespace Qt::Literals::StringLiterals;

using namespace AppClient;

namespace {
QString activeRow() {
    CustomNavBar* bar = shownDrawer();
    QStringList active;
    if (bar)
        for (const Navtile* tile : bar->rows())
            if (tile->isActive()) active << tile->label();
    return active.join(u',');
}

QStringList asked(const DevServer& server) {
    QStringList out;
    for (const LoggedRequest& r : server.requests()) out << r.method + u' ' + r.path;
    return out;
}

}  // namespace

class TestNavController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { DialogHost::closeAll(); }

    // Each section opened from the drawer replaces the one left: the left page and what it
    // registered end, the home page stays at the bottom, and its row brings it back.
    void drawerTapsCloseWhatTheyLeave_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("desktop") << 1280;
        QTest::newRow("tablet") << 900;
    }
    void drawerTapsCloseWhatTheyLeave() {
        QFETCH(int, width);
        Client client(width);
        client.signedInAs(DemoState::kAdminEmail, u"/dashboard"_s);
        const QPointer<QWidget> home = top();
        Registry& registry = Registry::instance();

        QVERIFY(tapRow(u"Customers"_s));
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{"/dashboard", "/customers"}));
        const QPointer<QWidget> customers = top();
        const int boundWithCustomers = registry.routeScopedCount();

        QVERIFY(tapRow(u"Reports"_s));
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{"/dashboard", "/reports"}));
        QVERIFY(customers.isNull());
        QCOMPARE(activeRow(), u"Reports"_s);

        QVERIFY(tapRow(u"Customers"_s));
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{"/dashboard", "/customers"}));
        QCOMPARE(registry.routeScopedCount(), boundWithCustomers);  // the reports page's ended

        QVERIFY(tapRow(u"Dashboard"_s));
        QCOMPARE(Navigator::instance().routeStack(), QStringList{u"/dashboard"_s});
        QCOMPARE(top(), home.data());
        QCOMPARE(activeRow(), u"Dashboard"_s);
        // The guard still runs for every section opened.
        QVERIFY(tapRow(u"Settings"_s));
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{"/dashboard", "/settings"}));
    }

    // The support chat polls its conversation while shown; leaving it by the drawer ends the
    // poll with the page.
    void leavingTheChatStopsItsPoll() {
        Client client;
        client.signedInAs(DemoState::kAdminEmail, u"/dashboard"_s);
        QVERIFY(tapRow(u"Contact Support"_s));
        Navigator::instance().toNamed(u"/feedbackscreen"_s);
        settle();
        auto* list = Registry::instance().find<FeedbackListController>();
        QVERIFY(list);
        QVERIFY(waitUntil([list] { return !list->isLoading() && !list->tickets().isEmpty(); }));
        settle();
        auto* state = top()->findChild<FeedbackVariantState*>();
        QVERIFY(state);
        QPointer<LiveChatController> chat = state->chatC();
        chat->setPollInterval(40);
        auto* conversations = top()->findChild<ConversationList*>();
        QVERIFY(conversations && !conversations->tiles().isEmpty());
        QTest::mouseClick(conversations->tiles().first(), Qt::LeftButton);
        QVERIFY(
            waitUntil([&] { return chat && chat->isPolling() && !chat->messages().isEmpty(); }));
        const auto ticketReads = [&client] {
            int n = 0;
            for (const LoggedRequest& r : client.env.server()->requests())
                n += r.method == u"GET"_s && r.path.startsWith(u"/api/support-tickets/"_s);
            return n;
        };
        client.env.server()->clearLog();
        QVERIFY(waitUntil([&] { return ticketReads() >= 2; }));  // the poll runs

        ReplyCounter replies;
        client.env.server()->clearLog();
        QVERIFY(tapRow(u"Dashboard"_s));
        QCOMPARE(Navigator::instance().routeStack(), QStringList{u"/dashboard"_s});
        QVERIFY(chat.isNull());
        QVERIFY(waitUntil([&] { return replies.count >= client.env.server()->requests().size(); }));
        client.env.server()->clearLog();
        QTest::qWait(400);  // ten poll intervals
        QCOMPARE(ticketReads(), 0);
    }

    // The own profile covers the section it was opened from. Its drawer marks "Settings" (the
    // page's title), not that section; the section's row returns to that same page, marked again.
    void highlightedRowReturnsFromTheOwnProfile_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("home") << u"Dashboard"_s << QStringList{"/dashboard"};
        QTest::newRow("another section")
            << u"Customers"_s << QStringList{"/dashboard", "/customers"};
    }
    void highlightedRowReturnsFromTheOwnProfile() {
        QFETCH(QString, section);
        QFETCH(QStringList, stack);
        Client client;
        client.signedInAs(DemoState::kAdminEmail, u"/dashboard"_s);
        QVERIFY(tapRow(section));
        const QPointer<QWidget> sectionPage = top();
        QCOMPARE(Navigator::instance().routeStack(), stack);

        auto* profileButton = top()->findChild<QWidget*>(u"headerProfile"_s);
        QVERIFY(profileButton);
        QTest::mouseClick(profileButton, Qt::LeftButton);
        settle();
        QCOMPARE(Navigator::instance().currentRoute(), ProfileSettings::kPageName);
        QCOMPARE(activeRow(), u"Settings"_s);

        QVERIFY(tapRow(section));
        QCOMPARE(Navigator::instance().routeStack(), stack);
        QCOMPARE(top(), sectionPage.data());
        QCOMPARE(activeRow(), section);
    }

    // A cashier of the same business signing in after the admin has read the users: the lists
    // stay as they are, nothing is asked for them and nothing is reported on the till.
    void cashierSignInAfterAdminLeavesUsersAlone() {
        Client client;
        Navigator::instance().offAllNamed(u"/"_s);
        QVERIFY(client.signInOnThePage(DemoState::kAdminEmail, u"/dashboard"_s));
        QVERIFY(tapRow(u"Users & Roles"_s));
        auto* users = Registry::instance().find<UsersRolesController>();
        QVERIFY(users);
        QVERIFY(
            waitUntil([users] { return !users->isLoadingUsers() && !users->users().isEmpty(); }));
        const int adminsList = int(users->users().size());
        QVERIFY(tapRow(u"Logout"_s));

        Snackbar::clearAll();
        client.env.server()->clearLog();
        ReplyCounter replies;
        QVERIFY(client.signInOnThePage(DemoState::kCashierEmail, u"/pos"_s));
        auto* pos = Registry::instance().find<PosController>();
        QVERIFY(waitUntil([&] {
            return pos && !pos->isLoading() &&
                   replies.count >= client.env.server()->requests().size();
        }));
        settle();
        for (const QString& request : asked(*client.env.server()))
            QVERIFY2(!request.contains(u"/api/allUsers"_s) && !request.contains(u"/api/roles"_s),
                     qPrintable(request));
        QVERIFY2(Snackbar::latestTitle() != u"Error"_s, qPrintable(Snackbar::latestMessage()));
        QCOMPARE(users->users().size(), adminsList);
    }

    // Another business's cashier cannot read the users: the first business's lists are dropped
    // at once, the read waits, and the next admin who signs in gets their own business's lists.
    void listsWaitForARoleThatMayReadThem() {
        Client client;
        client.signedInAs(DemoState::kOtherAdminEmail, u"/dashboard"_s);
        QVERIFY(tapRow(u"Users & Roles"_s));
        auto* users = Registry::instance().find<UsersRolesController>();
        QVERIFY(users);
        QVERIFY(
            waitUntil([users] { return !users->isLoadingUsers() && !users->users().isEmpty(); }));
        QVERIFY(tapRow(u"Logout"_s));

        Snackbar::clearAll();
        client.env.server()->clearLog();
        ReplyCounter replies;
        QVERIFY(client.signInOnThePage(DemoState::kCashierEmail, u"/pos"_s));
        QVERIFY(users->users().isEmpty());
        auto* pos = Registry::instance().find<PosController>();
        QVERIFY(waitUntil([&] {
            return pos && !pos->isLoading() &&
                   replies.count >= client.env.server()->requests().size();
        }));
        for (const QString& request : asked(*client.env.server()))
            QVERIFY2(!request.contains(u"/api/allUsers"_s) && !request.contains(u"/api/roles"_s),
                     qPrintable(request));
        QVERIFY2(Snackbar::latestTitle() != u"Error"_s, qPrintable(Snackbar::latestMessage()));

        // The cashier's own admin (the same business, so no change of company).
        QVERIFY(tapRow(u"Logout"_s));
        QVERIFY(client.signInOnThePage(DemoState::kAdminEmail, u"/dashboard"_s));
        QVERIFY(
            waitUntil([users] { return !users->isLoadingUsers() && !users->users().isEmpty(); }));
        QVERIFY(users->usersError().isEmpty());
        bool ownBusiness = false;
        for (const AppUser& user : users->users())
            ownBusiness |= user.email == DemoState::kAdminEmail;
        QVERIFY(ownBusiness);
    }

    // A failed read of the users started while the users page is not shown is kept for the page
    // and reported by nothing else.
    void usersLoadErrorWaitsForItsPage() {
        Client client;
        client.signedInAs(DemoState::kAdminEmail, u"/dashboard"_s);
        QVERIFY(tapRow(u"Users & Roles"_s));
        auto* users = Registry::instance().find<UsersRolesController>();
        QVERIFY(users);
        QVERIFY(
            waitUntil([users] { return !users->isLoadingUsers() && !users->users().isEmpty(); }));
        QVERIFY(tapRow(u"Logout"_s));
        client.env.server()->override(
            u"GET"_s, u"/api/allUsers"_s, [](const DevRequest&, DemoState&) {
                return DevResponse::json(500, QJsonObject{{"message", "Database down"}});
            });
        Snackbar::clearAll();
        // Another business's admin: the lists are read again, from the dashboard.
        QVERIFY(client.signInOnThePage(DemoState::kOtherAdminEmail, u"/dashboard"_s));
        QVERIFY(waitUntil(
            [users] { return !users->isLoadingUsers() && !users->usersError().isEmpty(); }));
        settle();
        QVERIFY2(Snackbar::latestTitle() != u"Error"_s, qPrintable(Snackbar::latestMessage()));
        QVERIFY(tapRow(u"Users & Roles"_s));
        // Nothing of this business was read: the table shows the failure in place of its rows.
        auto* failure = top()->findChild<LoadFailurePanel*>(u"loadFailure"_s);
        QVERIFY(failure && failure->isVisible());
        QCOMPARE(failure->failure(), u"Database down"_s);
    }

    // Saving a product, then "Go to Inventory", Settings and Logout: the sign-in page reports
    // nothing and nothing is asked without a session.
    void signOutAfterAddingAProductIsQuiet() {
        Client client;
        client.signedInAs(DemoState::kAdminEmail, u"/dashboard"_s);
        QVERIFY(tapRow(u"Inventory"_s));
        auto* add = visibleChild<QAbstractButton>(top(), u"addProductButton"_s);
        QVERIFY(add);
        QTest::mouseClick(add, Qt::LeftButton);
        settle();
        QCOMPARE(Navigator::instance().currentRoute(), u"/inventory/add_product"_s);
        QPointer<AddProductController> form = Registry::instance().find<AddProductController>();
        QVERIFY(form);
        QVERIFY(waitUntil([&] { return form && !form->isLoadingCategories(); }));
        form->itemNameCtrl()->setText(u"Zobo Drink"_s);
        form->unitPriceCtrl()->setText(u"1250"_s);
        form->purchasePriceCtrl()->setText(u"900"_s);
        form->setCategory(u"beverages"_s);
        for (int i = 0; i < 5; ++i) form->incQty();
        settle();
        auto* save = visibleChild<QAbstractButton>(top(), u"submitButton"_s);
        QVERIFY(save);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        auto* goToInventory =
            DialogHost::topContent()->findChild<QAbstractButton*>(u"successDialogPrimary"_s);
        QVERIFY(goToInventory);
        QCOMPARE(goToInventory->text(), u"Go to Inventory"_s);
        QTest::mouseClick(goToInventory, Qt::LeftButton);
        settle();
        QCOMPARE(Navigator::instance().currentRoute(), u"/inventory"_s);

        ReplyCounter replies;
        client.env.server()->clearLog();
        QVERIFY(tapRow(u"Settings"_s));
        QCOMPARE(Navigator::instance().routeStack(), (QStringList{"/dashboard", "/settings"}));
        QVERIFY(waitUntil([&] { return replies.count >= client.env.server()->requests().size(); }));
        Snackbar::clearAll();
        client.env.server()->clearLog();
        QVERIFY(tapRow(u"Logout"_s));
        QCOMPARE(Navigator::instance().routeStack(), QStringList{u"/"_s});
        QTest::qWait(300);  // anything a closing page would still start
        QVERIFY2(asked(*client.env.server()).isEmpty(),
                 qPrintable(asked(*client.env.server()).join(u", "_s)));
        QVERIFY2(!Snackbar::isShowing() && Snackbar::queuedCount() == 0,
                 qPrintable(Snackbar::currentTitle() + u" / "_s + Snackbar::currentMessage()));
        QVERIFY(!Registry::instance().isRegistered<AddProductController>());
    }

    // A first attempt with a wrong password, then the right one, then a quick sign-out: what the
    // ended session had showing ("Login failed") and waiting ("Login successful. Welcome
    // back!") does not come up over the sign-in page.
    void signOutDropsTheSessionsSnackbars() {
        Client client;
        Navigator::instance().offAllNamed(u"/"_s);
        settle();
        auto* form = visibleChild<LoginForm>(top(), {});
        QVERIFY(form);
        const auto field = [form](const char* name) {
            return form->findChild<AuthTextField*>(QLatin1String(name))->lineEdit();
        };
        QTest::keyClicks(field("emailField"), DemoState::kAdminEmail);
        QTest::keyClicks(field("passwordField"), u"not-the-password"_s);
        QTest::mouseClick(form->findChild<PrimaryButton*>(u"loginButton"_s), Qt::LeftButton);
        QVERIFY(waitUntil([] { return Snackbar::currentTitle() == u"Login failed"_s; }));
        field("emailField")->clear();
        field("passwordField")->clear();
        QVERIFY(client.signInOnThePage(DemoState::kAdminEmail, u"/dashboard"_s));
        QVERIFY(waitUntil(
            [] { return Snackbar::latestMessage() == u"Login successful. Welcome back!"_s; }));
        QCOMPARE(Snackbar::currentTitle(), u"Login failed"_s);  // the greeting waits behind it

        QVERIFY(tapRow(u"Logout"_s));
        QCOMPARE(Navigator::instance().routeStack(), QStringList{u"/"_s});
        QTest::qWait(100);
        settle();
        QVERIFY2(!Snackbar::isShowing() && Snackbar::queuedCount() == 0,
                 qPrintable(Snackbar::currentTitle() + u" / "_s + Snackbar::latestMessage()));
    }
};

}  // namespace tst_nav_controller

OVRA_TEST_MAIN(tst_nav_controller::TestNavController)
#include "tst_nav_controller.moc"
