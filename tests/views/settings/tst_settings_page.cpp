/*
 * Drives the settings page through a real window against a test server, and checks its tabs,
 * saves, messages and layouts. A test signs in, sizes the window (1280 for the desktop layout, 900
 * for the tablet, 600 for the phone), navigates by route and then finds the page's widgets to
 * click or measure them. Navigator, Registry and Snackbar are reached through shared access
 * points, so controllers can be prepared before a page exists, and the order of sign-in, window
 * and route matters. Results are read back from the widgets, the controllers and the count of
 * requests the server received.
 */
#include "controllers/product_category/product_category_controller.h"
#include "controllers/settings/change_password_controller.h"
#include "controllers/settings/inventory_threshold_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/settings/timezone_currency_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/sideways_strip.h"
#include "platform/registry.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/layout/business_profile/business_profile_tab.h"
#include "views/settings/layout/change_password/change_password_tab.h"
#include "views/settings/layout/change_password/password_field.h"
#include "views/settings/layout/inventory_threshold/inventory_threshold_tab.h"
#include "views/settings/layout/settings_body.h"
#include "views/settings/layout/settings_desktop.h"
#include "views/settings/layout/settings_tablet.h"
#include "views/settings/layout/timezone_currency/timezone_currency_tab.h"
#include "views/settings/settings_test_support.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/settings_dropdown.h"
#include "views/settings/widgets/top_tab.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace tst_settings_page {

