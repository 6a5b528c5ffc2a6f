// The submit buttons that wait while their request runs, pressed from the keyboard as a person
// does: Tab to the button, Enter. While the request runs the focus rests on no control (not the
// drawer's "Dashboard", where the next Enter would leave the page and the typed form); when the
// server refuses, the button has the focus back, and Enter sends again from the same page.
#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/inventory_controller.h"
#include "controllers/invoice/invoice_controller.h"
#include "controllers/settings/inventory_threshold_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/users_roles_controller.h"
#include "custom/widgets/custom_header.h"
#include "custom/widgets/custom_nav_bar.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/primary_button.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/focus_ring.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/event_wait.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/invoice/layout/invoice_list_layout.h"
#include "views/invoice/widgets/add_invoice_view.h"
#include "views/invoice/widgets/update_invoice_view.h"
#include "views/profile/edit_profile/edit_profile_form.h"
#include "views/profile/widget/profile_view.h"
#include "views/reports/widget/report_form.h"
#include "views/settings/layout/inventory_threshold/inventory_threshold_tab.h"
#include "views/settings/layout/product_category/category_form.h"
#include "views/settings/layout/product_category/category_form_fields.h"
#include "views/settings/layout/product_category/category_tab.h"
#include "views/settings/widgets/fill_button.h"
#include "views/users_roles/layout/add_user/add_user_desktop.h"
#include "views/users_roles/layout/users_roles_desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>

