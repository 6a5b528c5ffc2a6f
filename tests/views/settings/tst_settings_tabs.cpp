/*
 * Puts the settings tabs for time zone and currency, low-stock threshold and password change on
 * screen and works them with clicks, keys and drop-down picks. A test signs in where it needs to,
 * overrides the server routes it wants to control, shows a tab and compares widgets, messages and
 * logged requests. Answers held back by a gate make the loading and saving states observable, so
 * overrides go in before the sign-in or click that triggers the request. The last two password
 * tests cover how long typed texts live and how two forms share them.
 */
#include "controllers/settings/change_password_controller.h"
#include "controllers/settings/inventory_threshold_controller.h"
#include "controllers/settings/timezone_currency_controller.h"
#include "platform/widgets/snackbar.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/layout/change_password/change_password_tab_desktop.h"
#include "views/settings/layout/change_password/change_password_tab_mobile.h"
#include "views/settings/layout/change_password/password_field.h"
#include "views/settings/layout/inventory_threshold/inventory_threshold_tab_mobile.h"
#include "views/settings/layout/settings_body.h"
#include "views/settings/layout/timezone_currency/timezone_currency_setup_tab_desktop.h"
#include "views/settings/layout/timezone_currency/timezone_currency_setup_tab_mobile.h"
#include "views/settings/settings_test_support.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/settings_dropdown.h"
#include "views/settings/widgets/top_tab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

namespace tst_settings_tabs {

using namespace SettingsTest;

namespace {
// The handler keeps its own copy of the object, so the temporary passed in may go at once. It
// ignores the request and gives the same answer each time, which lets it serve reads and saves
// alike.
DevServer::Handler settings(const QJsonObject& setting) {
    return [setting](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"setting", setting}});
    };
}

// The window is shown before the tab because a child widget counts as visible only when its
// ancestors are, and the tests check isVisible(). No layout is involved, so the tab gets a fixed
// size here.
template <class T>
T* shownTab(TestEnv& env) {
    env.window()->show();
    auto* tab = new T(env.window());
    tab->resize(820, 700);
    tab->show();
    return tab;
}

// Adds to what the field already holds, since nothing is cleared first. Taking the focus also
// makes the previously focused field lose it, and the password form's messages depend on that.
void type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
}
}  // namespace

// The time zone and currency, threshold and password tabs as a person uses them.
class TestSettingsTabs : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timezoneAndCurrency() {
        TestEnv env(true);
        AnswerGate read;
        // Must be in place before the sign-in and the tab, so that reads they start meet the gate
        // and the loading card can be seen.
        env.server()->override(
            "GET", "/api/settings",
            read.hold(settings({{"currency_code", "NGN"}, {"timezone", "Africa/Lagos"}})));
        env.signInAs(DemoState::kAdminEmail);
        auto* tab = shownTab<TimezoneCurrencySetupTabDesktop>(env);
        QVERIFY(tab->loadingCard()->isVisible());
        read.release(2);  // the currency's read and the time zone's
        QVERIFY(waitUntil([tab] { return !tab->loadingCard()->isVisible(); }));
        // The two sections work as an accordion that starts with the currency open; a click on a
        // header below opens its section and closes the other.
        QVERIFY(tab->currencyBody()->isVisible() && !tab->timezoneBody()->isVisible());
        QCOMPARE(tab->currencyField()->count(), 11);
        QCOMPARE(tab->currencyField()->itemText(0), QStringLiteral("NGN \u2013 Nigerian Naira"));
        // The answer has no currency_symbol, so the naira sign must come from the code NGN.
        QCOMPARE(tab->symbolField()->text(), QStringLiteral("\u20A6"));

        // Picking a currency shows its symbol at once; nothing is sent before "Save changes".
        const int before = requests(env, "PUT", "/api/updateSetting");
        // Setting the index changes the choice, and the signal emitted by hand on the next line
        // plays the part of the user picking it. Both are needed to imitate a pick.
        tab->currencyField()->setCurrentIndex(2);
        Q_EMIT tab->currencyField()->activated(2);
        QCOMPARE(tab->symbolField()->text(), QStringLiteral("\u00A3"));
        // Compared with the count taken before the pick, so saves logged earlier would not disturb
        // the check.
        QCOMPARE(requests(env, "PUT", "/api/updateSetting"), before);

