// The writes of the business settings, the users list and the own profile through every way a
// write fails (see support/write_faults.h): the business profile, the low-stock threshold, the
// time zone, the currency, the password change, a new user, a user's status, a user's deletion
// and the own profile's edit, each pressed on its page as its user presses it.
#include "controllers/profile/edit_profile_controller.h"
#include "controllers/settings/change_password_controller.h"
#include "controllers/settings/inventory_threshold_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/settings/timezone_currency_controller.h"
#include "controllers/users_roles_controller.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/more_button.h"
#include "custom/widgets/primary_button.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/shown_widget.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "support/write_faults.h"
#include "views/profile/edit_profile/edit_profile_desktop.h"
#include "views/settings/layout/change_password/change_password_tab.h"
#include "views/settings/layout/change_password/password_field.h"
#include "views/settings/layout/edit_business/edit_business_desktop.h"
#include "views/settings/layout/inventory_threshold/inventory_threshold_tab.h"
#include "views/settings/layout/settings_body.h"
#include "views/settings/layout/timezone_currency/timezone_currency_tab.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/settings_dropdown.h"
#include "views/settings/widgets/top_tab.h"
#include "views/users_roles/add_user_test_support.h"
#include "views/users_roles/layout/add_user/add_user_desktop.h"
#include "views/users_roles/users_roles_page.h"
#include "views/users_roles/widget/user_row.h"
#include "views/users_roles/widget/users_roles_view.h"
#include "views/users_roles/widget/users_table.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QWidgetAction>
#include <QtTest>

namespace tst_settings_writes {

using namespace Qt::Literals::StringLiterals;
using namespace WriteFaults;

namespace {

// The visible widget of type T in the window, once there is one.
template <class T>
T* shown(TestEnv& env) {
    return shownWidget<T>(env.window());
}

// Scrolls `target` into view as a person would; false when it does not come into view.
bool bringIntoView(QWidget* target) {
    // A null target is refused here, so callers can pass on a button they did not find.
    if (!target) return false;
    // Positions are final only after the layout has settled; scrolling earlier could aim at a
    // place the target then leaves.
    TestLayout::settle();
    // Goes through all ancestors from the inside out, because scroll areas can be nested: the
    // inner one shows the target within itself, then the outer one shows that part.
    for (QWidget* w = target->parentWidget(); w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) area->ensureWidgetVisible(target);
    return waitUntil([target] { return WindowInput::wholeInView(target); });
}

// A page under the one the write is pressed on, so that leaving it has somewhere to go.
void openOnTopOfAnother(const QString& route) {
    // The routes must be set before toNamed() looks one up, and the base page must be pushed
    // before the route's page to lie beneath it.
    Navigator::instance().setRoutes(AppRoutes::routes());
    Navigator::instance().push(new QWidget(), u"base"_s);
    Navigator::instance().toNamed(route);
}

// "/settings" with the tab `tab` chosen as a person chooses it.
template <class Tab>
Tab* openSettingsTab(TestEnv& env, SettingsTab tab) {
    openOnTopOfAnother(u"/settings"_s);
    auto* body = shown<SettingsBody>(env);
    // The tab button is scrolled into view before the click, since a button outside the view could
    // not be hit. Null is returned when the body or the button cannot be used, and callers give up
    // on it.
    if (!body || !bringIntoView(body->tabButton(tab)) || !WindowInput::click(body->tabButton(tab)))
        return nullptr;
    return shown<Tab>(env);
}

// Setting the index from code does not emit activated(), which a combo box keeps for choices made
// by the user. It is emitted by hand, after the index has changed, so that a listener reads the
// new entry.
void pick(SettingsDropdown* field, int index) {
    field->setCurrentIndex(index);
    Q_EMIT field->activated(index);
}

// Clicks `button` where a person sees it, once it takes input; false when it did not.
bool clickInView(QWidget* button) {
    // The order matters: a button that does not come into view is not clicked at all.
    return bringIntoView(button) && WindowInput::click(button);
}

// Types `text` over whatever `field` holds, as a person does; false when it does not read so.
bool typeInto(QLineEdit* field, const QString& text) {
    // The click gives the field the focus, without which the keys sent to the window would land
    // elsewhere. Ctrl+A selects the old content, so the typing replaces it instead of adding to
    // it. The last comparison catches characters the field did not accept.
    if (!clickInView(field) || !field->hasFocus()) return false;
    WindowInput::pressKey(field->window(), Qt::Key_A, Qt::ControlModifier);
    WindowInput::type(field->window(), text);
    return field->text() == text;
}

// The record of the demo business's shop settings, as the server holds it.
QJsonObject settingsRecord(TestEnv& env) {
    // Returns a copy, so the callers can read it after withState() has finished.
    return env.server()->withState(
        [](DemoState& s) { return s.settings.records.value(DemoState::kDemoCompanyId); });
}

// The signed-in admin as the server holds them.
template <class F>
auto withAdmin(TestEnv& env, F read) {
    // `read` runs inside withState(), while the user it refers to is being held, and should return
    // a plain value, not a reference into the state. The admin's account has to exist on the
    // server.
    return env.server()->withState(
        [&read](DemoState& s) { return read(*s.userByEmail(DemoState::kAdminEmail)); });
}

// ---------------------------------------------------------------- the business profile

class BusinessProfilePress final : public Press {
public:
    explicit BusinessProfilePress(TestEnv& env) : m_env(env) {
        env.signInAs(DemoState::kAdminEmail);
        openOnTopOfAnother(u"/settings"_s);
        m_controller = SettingsController::findOrRegister();
        // When the settings do not finish loading, m_form is still null and opened() is false. The
        // form is created after the load, so it is not built while the settings are still on their
        // way.
        if (!waitUntil([this] { return !m_controller->isLoading(); })) return;
        m_form = new EditBusinessDesktop();
        Navigator::instance().push(m_form, u"EditBusiness"_s);
        TestLayout::settle();
        // stored() searches for this same name, so both have to change together.
        m_form->businessNameField()->setText(u"Adaeze Bakery"_s);
    }
    bool opened() const { return m_form && m_controller; }