namespace tst_busy_buttons {

using namespace Qt::Literals::StringLiterals;

namespace {
// Finds the first visible widget of type T on the current page, by object name if one is given.
// Hidden matches are skipped, and null means none is visible or there is no page, which lets
// callers poll with it inside waitUntil.
template <class T>
T* shown(const QString& name = {}) {
    QWidget* page = Navigator::instance().currentPage();
    if (!page) return nullptr;
    for (T* w : page->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

// The invoice list as the demo admin opens it, once its invoices and the products have loaded.
InvoiceListLayout* openInvoices() {
    Navigator::instance().offAllNamed(u"/invoicepage"_s);
    settleLayouts();
    InvoiceListLayout* list = nullptr;
    // The layout is looked up afresh on each try, so no pointer from an earlier try is used.
    // Products are awaited too because Create Invoice takes the first of them.
    if (!waitUntil([&] {
            list = shown<InvoiceListLayout>();
            return list && !list->controller()->isLoading() &&
                   !list->controller()->products().isEmpty();
        }))
        return nullptr;
    return list;
}

// The write a form's button sends, and a text the form shows that the refusal must leave.
struct Form {
    // A null button is how openForm() reports that a form could not be reached; the test checks it
    // before anything else. An empty `typed` means there is no text to look for afterwards.
    QAbstractButton* button = nullptr;
    QString method;
    QString path;
    QString typed;
};

// Opens the form named `name` as the demo admin finds it and fills what it needs to be sent.
Form openForm(const QString& name) {
    // Each branch waits for the form's own loading before filling it, since a late answer could
    // overwrite the values or keep the button disabled. A failed wait, like an unknown name,
    // returns the Form with its null button.
    Navigator& nav = Navigator::instance();
    Form form;
    if (name == u"Add Product"_s) {
        // The inventory controller is registered before the page opens. The page's own controller
        // is then only looked up, not created, so null here means the page did not register it.
        InventoryController::findOrRegister(Registry::Lifetime::Permanent);
        nav.offAllNamed(u"/inventory/add_product"_s);
        settleLayouts();
        AddProductController* c = Registry::instance().find<AddProductController>();
        if (!c || !waitUntil([c] { return !c->isLoadingCategories(); })) return form;
        // The fields are filled through the controller instead of by typing. The settling
        // afterwards lets the widgets catch up before the button is looked for.
        c->itemNameCtrl()->setText(u"Zobo"_s);
        c->incQty();
        c->setCategory(u"Beverages"_s);
        c->unitPriceCtrl()->setText(u"100"_s);
        c->purchasePriceCtrl()->setText(u"50"_s);
        settleLayouts();
        form = {shown<FormSubmitButton>(u"submitButton"_s), u"POST"_s, u"/api/uploadProduct"_s,
                u"Zobo"_s};
    } else if (name == u"Generate Report"_s) {
        nav.offAllNamed(u"/reports"_s);
        settleLayouts();
        ReportForm* report = shown<ReportForm>();
        // Sent just as it opens, with nothing typed, so the last member stays empty and the text
        // check is skipped.
        form = {
            report ? report->generateButton() : nullptr, u"POST"_s, u"/api/reports/generate"_s, {}};
    } else if (name == u"Add User"_s) {
        nav.offAllNamed(u"/usersRoles"_s);
        UsersRolesController* c = UsersRolesController::findOrRegister();
        // The roles must have arrived before the form is built, or "Manager" might not be found in
        // its dropdown.
        if (!waitUntil([c] { return !c->isLoadingUsers() && !c->isLoadingRoles(); })) return form;
        auto* add = new AddUserDesktop;
        nav.push(add, u"/AddUser"_s);
        settleLayouts();
        QTest::keyClicks(add->fullNameField(), u"Bisi Ade"_s);
        QTest::keyClicks(add->emailField(), u"bisi@adaeze.test"_s);
        const int role = add->roleDropdown()->findText(u"Manager"_s);
        add->roleDropdown()->setCurrentIndex(role);
        // QComboBox emits activated() only when a user picks an entry, not on setCurrentIndex(),
        // so the signal is sent by hand to let the form hear of the choice.
        Q_EMIT add->roleDropdown()->activated(role);
        QTest::keyClicks(add->passwordField(), u"Secret123"_s);
        QTest::keyClicks(add->confirmationField(), u"Secret123"_s);
        form = {add->submitButton(), u"POST"_s, u"/api/createUser"_s, u"Bisi Ade"_s};
    } else if (name == u"Inventory Threshold"_s) {
        // The tab is set on the shared settings controller before the route opens, so the page
        // comes up on it. Add Category below does the same.
        SettingsController::findOrRegister()->setTab(SettingsTab::inventoryThreshold);
        nav.offAllNamed(u"/settings"_s);
        settleLayouts();
        InventoryThresholdTab* tab = nullptr;
        if (!waitUntil([&] {
                tab = shown<InventoryThresholdTab>();
                return tab && !tab->controller()->isLoading();
            }))
            return form;
        // The loaded settings are saved unchanged; the request itself is what matters here.
        form = {tab->saveButton(), u"PUT"_s, u"/api/updateSetting"_s, {}};
    } else if (name == u"Edit Profile"_s) {
        // Goes the way a user goes, through the header's profile button on an ordinary page and
        // then Edit, so the form has real pages beneath it. Each step returns the empty form if
        // its widget does not appear.
        nav.offAllNamed(u"/transactionPage"_s);
        settleLayouts();
        CustomHeader* header = shown<CustomHeader>();
        if (!header) return form;
        header->profileButton()->click();
        ProfileView* view = nullptr;
        if (!waitUntil([&] { return (view = shown<ProfileView>()) != nullptr; })) return form;
        view->editButton()->click();
        settleLayouts();
        auto* edit = qobject_cast<EditProfileForm*>(nav.currentPage());
        if (!edit) return form;
        edit->fullNameField()->setText(u"Ada Okafor-Bello"_s);
        form = {edit->saveButton(), u"POST"_s, u"/api/updateUser"_s, u"Ada Okafor-Bello"_s};
    } else if (name == u"Create Invoice"_s) {
        InvoiceListLayout* list = openInvoices();
        if (!list) return form;
        InvoiceController* c = list->controller();
        list->addButton()->click();
        settleLayouts();
        AddInvoiceView* add = nullptr;
        if (!waitUntil([&] { return (add = shown<AddInvoiceView>()) != nullptr; })) return form;
        c->customerNameCtrl()->setText(u"Ada Obi"_s);
        c->setDueDate(QDate(2030, 1, 31));
        // first() needs a non-empty list, which openInvoices() has already waited for. The chosen
        // product then becomes the invoice's line.
        c->selectProduct(c->products().first().id);
        c->addItemFromInputs();
        settleLayouts();
        form = {add->createButton(), u"POST"_s, u"/api/createInvoice"_s, u"Ada Obi"_s};
    } else if (name == u"Update Payment"_s) {
        // Invoice 12 has 400 of 900 paid: a higher amount paid is sent without a question.
        InvoiceListLayout* list = openInvoices();
        if (!list) return form;
        InvoiceController* c = list->controller();
        const auto invoice = std::find_if(c->allInvoices().begin(), c->allInvoices().end(),
                                          [](const Invoicemodel& i) { return i.id == 12; });
        // Without this check a demo set lacking the invoice would mean dereferencing end(). The id
        // looked for must also match the one at the end of the path below.
        if (invoice == c->allInvoices().end()) return form;
        c->openUpdateInvoice(*invoice);
        settleLayouts();
        UpdateInvoiceView* update = nullptr;
        if (!waitUntil([&] { return (update = shown<UpdateInvoiceView>()) != nullptr; }))
            return form;
        c->amountPaidCtrl()->setText(u"650.50"_s);
        c->setPaymentMethod(u"Cash"_s);
        settleLayouts();
        form = {update->submitButton(), u"POST"_s, u"/api/createRecord/12"_s, u"650.50"_s};
    } else if (name == u"Add Category"_s) {
        SettingsController::findOrRegister()->setTab(SettingsTab::productCategory);
        nav.offAllNamed(u"/settings"_s);
        settleLayouts();
        CategoryTab* tab = nullptr;
        // Waits out the category sync, then opens the form with the tab's own button. The form is
        // itself the current page, so it is cast and not searched for.
        if (!waitUntil([&] {
                tab = shown<CategoryTab>();
                return tab && !tab->controller()->isSyncing();
            }))
            return form;
        tab->addButton()->click();
        settleLayouts();
        auto* add = qobject_cast<CategoryForm*>(nav.currentPage());
        if (!add) return form;
        add->nameField()->setText(u"Frozen Food"_s);
        form = {add->actionButton(), u"POST"_s, u"/api/createCategory"_s, u"Frozen Food"_s};
    }
    return form;
}

// Exact match in a visible line edit. Text kept only in a hidden field, or shown by another kind
// of widget, does not count.
bool showsText(QWidget* page, const QString& text) {
    for (QLineEdit* field : page->findChildren<QLineEdit*>())
        if (field->isVisible() && field->text() == text) return true;
    return false;
}
}  // namespace

class TestBusyButtons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each row, also after a failed one, so a dialog or a message left by one form
    // cannot be mistaken for the next one's.
    void cleanup() {
        DialogHost::closeAll();
        Snackbar::clearAll();
    }

    // The row names are the names openForm() branches on, so a new form needs an entry in both
    // places.
    void enterOnABusyButtonStaysOnThePage_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("Add Product") << u"Add Product"_s << u"Each image must be less than 2MB."_s;
        QTest::newRow("Add User") << u"Add User"_s << u"The email has already been taken."_s;
        QTest::newRow("Generate Report") << u"Generate Report"_s << u"Too many reports today"_s;
        QTest::newRow("Inventory Threshold")
            << u"Inventory Threshold"_s << u"The threshold is locked."_s;
        QTest::newRow("Edit Profile")
            << u"Edit Profile"_s << u"The email has already been taken."_s;
        QTest::newRow("Create Invoice")
            << u"Create Invoice"_s << u"The due date must be after the issue date."_s;
        QTest::newRow("Update Payment")
            << u"Update Payment"_s << u"The payment date is in a closed period."_s;
        QTest::newRow("Add Category") << u"Add Category"_s << u"The name has already been taken."_s;
    }
    void enterOnABusyButtonStaysOnThePage() {
        QFETCH(QString, form);
        QFETCH(QString, refusal);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        // Qt gives keyboard focus only to widgets in the active window, so without activation the
        // focus checks below could not hold.
        QVERIFY(env.showActive(1280, 800));
        const Form f = openForm(form);
        QVERIFY(f.button);
        // Page and depth are noted together: the pointer shows that the same page is on top, the
        // depth that nothing was pushed or popped beneath it.
        QWidget* page = Navigator::instance().currentPage();
        const int depth = Navigator::instance().depth();
        AnswerGate gate;
        // The gate keeps the request unanswered until released, which makes the busy time as long
        // as the checks need. The refusal is both the message and an error under "images", so a
        // form reading either one finds the same text.
        env.server()->override(
            f.method, f.path, gate.hold([refusal](const DevRequest&, DemoState&) {
                return DevResponse::json(
                    422,
                    QJsonObject{{u"message"_s, refusal},
                                {u"errors"_s, QJsonObject{{u"images"_s, QJsonArray{refusal}}}}});
            }));
        // Counts only this form's method and path, so other requests of the page do not disturb
        // the numbers.
        const auto sent = [&] { return env.server()->requests(f.method, f.path).size(); };

        QVERIFY(WindowInput::tabTo(f.button));
        WindowInput::pressKey(env.window(), Qt::Key_Return);
        // Checked without waiting: the button must be disabled while the key press is still being
        // handled. If it happened later, a quick second Enter could send the form twice.
        QVERIFY(!f.button->isEnabled());
        QVERIFY(waitUntil([&] { return sent() == 1; }));
        QWidget* focused = QApplication::focusWidget();
        // The focus must still be somewhere, not nowhere at all. The checks after it rule out a
        // button and anything inside the drawer.
        QVERIFY(focused);
        QVERIFY2(!qobject_cast<QAbstractButton*>(focused),
                 qPrintable(focused->metaObject()->className()));
        QVERIFY(!FocusRing::shownOver(focused));  // no ring round a whole page either
        for (CustomNavBar* drawer : page->findChildren<CustomNavBar*>())
            QVERIFY(!drawer->isAncestorOf(focused));

        // Enter again while the request runs: nothing happens.
        WindowInput::pressKey(env.window(), Qt::Key_Return);
        // Space is tried as well because it presses a focused button in Qt just as Enter may.
        WindowInput::pressKey(env.window(), Qt::Key_Space);
        QCOMPARE(Navigator::instance().currentPage(), page);
        QCOMPARE(Navigator::instance().depth(), depth);

        // Refused: the form is as it was and its button has the focus, with its ring.
        gate.release(2);
        // The test releases the gate only once, so that call has to let through this answer and
        // also the one to the second request further down.
        QVERIFY(waitUntil([&] { return f.button->isEnabled(); }));
        settleLayouts();
        // Still one request: the keys pressed during the wait were neither sent nor saved up for
        // when the button came back.
        QCOMPARE(sent(), 1);
        QCOMPARE(Navigator::instance().currentPage(), page);
        QCOMPARE(DialogHost::openCount(), 0);
        if (!f.typed.isEmpty()) QVERIFY(showsText(page, f.typed));
        QVERIFY(f.button->hasFocus());
        QVERIFY(FocusRing::shownOver(f.button));
        // Only this form's message is compared with the refusal; for the others the state of the
        // page and the focus are what count.
        if (form == u"Add Product"_s) QCOMPARE(Snackbar::latestMessage(), refusal);

        // The next Enter sends once more, from the same page.
        WindowInput::pressKey(env.window(), Qt::Key_Return);
        // Both conditions are needed. The count alone is reached while the second answer is still
        // on its way, when the button is disabled and cannot hold the focus.
        QVERIFY(waitUntil([&] { return sent() == 2 && f.button->isEnabled(); }));
        QCOMPARE(Navigator::instance().currentPage(), page);
        QVERIFY(f.button->hasFocus());
    }
};

}  // namespace tst_busy_buttons

// As the test class is declared in this .cpp file, its moc output is included after it; Qt needs
// that to find and run the slots.
OVRA_TEST_MAIN(tst_busy_buttons::TestBusyButtons)
#include "tst_busy_buttons.moc"