        WindowInput::click(tab->timezoneHeader());
        QVERIFY(tab->timezoneBody()->isVisible() && !tab->currencyBody()->isVisible());
        QCOMPARE(tab->timezoneField()->count(), 30);
        QVERIFY(tab->timezoneField()->currentText().startsWith(
            "(GMT +01:00) West Africa Time - Lagos"));
        // A click on the header of the open section closes it without opening the other, so both
        // bodies are hidden now.
        WindowInput::click(tab->timezoneHeader());
        QVERIFY(!tab->timezoneBody()->isVisible() && !tab->currencyBody()->isVisible());

        // A currency save leaves the time zone's controls alone.
        WindowInput::click(tab->currencyHeader());
        AnswerGate save;
        // Holding the save's answer keeps the button busy long enough to look at both sections.
        // The override goes in before the click so that this save meets it.
        env.server()->override("PUT", "/api/updateSetting",
                               save.hold(settings({{"currency_code", "GBP"}})));
        tab->currencySave()->click();
        QVERIFY(tab->currencySave()->isBusy() && !tab->currencyField()->isEnabled());
        // Each section has its own saving state: a held currency save locks the currency controls
        // while the time zone's field and button stay usable.
        QVERIFY(tab->timezoneField()->isEnabled() && tab->timezoneSave()->isEnabled());
        save.release();
        QVERIFY(waitUntil([tab] { return !tab->currencySave()->isBusy(); }));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Settings"));
        QVERIFY(tab->currencyField()->isEnabled());
    }

    // A stored zone and currency that the tables lack: no entry is chosen, yet each drop-down
    // shows the stored value (and the server's symbol shows) until another is picked.
    void storedValuesTheTablesLack() {
        TestEnv env(true);
        // JPY and UTC are chosen because neither drop-down has an entry for them. The answer
        // carries its own symbol, as there is no table entry to take one from.
        env.server()->override("GET", "/api/settings",
                               settings({{"currency_code", "JPY"},
                                         {"currency_symbol", QStringLiteral("\u00A5")},
                                         {"timezone", "UTC"}}));
        env.signInAs(DemoState::kAdminEmail);
        auto* tab = shownTab<TimezoneCurrencySetupTabMobile>(env);
        QVERIFY(waitUntil([tab] { return !tab->loadingCard()->isVisible(); }));
        // Index -1 means that no entry is chosen, so the stored code can't be read from the
        // current entry; shownText() gives what the closed drop-down displays.
        QCOMPARE(tab->currencyField()->currentIndex(), -1);
        QCOMPARE(tab->currencyField()->shownText(), QStringLiteral("JPY"));
        QCOMPARE(tab->symbolField()->text(), QStringLiteral("\u00A5"));
        WindowInput::click(tab->timezoneHeader());
        QCOMPARE(tab->timezoneField()->currentIndex(), -1);
        QCOMPARE(tab->timezoneField()->shownText(), QStringLiteral("UTC"));

        // Once an entry is picked, its text takes the place of the stored "UTC".
        tab->timezoneField()->setCurrentIndex(0);
        Q_EMIT tab->timezoneField()->activated(0);
        QVERIFY(tab->timezoneField()->shownText().endsWith("West Africa Time - Lagos"));
        WindowInput::click(tab->currencyHeader());
        tab->currencyField()->setCurrentIndex(1);
        Q_EMIT tab->currencyField()->activated(1);
        QCOMPARE(tab->currencyField()->shownText(),
                 QStringLiteral("USD \u2013 United States Dollar"));
        // The table's symbol for USD replaces the yen sign that came from the server.
        QCOMPARE(tab->symbolField()->text(), QStringLiteral("$"));
    }

    void threshold() {
        TestEnv env(true);
        AnswerGate gate;
        // Holds the read so that the locked controls can be checked before the stored 15 arrives.
        env.server()->override("GET", "/api/settings",
                               gate.hold(settings({{"low_stock_threshold", 15}})));
        env.signInAs(DemoState::kAdminEmail);
        auto* tab = shownTab<InventoryThresholdTabMobile>(env);
        QVERIFY(tab->loadingMark()->isVisible());
        QVERIFY(!tab->thresholdField()->isEnabled() && !tab->saveButton()->isEnabled());
        QVERIFY(!tab->roleChecks().first()->isEnabled());
        gate.release();
        QVERIFY(waitUntil([tab] { return !tab->loadingMark()->isVisible(); }));
        QCOMPARE(tab->thresholdField()->count(), 11);
        // Compares the text and not the index: the entries are numbers themselves, and an entry's
        // position differs from its value.
        QCOMPARE(tab->thresholdField()->currentText(), QStringLiteral("15"));
        QStringList roles;
        for (QAbstractButton* check : tab->roleChecks()) roles << check->text();
        QCOMPARE(roles, (QStringList{"Super Admin", "Manager", "Cashier"}));
        // The answer names no roles, so these ticks are the starting state: the first role on, the
        // second off.
        QVERIFY(tab->roleChecks().at(0)->isChecked() && !tab->roleChecks().at(1)->isChecked());
        WindowInput::click(tab->roleChecks().at(1));
        QVERIFY(tab->controller()->notifyManager());
        // Index 2 stands for a threshold of 3, as the controller's value two lines below confirms.
        tab->thresholdField()->setCurrentIndex(2);
        Q_EMIT tab->thresholdField()->activated(2);
        QCOMPARE(tab->controller()->threshold(), 3);
        tab->saveButton()->click();
        // Waits for the button to be both idle and enabled, so that the request log and the
        // message are read after the save has ended.
        QVERIFY(waitUntil(
            [tab] { return !tab->saveButton()->isBusy() && tab->saveButton()->isEnabled(); }));
        // The exact body shows that a save sends the threshold alone; the Manager tick made above
        // is not part of it. The save must also be the last request logged, so no further read may
        // follow it.
        QCOMPARE(env.server()->requests().last().body, QByteArray(R"({"low_stock_threshold":3})"));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Inventory Threshold"));
    }

    // Messages show once a field was typed into and left; Enter in the last field submits.
    void passwordForm() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto* tab = shownTab<ChangePasswordTabDesktop>(env);
        // Focus changes reach widgets only in an active window. Without this and the wait below,
        // leaving a field would not bring out its message.
        QApplication::setActiveWindow(env.window());
        QVERIFY(QTest::qWaitForWindowActive(env.window(), 15000));
        QVERIFY(!tab->saveButton()->isEnabled());
        type(tab->currentField()->edit(), QStringLiteral("123"));
        type(tab->newField()->edit(), QStringLiteral("abc"));
        QVERIFY(!tab->newField()->showsError());  // it has the focus
        // Leaving the new field with "abc" in it, three characters where six are the minimum,
        // brings out its message.
        tab->confirmField()->edit()->setFocus();
        QVERIFY(tab->newField()->showsError());
        QCOMPARE(tab->newField()->errorLabel()->text(),
                 QStringLiteral("Password must be at least 6 characters"));
        // The current field was typed into and left as well, yet shows no message so far; the
        // submit on the next line brings one out.
        QVERIFY(!tab->currentField()->showsError());
        QTest::keyClick(tab->confirmField()->edit(), Qt::Key_Return);
        // Read without waiting, as the form is checked within the key press itself and a rejected
        // form sends no request.
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Please fix the form errors"));
        QVERIFY(tab->currentField()->showsError());
        QCOMPARE(requests(env, "PUT", "/api/updatePassword"), 0);

        // The eye shows the text.
        QCOMPARE(tab->currentField()->edit()->echoMode(), QLineEdit::Password);
        tab->currentField()->eyeButton()->trigger();
        QCOMPARE(tab->currentField()->edit()->echoMode(), QLineEdit::Normal);

        // Typing adds to the text, so the "123" from before has to be removed or it would stay in
        // front of the right password.
        tab->currentField()->edit()->selectAll();
        QTest::keyClick(tab->currentField()->edit(), Qt::Key_Backspace);
        type(tab->currentField()->edit(), QStringLiteral("Ovra@2026"));
        // The new field still holds "abc", so these keys make it "abcdef456". The confirm field is
        // empty and gets that whole text, which makes the two match.
        type(tab->newField()->edit(), QStringLiteral("def456"));
        type(tab->confirmField()->edit(), QStringLiteral("abcdef456"));
        QVERIFY(tab->saveButton()->isEnabled());
        tab->saveButton()->click();
        QVERIFY(waitUntil([] {
            return Snackbar::latestMessage() == QStringLiteral("Password updated successfully");
        }));
        // A successful change empties the new and confirm fields, and with them empty the button
        // is disabled again.
        QVERIFY(tab->newField()->edit()->text().isEmpty() &&
                tab->confirmField()->edit()->text().isEmpty());
        QVERIFY(!tab->saveButton()->isEnabled());
    }

    // Typed passwords do not outstay the form: leaving its page or tab, a refused change and a
    // sign-out each leave the three fields empty and hidden. A narrower window, which only
    // rebuilds the form in another arrangement, keeps them.
    void passwordsAreClearedWhenLeft_data() {
        // "how" picks the branch that leaves or disturbs the form; "cleared" tells whether the
        // texts must be gone afterwards. Narrowing the window is the one row that keeps them.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("page left through the drawer") << "page" << true;
        QTest::newRow("another settings tab") << "tab" << true;
        QTest::newRow("change refused") << "refused" << true;
        QTest::newRow("sign-out") << "signOut" << true;
        QTest::newRow("window narrowed") << "narrowed" << false;
    }
    void passwordsAreClearedWhenLeft() {
        QFETCH(QString, how);
        QFETCH(bool, cleared);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Refuses each password change. Only the "refused" row presses save, so the other rows are
        // not affected.
        env.server()->override("PUT", "/api/updatePassword", [](const DevRequest&, DemoState&) {
            return DevResponse::json(422, QJsonObject{{"message", "Current password is wrong"}});
        });
        showWindow(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        auto* body = shown<SettingsBody>(env);
        QVERIFY(body);
        WindowInput::click(body->tabButton(SettingsTab::changePassword));
        // Guarded because the steps below may destroy this widget, for example when the page is
        // left or the form is rebuilt; the pointer then turns null and does not dangle.
        QPointer<ChangePasswordTab> tab = shown<ChangePasswordTab>(env);
        QVERIFY(tab);
        type(tab->currentField()->edit(), QStringLiteral("Secret@2026"));
        type(tab->newField()->edit(), QStringLiteral("Newer@2026"));
        type(tab->confirmField()->edit(), QStringLiteral("Newer@2026"));
        // Reveals the current password so that the check at the end can tell a field hidden again
        // from one that was hidden all along.
        tab->currentField()->eyeButton()->trigger();
        QCOMPARE(tab->currentField()->edit()->echoMode(), QLineEdit::Normal);

        if (how == "page") {
            // Events are processed between the two navigations so that the settings page is really
            // left before it is opened again.
            Navigator::instance().toNamed(QStringLiteral("/inventory"));
            settle();
            Navigator::instance().toNamed(QStringLiteral("/settings"));
        } else if (how == "tab") {
            WindowInput::click(body->tabButton(SettingsTab::businessProfile));
            settle();
            WindowInput::click(body->tabButton(SettingsTab::changePassword));
        } else if (how == "refused") {
            // The refusal arrives later, so its message is awaited before the fields are looked
            // at.
            tab->saveButton()->click();
            QVERIFY(waitUntil([] {
                return Snackbar::latestMessage() == QStringLiteral("Current password is wrong");
            }));
        } else if (how == "signOut") {
            env.auth().logoutLocal();
        } else {
            env.window()->resize(900, 800);
        }
        settle();
        // The form shown now, whichever widget shows it.
        ChangePasswordTab* now = nullptr;
        QVERIFY(waitUntil([&] {
            // Reset on each poll, because a form found by an earlier poll may have been hidden or
            // deleted since. Hidden forms in the window are skipped.
            now = nullptr;
            for (ChangePasswordTab* t : env.window()->findChildren<ChangePasswordTab*>())
                if (t->isVisible()) now = t;
            return now != nullptr;
        }));
        settle();
        const QList<PasswordField*> fields{now->currentField(), now->newField(),
                                           now->confirmField()};
        for (PasswordField* field : fields) {
            QCOMPARE(field->edit()->text().isEmpty(), cleared);
            // When cleared, the three fields must be hidden. After narrowing, the right side is
            // false for the current field, whose eye was opened, so it must still show its text;
            // for the other two it is true and they stay hidden.
            QCOMPARE(field->edit()->echoMode() == QLineEdit::Password,
                     cleared || field != now->currentField());
        }
        // Empty fields disable the button, while the texts kept after narrowing still make a form
        // that can be submitted.
        QCOMPARE(now->saveButton()->isEnabled(), !cleared);
    }

    // Two placements of the form share one controller and its texts.
    void placementsShareTheTexts() {
        TestEnv env;
        auto* first = shownTab<ChangePasswordTabDesktop>(env);
        // Both forms exist at once in the same window, one desktop and one mobile, which is what
        // makes the sharing observable.
        auto* second = shownTab<ChangePasswordTabMobile>(env);
        QCOMPARE(first->controller(), second->controller());
        type(first->newField()->edit(), QStringLiteral("shared1"));
        // Compared right after the keys with no wait, so the text must reach the other form while
        // it is being typed.
        QCOMPARE(second->newField()->edit()->text(), QStringLiteral("shared1"));
    }
};

}  // namespace tst_settings_tabs

OVRA_TEST_MAIN(tst_settings_tabs::TestSettingsTabs)
#include "tst_settings_tabs.moc"