    bool press() override { return m_form && clickInView(m_form->saveButton()); }
    // The form may be destroyed once it is left, and then counts as not saving. The settings
    // controller must also have finished loading before the press counts as over.
    bool settled() const override {
        return (!m_form || !m_form->isSaving()) && !m_controller->isLoading();
    }
    // Finds the demo company by its id and compares the name, giving 1 or 0; no such company gives
    // 0 as well.
    int stored() const override {
        return m_env.server()->withState([](DemoState& s) {
            for (const QJsonValue& c : std::as_const(s.companies))
                if (c[u"id"_s].toInteger() == DemoState::kDemoCompanyId)
                    return int(c[u"name"_s].toString() == u"Adaeze Bakery"_s);
            return 0;
        });
    }

private:
    TestEnv& m_env;
    QPointer<SettingsController> m_controller;
    QPointer<EditBusinessForm> m_form;
};

// ---------------------------------------------------------------- the shop settings record

class ThresholdPress final : public Press {
public:
    explicit ThresholdPress(TestEnv& env) : m_env(env) {
        env.signInAs(DemoState::kAdminEmail);
        m_tab = openSettingsTab<InventoryThresholdTab>(env, SettingsTab::inventoryThreshold);
        if (!m_tab) return;
        m_controller = m_tab->controller();
        if (!waitUntil([this] { return m_controller && !m_controller->isLoading(); })) return;
        // Chosen by its text and not by its position, so a reordered list still gives 3.
        pick(m_tab->thresholdField(), m_tab->thresholdField()->findText(u"3"_s));
    }
    // Asks the controller and not the field, which proves that the choice made by pick() has
    // reached the value that will be saved.
    bool opened() const { return m_controller && m_controller->threshold() == 3; }

