#include "controllers/settings/inventory_threshold_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/settings/timezone_currency_controller.h"
#include "custom/widgets/form_text_field.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/first_answer.h"
#include "support/server_answers.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/layout/business_profile/business_profile_tab.h"
#include "views/settings/layout/edit_business/edit_business_desktop.h"
#include "views/settings/layout/inventory_threshold/inventory_threshold_tab.h"
#include "views/settings/layout/settings_body.h"
#include "views/settings/layout/timezone_currency/timezone_currency_tab.h"
#include "views/settings/settings_test_support.h"
#include "views/settings/widgets/fill_button.h"
#include "views/settings/widgets/settings_dropdown.h"
#include "views/settings/widgets/top_tab.h"

#include <QPointer>
#include <QtTest>

#include <functional>
#include <memory>

// The saves of the settings (the low-stock threshold, the time zone, the currency and the
// business profile) whose answer went wrong, pressed through the real pages: a save that may have
// been stored is never told as failed, and the next press reads the setting before anything goes
// again.
namespace tst_unknown_saves {

using namespace SettingsTest;
using FirstAnswer::Kind;

namespace {

// One settings form, its choice made, shown in the window.
struct Scene {
    QString method;  // the save's request
    QString path;
    QString readPath;  // the read that tells what the server holds
    std::function<QWidget*()> button;
    std::function<bool()> busy;
    std::function<bool()> closed = [] { return false; };  // the form closes after a save
};

// "/settings" with the tab `tab` chosen as a person chooses it.
template <class Tab>
Tab* openTab(TestEnv& env, SettingsTab tab) {
    showWindow(env, 1280);
    if (!env.showActive(1280, 800)) return nullptr;
    Navigator::instance().offAllNamed(QStringLiteral("/settings"));
    auto* body = shown<SettingsBody>(env);
    if (!body) return nullptr;
    if (!WindowInput::bringIntoView(body->tabButton(tab))) return nullptr;
    WindowInput::click(body->tabButton(tab));
    return shown<Tab>(env);
}

void pick(SettingsDropdown* field, int index) {
    field->setCurrentIndex(index);
    Q_EMIT field->activated(index);
}

std::unique_ptr<Scene> thresholdScene(TestEnv& env) {
    auto* tab = openTab<InventoryThresholdTab>(env, SettingsTab::inventoryThreshold);
    if (!tab) return nullptr;
    QPointer<InventoryThresholdController> c = tab->controller();
    if (!waitUntil([c] { return c && !c->isLoading(); })) return nullptr;
    pick(tab->thresholdField(), tab->thresholdField()->findText(QStringLiteral("3")));
    if (c->threshold() != 3) return nullptr;
    QPointer<InventoryThresholdTab> shownTab(tab);
    auto scene = std::make_unique<Scene>();
    scene->method = QStringLiteral("PUT");
    scene->path = QStringLiteral("/api/updateSetting");
    scene->readPath = QStringLiteral("/api/settings");
    scene->button = [shownTab]() -> QWidget* {
        return shownTab ? shownTab->saveButton() : nullptr;
    };
    scene->busy = [c] { return c && c->isSaving(); };
    return scene;
}

std::unique_ptr<Scene> zoneOrCurrencyScene(TestEnv& env, bool zone) {
    auto* tab = openTab<TimezoneCurrencyTab>(env, SettingsTab::timezoneCurrency);
    if (!tab) return nullptr;
    QPointer<TimezoneCurrencyController> c = tab->controller();
    if (!waitUntil([c] { return c && !c->isLoading(); })) return nullptr;
    TestLayout::settle();
    if (zone) {
        if (!WindowInput::bringIntoView(tab->timezoneHeader())) return nullptr;
        WindowInput::click(tab->timezoneHeader());
        pick(tab->timezoneField(), 1);  // Africa/Accra
        if (c->selectedTimezoneId() != QStringLiteral("Africa/Accra")) return nullptr;
    } else {
        pick(tab->currencyField(), 2);  // GBP
        if (c->currencyCode() != QStringLiteral("GBP")) return nullptr;
    }
    TestLayout::settle();
    QPointer<TimezoneCurrencyTab> shownTab(tab);
    auto scene = std::make_unique<Scene>();
    scene->method = QStringLiteral("PUT");
    scene->path = QStringLiteral("/api/updateSetting");
    scene->readPath = QStringLiteral("/api/settings");
    scene->button = [shownTab, zone]() -> QWidget* {
        if (!shownTab) return nullptr;
        return zone ? shownTab->timezoneSave() : shownTab->currencySave();
    };
    scene->busy = [c, zone] { return c && (zone ? c->isSavingTimezone() : c->isSavingCurrency()); };
    return scene;
}

std::unique_ptr<Scene> profileScene(TestEnv& env) {
    showWindow(env, 1280);
    if (!env.showActive(1280, 800)) return nullptr;
    Navigator::instance().offAllNamed(QStringLiteral("/settings"));
    SettingsController* c = SettingsController::findOrRegister();
    if (!waitUntil([c] { return !c->isLoading(); })) return nullptr;
    QPointer<EditBusinessForm> form = new EditBusinessDesktop();
    Navigator::instance().push(form, QStringLiteral("EditBusiness"));
    TestLayout::settle();
    form->businessNameField()->setText(QStringLiteral("Adaeze Bakery"));
    auto scene = std::make_unique<Scene>();
    scene->method = QStringLiteral("POST");
    scene->path = QStringLiteral("/api/updateUser");
    scene->readPath = QStringLiteral("/api/userdetails");
    scene->button = [form]() -> QWidget* { return form ? form->saveButton() : nullptr; };
    // After a save whose answer was lost the profile is read again; "Save Changes" does nothing
    // until that read is done.
    const QPointer<SettingsController> controller(c);
    scene->busy = [form, controller] {
        return form && (form->isSaving() || (controller && controller->isLoading()));
    };
    scene->closed = [form] { return form.isNull(); };
    return scene;
}

std::unique_ptr<Scene> sceneOf(TestEnv& env, const QString& save) {
    if (save == QStringLiteral("threshold")) return thresholdScene(env);
    if (save == QStringLiteral("time zone")) return zoneOrCurrencyScene(env, true);
    if (save == QStringLiteral("currency")) return zoneOrCurrencyScene(env, false);
    return profileScene(env);
}

const QStringList kSaves{QStringLiteral("threshold"), QStringLiteral("time zone"),
                         QStringLiteral("currency"), QStringLiteral("business profile")};

// The save's and its read's requests of the log from `from` on.
QList<LoggedRequest> since(TestEnv& env, const Scene& scene, qsizetype from) {
    QList<LoggedRequest> out;
    for (const LoggedRequest& r : env.server()->requests().mid(from))
        if (r.path == scene.path || r.path == scene.readPath) out.append(r);
    return out;
}

// Presses the save as a person does and waits until its outcome is told: the words told.
QString pressAndWait(Scene& scene) {
    Snackbar::clearAll();
    if (!WindowInput::bringIntoView(scene.button())) return QStringLiteral("<out of view>");
    WindowInput::click(scene.button());
    waitUntil(
        [&] { return (scene.closed() || !scene.busy()) && !Snackbar::latestMessage().isEmpty(); });
    TestLayout::settle();
    return Snackbar::latestMessage();
}

}  // namespace

class TestUnknownSaves : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { Snackbar::clearAll(); }

