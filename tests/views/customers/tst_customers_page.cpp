#include "controllers/customers/customer_controller.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/choice_pill.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/pager_numbers.h"
#include "custom/widgets/sideways_strip.h"
#include "custom/widgets/status_pill.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/first_answer.h"
#include "support/screen_size.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/customers/customers_page.h"
#include "views/customers/layout/customers_layout.h"
#include "views/customers/widgets/customer_action_menu.h"
#include "views/customers/widgets/customer_avatar.h"
#include "views/customers/widgets/customer_card.h"
#include "views/customers/widgets/customer_filter_pills.h"
#include "views/customers/widgets/customer_pager.h"
#include "views/customers/widgets/customer_row.h"
#include "views/customers/widgets/customer_table.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>

namespace tst_customers_page {

using namespace Qt::Literals::StringLiterals;

namespace {
using TestLayout::settle;

QJsonObject customer(int id, bool active, const QString& name = {}) {
    return {{"id", id},
            {"name", name.isEmpty() ? u"Customer %1"_s.arg(id) : name},
            {"email", u"c%1@shop.test"_s.arg(id)},
            {"total_orders", id},
            {"total_spent", 100.0 * id},
            {"status", active ? "Active" : "inactive"}};
}

DevServer::Handler listOf(const QJsonArray& customers) {
    return [customers](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"data", customers}});
    };
}

int listReads(TestEnv& env) {
    int n = 0;
    for (const LoggedRequest& r : env.server()->requests())
        if (r.method == u"GET"_s && r.path == u"/api/customers"_s) ++n;
    return n;
}

// Opens "/customers" in a window of `width` and waits for the list (unless `wait` is false).
// Without a session the page is pushed directly (by name the guard sends the user to sign in).
CustomersLayout* openCustomers(TestEnv& env, int width, bool wait = true) {
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 900);
    env.window()->show();
    if (env.auth().isAuthenticated())
        Navigator::instance().offAllNamed(u"/customers"_s);
    else
        Navigator::instance().push(new CustomersPage, u"/customers"_s);
    settle();
    CustomersLayout* page = nullptr;
    for (auto* candidate : env.window()->findChildren<CustomersLayout*>())
        if (candidate->isVisible()) page = candidate;
    if (page && wait) waitUntil([page] { return !page->controller()->isLoading(); });
    settle();
    return page;
}

CustomerTable* tableOf(CustomersLayout* page) {
    return page->card()->table();
}

QString cell(CustomerRow* row, const QString& name) {
    auto* label = row->findChild<ElidedLabel*>(name);
    return label ? label->text() : u"<none>"_s;
}

const QList<int> kWidths{600, 900, 1280};

int reminderPosts(TestEnv& env) {
    int n = 0;
    for (const LoggedRequest& r : env.server()->requests())
        n += r.method == u"POST"_s && r.path.endsWith(u"/send-reminder"_s);
    return n;
}

// Chooses "Send Reminder" in the menu of `row` as a person does: a click on the three dots, then
// on the entry.
bool chooseReminder(CustomerRow* row) {
    WindowInput::click(row->menuButton());
    auto* menu = qobject_cast<KitMenu*>(QApplication::activePopupWidget());
    if (!menu || menu->actions().isEmpty()) return false;
    WindowInput::click(menu, menu->actionGeometry(menu->actions().first()).center());
    return true;
}

// The question asked before a reminder goes again, once it is on top.
ConfirmActionDialog* reminderQuestion() {
    ConfirmActionDialog* dialog = nullptr;
    waitUntil([&dialog] {
        dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
        return dialog && dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s);
    });
    return dialog;
}
}  // namespace

class TestCustomersPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The demo rows as the table shows them, in every layout.
    void rowsShowTheCustomers_data() {
        QTest::addColumn<int>("width");
        for (int width : kWidths) QTest::addRow("%d", width) << width;
    }
    void rowsShowTheCustomers() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        CustomersLayout* page = openCustomers(env, width);
        QVERIFY(page);
        CustomerTable* table = tableOf(page);
        QCOMPARE(table->bodyState(), CustomerTable::BodyState::Rows);
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(listReads(env), 1);  // the first visit loads once

        CustomerRow* first = table->row(0);
        QCOMPARE(cell(first, u"customerName"_s), u"Chinedu Okeke"_s);
        // (On record 245000.50, with the 900.00 of the demo invoice paid in full.)
        QCOMPARE(cell(first, u"customerSpent"_s), u"₦ 245900.50"_s);
        QCOMPARE(cell(first, u"customerOutstanding"_s), u"₦ 12500.00"_s);
        QCOMPARE(first->statusPill()->text(), u"Active"_s);
        QCOMPARE(first->statusPill()->dotColor(), QColor::fromRgba(0xFF12B76A));
        QCOMPARE(table->row(1)->statusPill()->text(), u"Active"_s);       // "ACTIVE"
        QCOMPARE(table->row(2)->statusPill()->text(), u"Inactive"_s);     // " active"
        QCOMPARE(cell(table->row(6), u"customerOutstanding"_s), u"-"_s);  // sent as null
        QCOMPARE(cell(table->row(1), u"customerOutstanding"_s), u"₦ 0.00"_s);
        QCOMPARE(cell(table->row(6), u"customerSpent"_s), u"₦ 0.00"_s);
        QCOMPARE(cell(table->row(6), u"customerLastPurchase"_s), u"-"_s);
        QCOMPARE(cell(table->row(1), u"customerSpent"_s), u"₦ 18250.75"_s);  // sent as text

        // Pictures, and the letter where there is none or it cannot be loaded.
        auto avatarOf = [&](int row) { return table->row(row)->findChild<CustomerAvatar*>(); };
        QVERIFY(waitUntil([&] { return avatarOf(0)->shown() == CustomerAvatar::Shown::Picture; }));
        QCOMPARE(avatarOf(1)->shown(), CustomerAvatar::Shown::Letter);           // blank address
        QCOMPARE(avatarOf(4)->letter(), u"i"_s);                                 // "ifeoma Obi"
        QCOMPARE(avatarOf(5)->letter(), u"C"_s);                                 // no name
        QCOMPARE(avatarOf(7)->shown() == CustomerAvatar::Shown::Letter, false);  // "avatarUrl"
        QCOMPARE(avatarOf(0)->width(), width < 700 ? 28 : 32);
        page->controller()->goTo(2);
        settle();
        auto* broken = tableOf(page)
                           ->row(0)
                           ->findChild<CustomerAvatar*>();  // Babatunde: the picture is missing
        QVERIFY(waitUntil([broken] { return broken->shown() == CustomerAvatar::Shown::Letter; }));
        QCOMPARE(broken->letter(), u"B"_s);
    }

    // Filters and pages as the pills and the pager show them.
    void filterAndPager_data() {
        QTest::addColumn<int>("width");
        for (int width : kWidths) QTest::addRow("%d", width) << width;
    }
    void filterAndPager() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QJsonArray list;
        for (int i = 1; i <= 12; ++i) list.append(customer(i, i <= 9));
        env.server()->override(u"GET"_s, u"/api/customers"_s, listOf(list));
        CustomersLayout* page = openCustomers(env, width);
        CustomerCard* card = page->card();
        CustomerPager* pager = card->table()->pager();
        QVERIFY(!pager->previousButton()->isEnabled());

        WindowInput::click(card->pills()->pill(CustomerFilter::active));
        settle();
        QCOMPARE(card->pills()->pill(CustomerFilter::active)->property("current").toBool(), true);
        QCOMPARE(card->table()->rowCount(), 8);
        QCOMPARE(pager->numbers()->totalPages(), 2);
        WindowInput::click(pager->nextButton());
        settle();
        QCOMPARE(card->table()->rowCount(), 1);
        QVERIFY(!pager->nextButton()->isEnabled());
        QVERIFY(pager->previousButton()->isEnabled());

        WindowInput::click(card->pills()->pill(CustomerFilter::inactive));
        settle();
        QCOMPARE(page->controller()->page(), 1);
        QCOMPARE(card->table()->rowCount(), 3);
        QVERIFY(!pager->previousButton()->isEnabled());
        QVERIFY(!pager->nextButton()->isEnabled());

        // Ticks: the header box follows the visible page.
        WindowInput::click(card->table()->headerTick());
        QVERIFY(card->table()->headerTick()->isChecked());
        QVERIFY(card->table()->row(2)->tick()->isChecked());
        WindowInput::click(card->table()->row(2)->tick());
        QVERIFY(!card->table()->headerTick()->isChecked());

        // Nobody matches: the empty line, and the header box unticked.
        env.server()->override(u"GET"_s, u"/api/customers"_s,
                               listOf(QJsonArray{customer(1, true)}));
        awaitTask(page->controller()->fetchCustomers());
        settle();
        QCOMPARE(card->table()->bodyState(), CustomerTable::BodyState::Empty);
        QCOMPARE(card->table()->findChild<QLabel*>(u"customerEmpty"_s)->text(),
                 u"No customers found."_s);
        QVERIFY(!card->table()->headerTick()->isChecked());
        WindowInput::click(card->table()->headerTick());
        QVERIFY(!card->table()->headerTick()->isChecked());
    }

    // A slow first load: one request, the turning circle until the list arrives.
    void firstVisitWithASlowServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        AnswerGate gate;
        env.server()->override(u"GET"_s, u"/api/customers"_s,
                               gate.hold(listOf(QJsonArray{customer(1, true)})));
        CustomersLayout* page = openCustomers(env, 1280, false);
        QCOMPARE(tableOf(page)->bodyState(), CustomerTable::BodyState::Loading);
        gate.release();
        QVERIFY(waitUntil(
            [page] { return tableOf(page)->bodyState() == CustomerTable::BodyState::Rows; }));
        QCOMPARE(listReads(env), 1);
    }

    // Without a session the lists' failure panel shows the failure with "Retry", which loads
    // again; nothing else stands under it.
    void failureAndRetry_data() {
        QTest::addColumn<int>("width");
        for (int width : kWidths) QTest::addRow("%d", width) << width;
    }
    void failureAndRetry() {
        QFETCH(int, width);
        TestEnv env(true);
        CustomersLayout* page = openCustomers(env, width);
        CustomerTable* table = tableOf(page);
        QCOMPARE(table->bodyState(), CustomerTable::BodyState::Error);
        QCOMPARE(table->failurePanel()->title(), u"We couldn't load customers"_s);
        QCOMPARE(table->failurePanel()->failure(), u"User not authenticated"_s);
        QVERIFY(table->failurePanel()->retryButton()->isVisible());
        QVERIFY(!table->findChild<QLabel*>(u"customerEmpty"_s));
        // In view, also in a narrow window where the table moves sideways.
        QVERIFY(waitUntil([table] {
            LoadFailurePanel* failure = table->failurePanel();
            return WindowInput::wholeInView(failure->findChild<QLabel*>(u"loadFailureTitle"_s)) &&
                   WindowInput::wholeInView(failure->retryButton());
        }));
        QCOMPARE(listReads(env), 0);

        // A token stored without a sign-in reloads nothing by itself; "Retry" does.
        const QString token = env.server()->withState(
            [](DemoState& s) { return s.issueToken(s.userByEmail(DemoState::kAdminEmail)->id()); });
        env.auth().saveToken(token);
        settle();
        QCOMPARE(listReads(env), 0);
        WindowInput::click(table->failurePanel()->retryButton());
        QVERIFY(
            waitUntil([table] { return table->bodyState() == CustomerTable::BodyState::Rows; }));
        QCOMPARE(listReads(env), 1);

        // A failed reload leaves the rows and shows no error.
        env.server()->override(u"GET"_s, u"/api/customers"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::error(500, u"Down"_s);
        });
        awaitTask(page->controller()->fetchCustomers());
        settle();
        QCOMPARE(table->bodyState(), CustomerTable::BodyState::Rows);
        QCOMPARE(page->controller()->error(), u"Failed to fetch customers (500)"_s);
    }

    // A later visit shows the earlier rows at once and loads again.
    void laterVisitShowsTheEarlierRows() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        openCustomers(env, 1280);
        AnswerGate gate;
        env.server()->override(u"GET"_s, u"/api/customers"_s,
                               gate.hold(listOf(QJsonArray{customer(1, true)})));
        Navigator::instance().offAllNamed(u"/pos"_s);
        settle();
        CustomersLayout* page = openCustomers(env, 1280, false);
        QCOMPARE(tableOf(page)->rowCount(), 8);
        QVERIFY(page->controller()->isLoading());
        gate.release();
        QVERIFY(waitUntil([page] { return tableOf(page)->rowCount() == 1; }));
        QCOMPARE(listReads(env), 2);
    }

    // The row menu: one entry that follows the reminder in flight; choosing it again while it
    // runs sends nothing more.
    void rowMenuSendsOneReminder_data() {
        QTest::addColumn<int>("width");
        for (int width : kWidths) QTest::addRow("%d", width) << width;
    }
    void rowMenuSendsOneReminder() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        AnswerGate gate;
        env.server()->override(u"POST"_s, u"/api/customers/\\d+/send-reminder"_s,
                               gate.hold([](const DevRequest&, DemoState&) {
                                   return DevResponse::json(200, QJsonObject{{"status", "success"},
                                                                             {"message", "Sent"}});
                               }));
        CustomersLayout* page = openCustomers(env, width);
        CustomerRow* row = tableOf(page)->row(0);
        const QPoint at = row->menuButton()->mapToGlobal(QPoint(4, 6));
        QTest::mousePress(row->menuButton(), Qt::LeftButton, {}, QPoint(4, 6));
        QTest::mouseRelease(row->menuButton(), Qt::LeftButton, {}, QPoint(10, 10));
        auto* menu = qobject_cast<KitMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // At the point where the press began, moved left only as far as the screen (and the
        // window) need, standing the kit's margin off their right edge.
        QCOMPARE(menu->y(), at.y() - KitMenu::kShadow);
        QVERIFY(menu->x() <= at.x() - KitMenu::kShadow);
        const int roomRight =
            std::min(menu->screen()->geometry().right(), env.window()->geometry().right());
        QVERIFY(menu->x() == at.x() - KitMenu::kShadow ||
                menu->geometry().right() - KitMenu::kShadow == roomRight - KitMenu::kEdgeMargin);
        QCOMPARE(menu->actions().size(), 1);
        QAction* entry = menu->actions().first();
        QCOMPARE(entry->text(), u"Send Reminder"_s);
        QCOMPARE(entry->data().toString(), QString::fromLatin1(CustomerActionMenu::kReminderValue));
        entry->trigger();
        menu->close();
        settle();

        menu = CustomerActionMenu::open(row, page->controller(), row->customer(), at);
        QCOMPARE(menu->actions().first()->text(), u"Sending..."_s);
        menu->actions().first()->trigger();
        menu->close();
        gate.release();
        QVERIFY(waitUntil([page] { return page->controller()->sendingIds().isEmpty(); }));
        int posts = 0;
        for (const LoggedRequest& r : env.server()->requests()) posts += r.method == u"POST"_s;
        QCOMPARE(posts, 1);
        QCOMPARE(listReads(env), 1);  // a reminder does not reload the list
    }

    // The row menu opened from the last column at 1280, on a laptop's screen as wide as the
    // window and on a wider one: its card stands off the window's right edge, as the other
    // lists' row menus do, and lies wholly inside the window.
    void rowMenuStandsOffTheWindowEdge_data() {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1280 screen") << QSize(1280, 720);
        QTest::newRow("1920 screen") << QSize(1920, 1080);
    }
    void rowMenuStandsOffTheWindowEdge() {
        QFETCH(QSize, screen);
        ScreenSize size(screen, ScreenSize::Frames::None);
        QVERIFY(size.ok());
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.window()->move(0, 0);
        CustomersLayout* page = openCustomers(env, 1280);
        QVERIFY(page);
        env.window()->resize(1280, 700);
        settle();
        QWidget* button = nullptr;
        for (auto* b : env.window()->findChildren<QWidget*>(u"customerRowMenu"_s))
            if (b->isVisible() && !button) button = b;
        QVERIFY(button);
        WindowInput::click(button, QPoint(button->width() - 4, button->height() / 2));
        auto* menu = qobject_cast<KitMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        settle();
        const QRect card = menu->geometry().adjusted(KitMenu::kShadow, KitMenu::kShadow,
                                                     -KitMenu::kShadow, -KitMenu::kShadow);
        const QRect window(env.window()->mapToGlobal(QPoint(0, 0)), env.window()->size());
        QVERIFY2(window.contains(menu->geometry()), qPrintable(u"menu %1,%2 %3x%4"_s.arg(menu->x())
                                                                   .arg(menu->y())
                                                                   .arg(menu->width())
                                                                   .arg(menu->height())));
        QVERIFY2(card.right() <= window.right() - KitMenu::kEdgeMargin,
                 qPrintable(
                     u"card's right edge %1, window's %2"_s.arg(card.right()).arg(window.right())));
        menu->close();
    }

    // A reminder whose answer went wrong. Lost (whether it went out or not): told as "may have
    // been sent", never as failed, and the next reminder to that customer asks first: its answer
    // at hand (Enter) sends nothing, "Send again" sends once. Refused (500): the next one goes at
    // once. Another customer's reminder never asks.
    void aReminderWhoseAnswerWentWrong_data() {
        QTest::addColumn<FirstAnswer::Kind>("first");
        for (FirstAnswer::Kind kind : FirstAnswer::kAll)
            QTest::newRow(FirstAnswer::name(kind)) << kind;
    }
    void aReminderWhoseAnswerWentWrong() {
        QFETCH(FirstAnswer::Kind, first);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QVERIFY(env.showActive(1280, 900));
        CustomersLayout* page = openCustomers(env, 1280);
        QVERIFY(page);
        CustomerController* c = page->controller();
        const auto told = [c] {
            waitUntil(
                [c] { return c->sendingIds().isEmpty() && !Snackbar::latestMessage().isEmpty(); });
            settle();
            return Snackbar::latestMessage();
        };
        FirstAnswer::answer(env.server(), u"POST"_s, u"/api/customers/([^/]+)/send-reminder"_s,
                            first);
        Snackbar::clearAll();
        QVERIFY(chooseReminder(tableOf(page)->row(0)));
        const QString firstTold = told();
        env.server()->clearOverrides();
        QCOMPARE(reminderPosts(env), 1);
        if (!FirstAnswer::unknown(first)) {
            QVERIFY2(!firstTold.contains(u"may have been"_s), qPrintable(firstTold));
            Snackbar::clearAll();
            QVERIFY(chooseReminder(tableOf(page)->row(0)));
            told();
            QCOMPARE(DialogHost::openCount(), 0);
            QCOMPARE(reminderPosts(env), 2);
            return;
        }
        QVERIFY(chooseReminder(tableOf(page)->row(0)));
        QVERIFY(reminderQuestion());
        QCOMPARE(reminderPosts(env), 1);
        QVERIFY2(firstTold.contains(u"may have been sent"_s), qPrintable(firstTold));
        // A deliberate key, after the double-click interval.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        WindowInput::pressKey(env.window(), Qt::Key_Return);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        settle();
        QCOMPARE(reminderPosts(env), 1);
        QVERIFY(c->sendingIds().isEmpty());

        // Another customer's reminder goes at once.
        Snackbar::clearAll();
        QVERIFY(chooseReminder(tableOf(page)->row(1)));
        told();
        QCOMPARE(reminderPosts(env), 2);
        QCOMPARE(DialogHost::openCount(), 0);

        Snackbar::clearAll();
        QVERIFY(chooseReminder(tableOf(page)->row(0)));
        ConfirmActionDialog* question = reminderQuestion();
        QVERIFY(question);
        WindowInput::click(question->findChild<QPushButton*>(u"confirmDialogConfirm"_s));
        QVERIFY(told().startsWith(u"Payment reminder sent to "_s));
        QCOMPARE(reminderPosts(env), 3);
    }

    // The open menu's entry follows the reminder as it starts and ends.
    void openMenuFollowsTheReminder() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        CustomersLayout* page = openCustomers(env, 1280);
        CustomerRow* row = tableOf(page)->row(1);
        KitMenu* menu =
            CustomerActionMenu::open(row, page->controller(), row->customer(), QPoint(100, 100));
        QPointer<QAction> entry = menu->actions().first();
        page->controller()->sendReminder(row->customer());
        QCOMPARE(entry->text(), u"Sending..."_s);
        QVERIFY(waitUntil([&] { return entry && entry->text() == u"Send Reminder"_s; }));
        menu->close();
    }

    // On narrow windows the table scrolls sideways in its strip; the title line stays.
    void narrowTableScrollsSideways_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("mobile") << 600;
        QTest::newRow("tablet") << 900;
    }
    void narrowTableScrollsSideways() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        CustomersLayout* page = openCustomers(env, width);
        SidewaysStrip* strip = page->card()->strip();
        QVERIFY(strip);
        QVERIFY(strip->horizontalScrollBar()->maximum() > 0);
        QCOMPARE(tableOf(page)->width(), CustomerCard::kStripWidth);
        QVERIFY(!strip->isAncestorOf(page->card()->pills()));
        // As tall as the rows: nothing of the table is cut off at the bottom.
        QVERIFY(strip->viewport()->height() >= tableOf(page)->height());
        const QPoint pills = page->card()->pills()->mapTo(page, QPoint());
        strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->maximum());
        settle();
        QCOMPARE(page->card()->pills()->mapTo(page, QPoint()), pills);
    }

    void wideTableFitsTheCard() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        CustomersLayout* page = openCustomers(env, 1280);
        // At least as wide as the narrow layouts' table, and as wide as the card when that is more.
        QVERIFY(tableOf(page)->width() >= CustomerCard::kStripWidth);
        QVERIFY(tableOf(page)->width() >= page->card()->strip()->viewport()->width());
        // The orders and amounts show whole; the name keeps its share of 3 in 18, and the e-mail
        // at least its share of 4 beside it (more where the room the whole columns do not use
        // lets a long address show).
        CustomerRow* row = tableOf(page)->row(0);
        for (const char* column : {"totalOrders", "totalSpent", "outstanding"}) {
            auto* label = qobject_cast<ElidedLabel*>(row->cell(QString::fromLatin1(column)));
            QVERIFY(label);
            QCOMPARE(label->shownText(), label->text());
        }
        const int name = row->columnRect(u"name").width();
        QVERIFY(name >= (row->width() - 62) * 3 / 18 - 1);
        const int email = row->columnRect(u"email").width();
        QVERIFY2(email >= (row->width() - 62) * 4 / 18 - 2, qPrintable(QString::number(email)));
    }
};

}  // namespace tst_customers_page

OVRA_TEST_MAIN(tst_customers_page::TestCustomersPage)
#include "tst_customers_page.moc"