    bool press() override { return m_tab && clickInView(m_tab->saveButton()); }
    // Waits for loading as well as saving, so a reload that is still running keeps the press from
    // counting as over.
    bool settled() const override {
        return !m_controller || (!m_controller->isSaving() && !m_controller->isLoading());
    }
    // A record without the key reads as 0, which is not 3, so nothing stored gives 0.
    int stored() const override {
        return int(settingsRecord(m_env).value(u"low_stock_threshold"_s).toInt() == 3);
    }

private:
    TestEnv& m_env;
    QPointer<InventoryThresholdTab> m_tab;
    QPointer<InventoryThresholdController> m_controller;
};

// One class for two writes that share a tab and a route. m_zone decides the field, the save
// button, the busy flag and the record's key; the four choices have to agree, or the press would
// save one setting and check the other.
class ZoneOrCurrencyPress final : public Press {
public:
    ZoneOrCurrencyPress(TestEnv& env, bool zone) : m_env(env), m_zone(zone) {
        env.signInAs(DemoState::kAdminEmail);
        m_tab = openSettingsTab<TimezoneCurrencyTab>(env, SettingsTab::timezoneCurrency);
        if (!m_tab) return;
        m_controller = m_tab->controller();
        if (!waitUntil([this] { return m_controller && !m_controller->isLoading(); })) return;
        TestLayout::settle();
        if (zone) {
            // The time zone's field is reached through its header, which is clicked first; the
            // currency's field needs no such step. If the click fails, nothing is picked.
            if (!clickInView(m_tab->timezoneHeader())) return;
            pick(m_tab->timezoneField(), 1);  // Africa/Accra
        } else {
            pick(m_tab->currencyField(), 2);  // GBP
        }
        TestLayout::settle();
    }
    // The entries are picked by position, so this checks what the positions gave. If the zone list
    // were reordered and entry 1 were no longer Africa/Accra, the press would count as not opened
    // instead of saving another zone.
    bool opened() const {
        return m_controller && (m_zone ? m_controller->selectedTimezoneId() == u"Africa/Accra"_s
                                       : m_controller->currencyCode() == u"GBP"_s);
    }

    bool press() override {
        return m_tab && clickInView(m_zone ? m_tab->timezoneSave() : m_tab->currencySave());
    }
    // Each setting has its own busy flag, so saving the other one does not hold this press up.
    bool settled() const override {
        return !m_controller ||
               !(m_zone ? m_controller->isSavingTimezone() : m_controller->isSavingCurrency());
    }
    // Reads the one key this press changes, as both settings lie in the same record. A missing key
    // gives an empty text and so 0.
    int stored() const override {
        const QJsonObject record = settingsRecord(m_env);
        return m_zone ? int(record.value(u"timezone"_s).toString() == u"Africa/Accra"_s)
                      : int(record.value(u"currency_code"_s).toString() == u"GBP"_s);
    }

private:
    TestEnv& m_env;
    bool m_zone;
    QPointer<TimezoneCurrencyTab> m_tab;
    QPointer<TimezoneCurrencyController> m_controller;
};

// ---------------------------------------------------------------- the password

class PasswordPress final : public Press {
public:
    // Typed into both the new and the confirming field, and compared with the password the server
    // holds afterwards.
    static inline const QString kNew = u"Fresh@2027"_s;

    explicit PasswordPress(TestEnv& env) : m_env(env) {
        env.signInAs(DemoState::kAdminEmail);
        m_tab = openSettingsTab<ChangePasswordTab>(env, SettingsTab::changePassword);
        if (m_tab) m_controller = m_tab->controller();
    }
    bool opened() const { return m_controller; }