using namespace SettingsTest;

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot
// named before it, which then runs once per row.
class TestSettingsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A settings save on its way when the drawer is tapped: the user is asked first; left
    // anyway, a save refused (500) or whose answer is lost after storing is still told over the
    // page shown then, once, naming what was not saved; it was sent once.
    void leftDuringASaveItsFailureIsStillTold_data() {
        // The columns are streamed in this order and fetched by these names and types, so a change
        // here must be matched in the rows and in each QFETCH.
        QTest::addColumn<SettingsTab>("tab");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("stored");
        const struct {
            const char* name;
            SettingsTab tab;
            const char* path;
            // Written in lower case because it stands mid-sentence in one message; the test raises
            // its first letter for the message that begins with it.
            const char* what;
        } saves[] = {
            {"threshold", SettingsTab::inventoryThreshold, "/api/updateSetting",
             "the low-stock threshold"},
            {"currency", SettingsTab::timezoneCurrency, "/api/updateSetting", "the currency"},
            {"password", SettingsTab::changePassword, "/api/updatePassword", "the password change"},
        };
        for (const auto& save : saves) {
            // Three saves with two outcomes each give six rows, such as "currency, refused" with
            // stored false.
            for (const bool stored : {false, true})
                QTest::addRow("%s, %s", save.name, stored ? "dropped after storing" : "refused")
                    << save.tab << QString::fromLatin1(save.path) << QString::fromLatin1(save.what)
                    << stored;
        }
    }
    // The save's answer is held back while the user leaves, then released once the dashboard is
    // shown, so the failure always arrives after the settings page has been left.
    void leftDuringASaveItsFailureIsStillTold() {
        QFETCH(SettingsTab, tab);
        QFETCH(QString, path);
        QFETCH(QString, what);
        QFETCH(bool, stored);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        showWindow(env, 1280);
        // Starting on the dashboard lets the drawer row open the settings, and gives the later
        // departure a different route to reach.
        Navigator::instance().offAllNamed(QStringLiteral("/dashboard"));
        QVERIFY(AppClient::tapRow(QStringLiteral("Settings")));
        auto* body = shown<SettingsBody>(env);
        QVERIFY(body);
        WindowInput::click(body->tabButton(tab));
        settle();
        // Fetched before the override replaces it, because the "stored" rows still need the normal
        // handler to do the storing.
        const DevServer::Handler usual = env.server()->usual(QStringLiteral("PUT"), path);
        QVERIFY(usual);
        AnswerGate save;
        env.server()->override(QStringLiteral("PUT"), path,
                               save.hold([usual, stored](const DevRequest& r, DemoState& s) {
                                   // Returns before the usual handler runs, so a refused save
                                   // changes nothing in the server's state.
                                   if (!stored)
                                       return DevResponse::error(500,
                                                                 QStringLiteral("Server Error"));
                                   // The usual handler runs for its effect on the state and its
                                   // answer is dropped: the change is stored, but the client never
                                   // hears so.
                                   usual(r, s);
                                   return DevResponse::unanswered();
                               }));
        // Stays null if the tab view is none of the three expected types, which the check after
        // the branches turns into a failure.
        QWidget* button = nullptr;
        if (auto* threshold = qobject_cast<InventoryThresholdTab*>(body->tabView())) {
            QVERIFY(waitUntil([threshold] { return threshold->saveButton()->isEnabled(); }));
            threshold->thresholdField()->setCurrentIndex(2);
            // A Qt combo box emits activated only for a user's choice, not for setCurrentIndex, so
            // the signal is emitted by hand with the same index.
            Q_EMIT threshold->thresholdField()->activated(2);
            button = threshold->saveButton();
        } else if (auto* money = qobject_cast<TimezoneCurrencyTab*>(body->tabView())) {
            QVERIFY(waitUntil([money] { return !money->loadingCard()->isVisible(); }));
            // Clicks the header only when the section is hidden; the save button has to be visible
            // to be clicked further down.
            if (!money->currencyBody()->isVisible()) WindowInput::click(money->currencyHeader());
            money->currencyField()->setCurrentIndex(2);
            Q_EMIT money->currencyField()->activated(2);
            button = money->currencySave();
        } else if (auto* password = qobject_cast<ChangePasswordTab*>(body->tabView())) {
            // Typed as key presses rather than set as text, so the fields take the input as they
            // would from a user. The new and the confirming entries are identical.
            QTest::keyClicks(password->currentField()->edit(), QStringLiteral("Ovra@2026"));
            QTest::keyClicks(password->newField()->edit(), QStringLiteral("Shop@2027x"));
            QTest::keyClicks(password->confirmField()->edit(), QStringLiteral("Shop@2027x"));
            button = password->saveButton();
        }
        QVERIFY(button);
        settle();
        QVERIFY(button->isVisible() && button->isEnabled());
        WindowInput::click(button);
        // The request must have reached the server before the drawer is tapped; otherwise the test
        // could leave before any save was under way.
        QVERIFY(waitUntil([&] { return requests(env, "PUT", path) == 1; }));

        QVERIFY(AppClient::tapRow(QStringLiteral("Dashboard")));
        // The dialog has to be on top before its title is read or its button clicked.
        QVERIFY(
            waitUntil([] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()); }));
        QVERIFY2(AppClient::dialogText(QStringLiteral("confirmDialogTitle"))
                     .contains("still being saved"),
                 qPrintable(AppClient::dialogText(QStringLiteral("confirmDialogTitle"))));
        // Confirming means leaving anyway; the wait for the route makes sure the settings page is
        // gone before the answer is let through.
        QVERIFY(AppClient::clickInDialog(QStringLiteral("confirmDialogConfirm")));
        QVERIFY(waitUntil(
            [] { return Navigator::instance().currentRoute() == QStringLiteral("/dashboard"); }));

        // Cleared before the release, so that the message waited for next can only come from the
        // save's late answer.
        Snackbar::clearAll();
        save.release();
        QVERIFY(waitUntil([] { return Snackbar::isShowing(); }));
        QString sentence = what;
        sentence[0] = sentence[0].toUpper();
        // For the currency, a lost answer gives "No answer came through; the currency may have
        // been saved.", while a refusal gives "The currency was not saved: ". Only the start is
        // compared, which leaves the reason after the colon open.
        const QString told =
            stored ? QStringLiteral("No answer came through; %1 may have been saved.").arg(what)
                   : sentence + QStringLiteral(" was not saved: ");
        QVERIFY2(Snackbar::currentMessage().startsWith(told),
                 qPrintable(Snackbar::currentMessage()));
        // Gives a second message time to arrive; it would show up as a queued one.
        AppClient::settle();
        QCOMPARE(Snackbar::queuedCount(), 0);  // told once
        QCOMPARE(Navigator::instance().currentRoute(), QStringLiteral("/dashboard"));
        // Still one request after the failure, so the save was not sent again by itself.
        QCOMPARE(requests(env, "PUT", path), 1);
        Snackbar::clearAll();
    }

    // The first opening registers the five controllers and starts every read at once, whichever
    // tab is shown.
    void firstOpening() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        showWindow(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        Registry& registry = Registry::instance();
        QVERIFY(registry.find<SettingsController>());
        QVERIFY(registry.find<ProductCategoryController>());
        QVERIFY(registry.find<TimezoneCurrencyController>());
        QVERIFY(registry.find<ChangePasswordController>());
        QVERIFY(registry.find<InventoryThresholdController>());
        auto* body = shown<SettingsBody>(env);
        QVERIFY(body);
        QVERIFY(body->tabButton(SettingsTab::businessProfile)->isSelected());
        QVERIFY(qobject_cast<BusinessProfileTab*>(body->tabView()));
        // The user details and settings reads are compared exactly, so a surplus read fails the
        // test, while the category read may happen more than once.
        QVERIFY(waitUntil([&] {
            return requests(env, "GET", "/api/userdetails") == 1 &&
                   requests(env, "GET", "/api/category") >= 1 &&
                   requests(env, "GET", "/api/settings") == 3;
        }));
        // Compared as a list, so the order of the tabs counts as well as their wording.
        QStringList labels;
        for (TopTab* tab : body->tabButtons()) labels << tab->text();
        QCOMPARE(labels,
                 (QStringList{"Business Profile", "Product Category", "Timezone & Currency Setup",
                              "Change Password", "Inventory Threshold"}));
        // Leaving through the drawer keeps the settings route, its controllers and the chosen tab.
        WindowInput::click(body->tabButton(SettingsTab::inventoryThreshold));
        QVERIFY(qobject_cast<InventoryThresholdTab*>(body->tabView()));
        // Kept to compare after the return: the same pointer shows that the controller was not
        // replaced meanwhile.
        auto* threshold = registry.find<InventoryThresholdController>();
        Navigator::instance().toNamed(QStringLiteral("/inventory"));
        Navigator::instance().toNamed(QStringLiteral("/settings"));
        settle();
        SettingsBody* again = nullptr;
        QVERIFY(waitUntil([&] {
            // The body is looked up again in the current page rather than reusing the earlier
            // pointer, as the return may have built a new one.
            again = Navigator::instance().currentPage()->findChild<SettingsBody*>();
            return again != nullptr;
        }));
        QVERIFY(again->tabButton(SettingsTab::inventoryThreshold)->isSelected());
        QCOMPARE(registry.find<InventoryThresholdController>(), threshold);
        settle();
        // The counts equal those of the first opening, so coming back read nothing again. The
        // settle before them gives a stray request time to be sent.
        QCOMPARE(requests(env, "GET", "/api/userdetails"), 1);
        QCOMPARE(requests(env, "GET", "/api/settings"), 3);
    }

    // The tab chosen last stays for the session; a sign-in, to another business or again to the
    // same one, opens the page at its first tab.
    void aSignInStartsAtTheFirstTab_data() {
        QTest::addColumn<QString>("nextEmail");
        QTest::newRow("another business") << DemoState::kOtherAdminEmail;
        QTest::newRow("the same business again") << DemoState::kAdminEmail;
    }
    void aSignInStartsAtTheFirstTab() {
        QFETCH(QString, nextEmail);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        showWindow(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        auto* body = shown<SettingsBody>(env);
        QVERIFY(body);
        // Any tab but the first would do: it makes a choice carried over to the next session
        // visible.
        WindowInput::click(body->tabButton(SettingsTab::changePassword));
        QVERIFY(body->tabButton(SettingsTab::changePassword)->isSelected());

        // The session ends and the route stack is reset before the next sign-in, so the second
        // opening starts from a new page.
        env.auth().logoutLocal();
        Navigator::instance().offAllNamed(QStringLiteral("/"));
        env.signInAs(nextEmail);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        settle();
        SettingsBody* again = nullptr;
        QVERIFY(waitUntil([&] {
            again = Navigator::instance().currentPage()->findChild<SettingsBody*>();
            return again != nullptr;
        }));
        // Both the controller's state and the page built from it are checked, since either could
        // keep the old tab alone.
        QCOMPARE(SettingsController::findOrRegister()->selectedTab(), SettingsTab::businessProfile);
        QVERIFY(again->tabButton(SettingsTab::businessProfile)->isSelected());
        QVERIFY(!again->tabButton(SettingsTab::changePassword)->isSelected());
        QVERIFY(qobject_cast<BusinessProfileTab*>(again->tabView()));
    }

    // A category controller registered for good by the product form serves the tab as it is.
    void aPermanentCategoryControllerIsUsed() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Registered before the page is opened, so the page finds a controller already there; the
        // pointer comparison at the end fails if it puts its own in place.
        auto* permanent = Registry::instance().put(new ProductCategoryController(),
                                                   Registry::Lifetime::Permanent);
        showWindow(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        QCOMPARE(Registry::instance().find<ProductCategoryController>(), permanent);
    }

    // The first tab is already selected after a sign-in, so clicking it is the repeated tap. An
    // unchanged view pointer shows that the view was not rebuilt.
    void tappingTheSelectedTabChangesNothing() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        showWindow(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        auto* body = shown<SettingsBody>(env);
        QWidget* view = body->tabView();
        // Attached after the page is shown, so signals from the opening are not counted.
        QSignalSpy changed(SettingsController::findOrRegister(),
                           &SettingsController::selectedTabChanged);
        WindowInput::click(body->tabButton(SettingsTab::businessProfile));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(body->tabView(), view);
    }

    // The tablet's tab view is 1100 wide and scrolls sideways; widening keeps the tab.
    void tabletViewScrollsSideways() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Set on the controller before any page exists; the page takes its tab from there when it
        // opens.
        SettingsController::findOrRegister()->setTab(SettingsTab::timezoneCurrency);
        showWindow(env, 900);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        auto* tablet = shown<SettingsTablet>(env);
        QVERIFY(tablet);
        auto* body = tablet->findChild<SettingsBody*>();
        settle();
        SidewaysStrip* scroller = body->viewScroller();
        QVERIFY(scroller);
        // In a window 900 wide, a view of 1100 leaves at least 200 to scroll.
        QCOMPARE(body->tabView()->width(), 1100);
        QVERIFY(scroller->horizontalScrollBar()->maximum() > 0);
        // Widening swaps the tablet layout for the desktop one, so the body is then searched for
        // under the desktop widget.
        env.window()->resize(1280, 800);
        auto* desktop = shown<SettingsDesktop>(env);
        QVERIFY(desktop);
        QVERIFY(desktop->findChild<SettingsBody*>()
                    ->tabButton(SettingsTab::timezoneCurrency)
                    ->isSelected());
    }

    // On the tablet and the phone the "Settings" bar casts a slight shadow on the page below it:
    // the line under the bar is darker than the page background a little further down, and the
    // shadow fades out within a few pixels.
    void narrowBarsCastAShadow_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("tablet") << 900;
        QTest::newRow("phone") << 600;
    }
    void narrowBarsCastAShadow() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        showWindow(env, width);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        auto* frame = shown<MainPageFrame>(env);
        QVERIFY(frame && frame->topBar());
        settle();
        // The frame is drawn into an image and single pixels are compared. Widget coordinates
        // serve as image positions, which agree at a device pixel ratio of 1.
        const QImage shot = frame->grab().toImage();
        // QRect's bottom() is the last row inside the bar, so one more is the first row under it:
        // a bar 56 high at the top ends at row 55 and the sample is row 56.
        const int below = frame->topBar()->geometry().bottom() + 1;
        const int x = 8;  // in the page padding, clear of the heading and the card
        // The reference colour, taken 12 rows down, must equal the page background before it can
        // serve to judge the shadow.
        const QColor page = shot.pixelColor(x, below + 12);
        QCOMPARE(page, AppColor::bgcolor);
        const QColor edge = shot.pixelColor(x, below);
        QVERIFY2(edge.lightness() < page.lightness(), qPrintable(edge.name()));
        // By 8 rows down the colour is exactly the page's again, so the shadow has to end before
        // that.
        QCOMPARE(shot.pixelColor(x, below + 8), page);
    }

    // The tab row (narrower than its tabs at 600) and the tablet's tab view move sideways with
    // Shift and the wheel and by dragging, through the window; a drag that starts on a tab does
    // not choose it.
    void stripsMoveSideways_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("tabView");
        QTest::newRow("tab row, 600") << 600 << false;
        QTest::newRow("tablet's tab view, 900") << 900 << true;
    }
    // One wheel turn moves the strip from 0, and a drag to the right by a little more than that
    // distance must bring it back to 0.
    void stripsMoveSideways() {
        QFETCH(int, width);
        QFETCH(bool, tabView);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // A tab other than the first, chosen up front; the end of the test checks that the drag
        // left this choice alone.
        SettingsController::findOrRegister()->setTab(SettingsTab::timezoneCurrency);
        showWindow(env, width);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        auto* body = shown<SettingsBody>(env);
        QVERIFY(body);
        // The search for a free point looks at the widgets in place, so the loading has to be over
        // first.
        QVERIFY(
            waitUntil([] { return !TimezoneCurrencyController::findOrRegister()->isLoading(); }));
        settle();
        SidewaysStrip* strip =
            tabView ? body->viewScroller()
                    : body->findChild<SidewaysStrip*>(QStringLiteral("settingsTabRowScroll"));
        QVERIFY(strip);
        QScrollBar* bar = strip->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // Starting from 0 makes the bar's later value equal to the distance moved.
        bar->setValue(0);

        // A point of the strip in the window that is not on a field or a drop-down (a press
        // there would open it); a tab or a section's header is fine.
        QWidget* window = env.window();
        // A negative x means no point found yet; both loops stop once it is set.
        QPoint at(-1, -1);
        for (int y = 4; y < strip->height() && at.x() < 0; y += 6)
            for (int x = strip->width() / 2; x > 4 && at.x() < 0; x -= 12) {
                const QPoint p = strip->mapTo(window, QPoint(x, y));
                QWidget* under = window->childAt(p);
                // Skips points where the window shows nothing or where the widget found lies
                // outside the strip.
                if (!under || !strip->isAncestorOf(under)) continue;
                bool control = false;
                // childAt gives the innermost widget, which may be only a part of a field, so its
                // parents up to the strip are checked too.
                for (QWidget* w = under; w && w != strip; w = w->parentWidget())
                    control = control || qobject_cast<QComboBox*>(w) ||
                              qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w);
                if (!control) at = p;
            }
        QVERIFY(at.x() >= 0);

        // A delta of -120 is one notch of a usual wheel, turned towards the user.
        WindowInput::turnWheelAt(window, at, QPoint(0, -120), Qt::ShiftModifier);
        const int moved = bar->value();
        QVERIFY2(moved > 0, "Shift and the wheel do not move the strip");

        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        // Two moves make it a drag rather than a jump: with moved at 60 the pointer goes 40 and
        // then 70 to the right. The 10 extra leave a margin, and a scroll bar stops at its
        // minimum.
        QTest::mouseMove(window->windowHandle(), at + QPoint(moved / 2 + 10, 0));
        QTest::mouseMove(window->windowHandle(), at + QPoint(moved + 10, 0));
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at + QPoint(moved + 10, 0));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 0);
        // The press may have landed on another tab, so this shows that releasing after a drag did
        // not count as a click.
        QVERIFY(body->tabButton(SettingsTab::timezoneCurrency)->isSelected());
        QCOMPARE(SettingsController::findOrRegister()->selectedTab(),
                 SettingsTab::timezoneCurrency);
    }
};

}  // namespace tst_settings_page

// Stands outside the namespace, hence the qualified name. The moc include after it is needed
// because a class with Q_OBJECT is defined in a .cpp file.
OVRA_TEST_MAIN(tst_settings_page::TestSettingsPage)
#include "tst_settings_page.moc"