    // The first press's answer went wrong. Lost (whether carried out or not): told as "may have
    // been saved", never as failed; the next press reads the setting first, and sends nothing
    // when the server holds the choice already (saying so), else sends it once. Refused (500):
    // told as failed, and the next press sends at once.
    void theNextPressReadsFirst_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<Kind>("first");
        for (const QString& save : kSaves)
            for (Kind kind : FirstAnswer::kAll)
                QTest::addRow("%s, %s", qPrintable(save), FirstAnswer::name(kind)) << save << kind;
    }
    void theNextPressReadsFirst() {
        QFETCH(QString, save);
        QFETCH(Kind, first);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const std::unique_ptr<Scene> scene = sceneOf(env, save);
        QVERIFY(scene);
        const auto writes = [&] { return requests(env, scene->method, scene->path); };

        FirstAnswer::answer(env.server(), scene->method, scene->path, first);
        const QString told = pressAndWait(*scene);
        env.server()->clearOverrides();
        QCOMPARE(writes(), 1);
        QVERIFY(!scene->closed());
        if (FirstAnswer::unknown(first))
            QVERIFY2(told.contains(QStringLiteral("may have been saved")), qPrintable(told));
        else
            QVERIFY2(!told.contains(QStringLiteral("may have been")), qPrintable(told));

        const qsizetype from = env.server()->requests().size();
        const QString second = pressAndWait(*scene);
        const QList<LoggedRequest> after = since(env, *scene, from);
        QVERIFY(!after.isEmpty());
        if (FirstAnswer::unknown(first)) {
            // Read before anything is sent.
            QCOMPARE(after.first().method, QStringLiteral("GET"));
            QCOMPARE(after.first().path, scene->readPath);
        } else {
            QCOMPARE(after.first().path, scene->path);
        }
        if (FirstAnswer::stores(first)) {
            QCOMPARE(writes(), 1);
            QVERIFY2(second.contains(QStringLiteral("was stored")) &&
                         second.contains(QStringLiteral("Nothing was sent again")),
                     qPrintable(second));
        } else {
            QCOMPARE(writes(), 2);
            QVERIFY2(!second.contains(QStringLiteral("may have been")), qPrintable(second));
        }
        // Either way the change is there now, and the form is done with it.
        QVERIFY(scene->closed() || !scene->busy());
        if (save == QStringLiteral("business profile")) QVERIFY(scene->closed());
    }

    // Pressed again while its save is on its way (the answer held): nothing more goes.
    void aSecondPressWhileSavingSendsNothing_data() {
        QTest::addColumn<QString>("save");
        for (const QString& save : kSaves) QTest::newRow(qPrintable(save)) << save;
    }
    void aSecondPressWhileSavingSendsNothing() {
        QFETCH(QString, save);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const std::unique_ptr<Scene> scene = sceneOf(env, save);
        QVERIFY(scene);
        AnswerGate gate;
        env.server()->override(scene->method, scene->path,
                               gate.hold(env.server()->usual(scene->method, scene->path)));
        QVERIFY(WindowInput::bringIntoView(scene->button()));
        WindowInput::click(scene->button());
        QVERIFY(waitUntil([&] { return requests(env, scene->method, scene->path) == 1; }));
        QVERIFY(scene->busy());
        // The click reaches the page (the veil over the form while it saves), and Return what has
        // the focus.
        QVERIFY(WindowInput::pressAnyway(scene->button()));
        QVERIFY(WindowInput::pressKey(env.window(), Qt::Key_Return));
        TestLayout::settle();
        gate.release();
        QVERIFY(waitUntil([&] { return scene->closed() || !scene->busy(); }));
        TestLayout::settle();
        QCOMPARE(requests(env, scene->method, scene->path), 1);
    }

    // The business profile saved with its answer lost, then "Back": no read failed, so the tab
    // shows the profile as the server holds it (read again), not a failed load, and the save is
    // told once, in its own words, on the edit screen; it stays so across the tabs.
    void theProfileTabAfterALostSave() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        showWindow(env, 1280);
        QVERIFY(env.showActive(1280, 800));
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        SettingsController* c = SettingsController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        auto* tab = shown<BusinessProfileTab>(env);
        QVERIFY(tab);
        QVERIFY(WindowInput::bringIntoView(tab->editButton()));
        WindowInput::click(tab->editButton());
        auto* form = shown<EditBusinessForm>(env);
        QVERIFY(form);
        const QPointer<EditBusinessForm> shownForm(form);
        WindowInput::click(form->businessNameField());
        WindowInput::pressKey(env.window(), Qt::Key_A, Qt::ControlModifier);
        WindowInput::type(env.window(), QStringLiteral("Adaeze Bakery"));
        QCOMPARE(form->businessNameField()->text(), QStringLiteral("Adaeze Bakery"));

        ServerAnswers::loseAfterStoring(env.server(), QStringLiteral("POST"),
                                        QStringLiteral("/api/updateUser"),
                                        ServerAnswers::Lost::Dropped);
        Snackbar::clearAll();
        QVERIFY(WindowInput::bringIntoView(form->saveButton()));
        WindowInput::click(form->saveButton());
        QVERIFY(waitUntil([&] { return shownForm && !shownForm->isSaving() && !c->isLoading(); }));
        TestLayout::settle();
        env.server()->clearOverrides();
        const QString told = Snackbar::latestMessage();
        QVERIFY2(told.contains(QStringLiteral("may have been saved")), qPrintable(told));
        Snackbar::clearAll();

        QVERIFY(shownForm);
        WindowInput::click(shownForm->backLink());
        tab = shown<BusinessProfileTab>(env);
        QVERIFY(tab);
        QVERIFY(waitUntil([&] { return !c->isLoading(); }));
        TestLayout::settle();
        QCOMPARE(tab->shown(), BusinessProfileTab::Shown::Profile);
        QCOMPARE(tab->shownName(), QStringLiteral("Adaeze Bakery"));
        QVERIFY(c->errorMessage().isEmpty());

        // Across the tabs and back: still the profile, and nothing told again.
        auto* body = shown<SettingsBody>(env);
        QVERIFY(body);
        for (SettingsTab other : {SettingsTab::changePassword, SettingsTab::businessProfile}) {
            QVERIFY(WindowInput::bringIntoView(body->tabButton(other)));
            WindowInput::click(body->tabButton(other));
            TestLayout::settle();
        }
        tab = shown<BusinessProfileTab>(env);
        QVERIFY(tab);
        QCOMPARE(tab->shown(), BusinessProfileTab::Shown::Profile);
        QVERIFY(!Snackbar::isShowing() && Snackbar::queuedCount() == 0);
    }
};

}  // namespace tst_unknown_saves

OVRA_TEST_MAIN(tst_unknown_saves::TestUnknownSaves)
#include "tst_unknown_saves.moc"