    // The user types the three entries (a failed change empties the form) and presses.
    bool press() override {
        // The chain stops at the first entry that does not read as typed, so the save button is
        // not clicked on a half-filled form. The current password is the default one of the demo
        // server's options.
        return m_tab &&
               typeInto(m_tab->currentField()->edit(), DemoState::Options().demoPassword) &&
               typeInto(m_tab->newField()->edit(), kNew) &&
               typeInto(m_tab->confirmField()->edit(), kNew) && clickInView(m_tab->saveButton());
    }
    // A controller that is gone counts as finished, since the tab may have been left before the
    // answer came.
    bool settled() const override { return !m_controller || !m_controller->isLoading(); }
    int stored() const override {
        return withAdmin(m_env, [](const DemoUser& u) { return int(u.password == kNew); });
    }

private:
    TestEnv& m_env;
    QPointer<ChangePasswordTab> m_tab;
    QPointer<ChangePasswordController> m_controller;
};

// ---------------------------------------------------------------- users

// The users page, the controller's lists loaded.
UsersRolesView* openUsersPage(TestEnv& env) {
    env.signInAs(DemoState::kAdminEmail);
    openOnTopOfAnother(u"/usersRoles"_s);
    auto* page = qobject_cast<UsersRolesPage*>(Navigator::instance().currentPage());
    // The page wraps the view, so both casts have to succeed; another page on top, or another
    // current widget, gives null and ends the opening.
    auto* view = page ? qobject_cast<UsersRolesView*>(page->currentWidget()) : nullptr;
    if (!view) return nullptr;
    UsersRolesController* c = view->controller();
    // The users and the roles load separately, so one list being there says nothing about the
    // other.
    if (!waitUntil([c] { return !c->isLoadingUsers() && !c->isLoadingRoles(); })) return nullptr;
    TestLayout::settle();
    return view;
}

// A change of one listed user, chosen from the row's menu and confirmed in its dialog.
class UserChangePress final : public Press {
public:
    // `entry` is both the menu text to click and the key by which stored() tells a deletion from a
    // suspension, so it must match the menu's wording exactly.
    UserChangePress(TestEnv& env, QString entry) : m_env(env), m_entry(std::move(entry)) {
        m_view = openUsersPage(env);
        if (!m_view) return;
        m_controller = m_view->controller();
        // The name serves only to find the id; from here on the user is followed by id, in the
        // table as well as on the server.
        for (const AppUser& u : m_controller->users())
            if (u.fullName == u"Chidi Obi"_s) m_id = u.id;
    }
    bool opened() const { return m_controller && !m_id.isEmpty(); }

    bool press() override {
        // Cleared first, so that a repeated press that stops halfway, say because no menu opens,
        // is not taken as settled on the strength of the earlier one.
        m_pressed = false;
        // The row is looked up again for each press and not kept, as the table may have replaced
        // its rows since the last one.
        UserRow* row = nullptr;
        if (m_view)
            for (UserRow* r : m_view->table()->rows())
                if (r->user().id == m_id) row = r;
        if (!row || !bringIntoView(row->moreButton()) ||
            !WindowInput::click(row->moreButton(), QPoint(10, 10)))
            return false;
        KitMenu* menu = nullptr;
        // Menus of this name can exist without being open, so only a visible one is taken.
        waitUntil([&menu, row] {
            for (KitMenu* m : row->window()->findChildren<KitMenu*>(u"userActionMenu"_s))
                if (m->isVisible()) menu = m;
            return menu != nullptr;
        });
        // Each entry is drawn by a widget held in a QWidgetAction, so the click goes to that
        // widget; the action itself has no area to click.
        QWidget* chosen = nullptr;
        if (menu)
            for (QAction* action : menu->actions())
                if (action->text() == m_entry)
                    chosen = qobject_cast<QWidgetAction*>(action)->defaultWidget();
        if (!chosen || !WindowInput::click(chosen)) return false;
        // Waits for the confirmation to come on top before looking for its button, because it need
        // not be there as soon as the menu entry has been clicked.
        ConfirmActionDialog* dialog = nullptr;
        waitUntil([&dialog] {
            dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
            return dialog != nullptr;
        });
        if (!dialog ||
            !WindowInput::click(dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s)))
            return false;
        // The change starts once the dialog has given its answer.
        waitUntil([this] {
            // A quick change may begin and end between two looks at the controller, so
            // isChanging() alone could be missed. A message that is showing or queued proves that
            // the change has already run.
            return m_controller->isChanging(m_id) || Snackbar::isShowing() ||
                   Snackbar::queuedCount() > 0;
        });
        m_pressed = true;
        return true;
    }
    // Beyond the change being over, the dialog must be closed and a message showing or waiting, so
    // the press does not settle before the user has been told the outcome. Unlike the form
    // presses, a controller that is gone does not count as settled.
    bool settled() const override {
        return m_pressed && DialogHost::openCount() == 0 && m_controller &&
               !m_controller->isChanging(m_id) &&
               (Snackbar::isShowing() || Snackbar::queuedCount() > 0);
    }
    int stored() const override {
        // For "Delete user" success means the user is absent; every other entry is checked as a
        // suspension.
        const bool deletion = m_entry == u"Delete user"_s;
        const QString id = m_id;
        return m_env.server()->withState([deletion, id](DemoState& s) {
            // A user can stand among the accounts, among the company's people, or in both. The
            // people are read last, so their entry wins: active among the accounts but suspended
            // among the people gives 1. A deletion gives 1 only when neither list holds the id.
            std::optional<QJsonObject> held;
            for (const DemoUser& u : std::as_const(s.users))
                if (u.id() == id) held = u.json;
            for (const QJsonValue& p :
                 std::as_const(s.usersRoles.people[DemoState::kDemoCompanyId]))
                if (p[u"id"_s].toVariant().toString() == id) held = p.toObject();
            if (deletion) return int(!held);
            return int(held && held->value(u"status"_s).toString() == u"suspended"_s);
        });
    }

private:
    TestEnv& m_env;
    QString m_entry;
    QPointer<UsersRolesView> m_view;
    QPointer<UsersRolesController> m_controller;
    QString m_id;
    bool m_pressed = false;
};

class AddUserPress final : public Press {
public:
    explicit AddUserPress(TestEnv& env) : m_env(env) {
        UsersRolesView* view = openUsersPage(env);
        // The view itself is not used further; its presence shows that the users page has opened
        // and its lists have loaded beneath the form.
        if (!view) return;
        m_form = new AddUserDesktop;
        Navigator::instance().push(m_form, u"/AddUser"_s);
        TestLayout::settle();
        AddUserTest::fill(m_form);
        // Set after the users page has loaded its lists, so that opening the page is not affected
        // by it.
        AddUserTest::listLagsBehind(env.server());
    }
    bool opened() const { return m_form; }

    bool press() override { return m_form && clickInView(m_form->submitButton()); }
    bool settled() const override { return !m_form || !m_form->isSaving(); }
    // Tells whether the account exists, as 1 or 0; it does not count accounts. The address has to
    // be the one AddUserTest::fill() enters.
    int stored() const override {
        return m_env.server()->withState(
            [](DemoState& s) { return int(s.userByEmail(u"bisi@adaeze.test"_s) != nullptr); });
    }

private:
    TestEnv& m_env;
    QPointer<AddUserForm> m_form;
};

// ---------------------------------------------------------------- the own profile

class OwnProfilePress final : public Press {
public:
    // Used both to fill the field and to check the server, so the two cannot drift apart.
    static inline const QString kName = u"Ada Profile-Edit"_s;

    explicit OwnProfilePress(TestEnv& env) : m_env(env) {
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        Navigator::instance().push(new QWidget(), u"base"_s);
        // The form starts from the user kept by the auth service. If there is none, an empty
        // object is parsed instead.
        const AppUser user = AppUser::fromJson(env.auth().getCurrentUser().value_or(QJsonObject()));
        m_form = new EditProfileDesktop(user);
        Navigator::instance().push(m_form, u"EditProfile"_s);
        TestLayout::settle();
        m_controller = m_form->controller();
        // Changed last, after the layout has settled, so the new name is put into a form that is
        // already on screen.
        m_form->fullNameField()->setText(kName);
    }
    bool opened() const { return m_form; }

    bool press() override { return m_form && clickInView(m_form->saveButton()); }
    // Asks the controller and not the form; once the controller is destroyed, the press counts as
    // finished.
    bool settled() const override { return !m_controller || !m_controller->isSaving(); }
    int stored() const override {
        return withAdmin(m_env, [](const DemoUser& u) {
            return int(u.json.value(u"full_name"_s).toString() == kName);
        });
    }

private:
    TestEnv& m_env;
    QPointer<EditProfileForm> m_form;
    QPointer<EditProfileController> m_controller;
};

// Opens no page yet: it returns a function that keeps copies of the arguments, and the page is
// opened when that function is called with an environment. opening<ZoneOrCurrencyPress>(true), for
// instance, creates a new time zone press at each call.
template <class P, class... Args>
std::function<std::unique_ptr<Press>(TestEnv&)> opening(Args... args) {
    // The return type is written out because the two returns, nullptr and a pointer to P, have
    // different types and the compiler could not deduce a common one.
    return [args...](TestEnv& env) -> std::unique_ptr<Press> {
        auto press = std::make_unique<P>(env, args...);
        if (!press->opened()) return nullptr;
        return press;
    };
}

// A status change, a deletion and the password change read nothing of a success answer: a 200
// whatever its body is stored, so they are not tried with one.
const QList<Fault> kBodyNotRead{Fault::DroppedAfterStoring, Fault::RedirectAfterStoring,
                                Fault::ServerError,         Fault::ResetBeforeSending,
                                Fault::NoConnection,        Fault::LeftOnItsWay};

// A static local, so the data function and the test work on the same list, built once.
const QList<Write>& writes() {
    // Three writes go to /api/updateSetting or share /api/updateUser with another page, so the
    // route does not tell which press was made; the `open` function does.
    static const QList<Write> all{
        {.name = u"business profile"_s,
         .method = u"POST"_s,
         .route = u"/api/updateUser"_s,
         .open = opening<BusinessProfilePress>()},
        {.name = u"threshold"_s,
         .method = u"PUT"_s,
         .route = u"/api/updateSetting"_s,
         .open = opening<ThresholdPress>()},
        {.name = u"time zone"_s,
         .method = u"PUT"_s,
         .route = u"/api/updateSetting"_s,
         .open = opening<ZoneOrCurrencyPress>(true)},
        {.name = u"currency"_s,
         .method = u"PUT"_s,
         .route = u"/api/updateSetting"_s,
         .open = opening<ZoneOrCurrencyPress>(false)},
        // A password cannot be read back: after a lost answer the next press asks, as a create's.
        {.name = u"password change"_s,
         .method = u"PUT"_s,
         .route = u"/api/updatePassword"_s,
         .create = true,
         .open = opening<PasswordPress>(),
         .faults = kBodyNotRead},
        {.name = u"user create"_s,
         .method = u"POST"_s,
         .route = u"/api/createUser"_s,
         .create = true,
         .open = opening<AddUserPress>()},
        {.name = u"user status"_s,
         .method = u"PUT"_s,
         .route = u"/api/toggleUserStatus/([^/]+)"_s,
         .open = opening<UserChangePress>(u"Suspend user"_s),
         .faults = kBodyNotRead},
        {.name = u"user delete"_s,
         .method = u"DELETE"_s,
         .route = u"/api/deleteUser/([^/]+)"_s,
         .open = opening<UserChangePress>(u"Delete user"_s),
         .faults = kBodyNotRead},
        {.name = u"own profile"_s,
         .method = u"POST"_s,
         .route = u"/api/updateUser"_s,
         .open = opening<OwnProfilePress>()},
    };
    return all;
}

}  // namespace

class TestSettingsWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each data row. Dialogs and messages are kept by static classes, not
    // by a press, so they could outlast their row. A leftover message would make UserChangePress
    // take the next change as begun and told, and a leftover dialog would keep it from settling.
    void cleanup() {
        DialogHost::closeAll();
        Snackbar::clearAll();
    }

    // The rows come from the same writes() that everyFault() runs, so a new entry in that list is
    // tested without a change here.
    void everyFault_data() { rows(writes()); }
    void everyFault() { run(writes()); }
};

}  // namespace tst_settings_writes

OVRA_TEST_MAIN(tst_settings_writes::TestSettingsWrites)
#include "tst_settings_writes.moc"
