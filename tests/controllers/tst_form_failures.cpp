// What each form tells when its save fails: with no connection, with no answer in time, with a
// server that fails (500) and with a server that refuses the save. Every other request of the
// page is answered by the local server as usual, so the page is as the user had it when pressing.
#include "controllers/auth/login_controller.h"
#include "controllers/auth/signup_controller.h"
#include "controllers/contact_support/feedback_list_controller.h"
#include "controllers/contact_support/live_chat_controller.h"
#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/stock_update.h"
#include "controllers/inventory/inventory_controller.h"
#include "controllers/invoice/invoice_controller.h"
#include "controllers/product_category/product_category_controller.h"
#include "controllers/profile/edit_profile_controller.h"
#include "controllers/reports/report_controller.h"
#include "controllers/settings/change_password_controller.h"
#include "controllers/settings/inventory_threshold_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/settings/timezone_currency_controller.h"
#include "controllers/users_roles_controller.h"
#include "dev_server.h"
#include "platform/auth_text_controller.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/mail_link.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/routed_failure.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/error_text.h"

#include <QLabel>
#include <QtTest>

#include <memory>

namespace tst_form_failures {

using namespace Qt::Literals::StringLiterals;

namespace {

// The values go through QtTest's data table as plain int: rows() casts them on the way in and
// failing() casts them back, so the two must keep using the same enum.
enum class Failure { NoConnection, TimeOut, ServerError, Refusal };

// The four ways a save fails, with what the form tells for each, in this order.
void rows(const QStringList& told) {
    // QFETCH looks a column up by name and checks its type, so "failure" and "told" must stay
    // spelled and typed as the QFETCH lines in failing(), check() and checkTold() have them.
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("told");
    // value() gives an empty string past the end of the list. A _data slot that passes only three
    // texts would therefore expect nothing to be told in its "refused" row, and told() returns
    // just that when neither a dialog nor a notice is there.
    QTest::newRow("no connection") << int(Failure::NoConnection) << told.value(0);
    QTest::newRow("time-out") << int(Failure::TimeOut) << told.value(1);
    QTest::newRow("500") << int(Failure::ServerError) << told.value(2);
    QTest::newRow("refused") << int(Failure::Refusal) << told.value(3);
}

// `method` `path` (a pattern) fails as the row says from now until the object goes. The server
// fails with {"message": "Server Error"}; it refuses with 422 and `refusal` (a field error of
// "name" and a message when none is given).
std::unique_ptr<RoutedFailure> failing(TestEnv& env, const QString& method, const QString& path,
                                       QByteArray refusal = {}) {
    // Reads the row that is running, so this can be called only from a test slot whose _data slot
    // has filled the table through rows().
    QFETCH(int, failure);
    // The default carries both a general message and a field error because the forms differ in
    // which one they tell: signing in shows "The name is not accepted.", editing a product shows
    // "The given data was invalid.", and creating a user shows both.
    if (refusal.isEmpty())
        refusal = R"({"message":"The given data was invalid.","errors":{"name":["The name is not accepted."]}})";
    switch (Failure(failure)) {
        case Failure::NoConnection:
            return std::make_unique<RoutedFailure>(env.server(), method, path,
                                                   RoutedFailure::Kind::NoConnection);
        case Failure::TimeOut:
            return std::make_unique<RoutedFailure>(env.server(), method, path,
                                                   RoutedFailure::Kind::TimeOut);
        case Failure::ServerError:
            return std::make_unique<RoutedFailure>(env.server(), method, path,
                                                   RoutedFailure::Kind::Answer, 500,
                                                   R"({"message":"Server Error"})");
        // Leaves the switch for the return below it, so the function still ends in a return for a
        // value that matches no case.
        case Failure::Refusal:
            break;
    }
    return std::make_unique<RoutedFailure>(env.server(), method, path, RoutedFailure::Kind::Answer,
                                           422, refusal);
}

// What the user reads now: the texts of the dialog on top, or the title and message of the
// newest notice ("title | message").
QString told() {
    // A dialog wins over notices: while one is open its labels are the answer, whatever notice is
    // showing or queued. A dialog left over from an earlier row would therefore hide what the
    // current one tells, which is why cleanup() closes them all.
    if (QWidget* dialog = DialogHost::topContent()) {
        QStringList texts;
        // Looks through the whole widget tree of the dialog, not just its direct children. Labels
        // with no visible text are skipped, so they add no empty part between the bars; a title, a
        // message and a hint come out as "title | message | hint".
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().trimmed().isEmpty()) texts << label->text();
        return texts.join(u" | "_s);
    }
    // A notice that is still queued counts as told. With none at all the result is empty rather
    // than a bare " | ", so checkTold() goes on waiting for the expected text.
    if (!Snackbar::isShowing() && Snackbar::queuedCount() == 0) return {};
    return Snackbar::latestTitle() + u" | "_s + Snackbar::latestMessage();
}

// The routes have to be set before a test opens a page by name, as updatePayment() does with
// "/invoicepage". The tests of signing in, signing up and resetting a password stop here, because
// they run with nobody signed in.
void startClean(TestEnv& env) {
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(1280, 800);
    env.window()->show();
}

// Signs in before the test creates its controllers, so what they load at the start is asked for in
// the admin's session.
void signedIn(TestEnv& env) {
    startClean(env);
    env.signInAs(DemoState::kAdminEmail);
}

// Taken from the app's own text function, so the rows that use it follow its wording. It is filled
// in before main() runs, so the call cannot depend on anything a test sets up.
const QString kNoAnswer = NetworkFailure::standardText(HttpClient::Transport::OutcomeUnknown, {});

}  // namespace

// QtTest pairs each slot with the one of the same name plus _data and runs it once per row, so
// each form goes through its save four times, with a new TestEnv every time. The tests share one
// order: bring the page to the state before the press, start the failure, await the save, compare.
// The failure comes after the loads the test waits for, and its handle is declared after `env`, so
// it is destroyed first, while the server it was given still exists.
class TestFormFailures : public QObject {
    Q_OBJECT

private:
    // For a text the test already holds, so there is nothing to wait for. A failing QCOMPARE
    // returns from this helper only, not from the test that called it, so the call belongs at the
    // end of the test.
    void check(const QString& shown) {
        QFETCH(QString, told);
        QCOMPARE(shown, told);
    }
    // What the form tells once its save has ended. A dialog or a notice can come a turn of the
    // event loop after the save's task has ended: it is waited for before it is compared.
    void checkTold() {
        // This local variable hides the function told(), hence the fully qualified calls below.
        QFETCH(QString, told);
        // The result is ignored on purpose: if the text never comes, the QCOMPARE below fails and
        // prints what was told beside what was expected, which a bare time-out would not show.
        waitUntil([&] { return ::tst_form_failures::told() == told; });
        QCOMPARE(::tst_form_failures::told(), told);
    }

    // A controller with the fields of all the reset steps filled in, so each test can go straight
    // to its own step without running the earlier ones. The caller owns it and must keep it until
    // the awaited task has ended.
    std::unique_ptr<LoginController> resetForm(const QString& email = DemoState::kAdminEmail) {
        auto c = std::make_unique<LoginController>();
        // The controller is created directly and not through the registry, so the test makes this
        // call itself before it fills in the fields.
        c->onInit();
        c->emailController()->setText(email);
        c->resetCodeController()->setText(u"123456"_s);
        c->newPasswordController()->setText(u"Fresh@2027"_s);
        return c;
    }

private Q_SLOTS:
    // QtTest runs this after every row, also after one that failed. The responder, the dialogs and
    // the notices belong to the whole process and not to a TestEnv, so what one row leaves behind
    // would otherwise be read by told() in the next.
    void cleanup() {
        HttpClient::setResponder({});
        DialogHost::closeAll();
        Snackbar::clearAll();
    }

    // ----- sign-in and the password reset -----

    void signIn_data() {
        // A time-out is told here as a connection problem, under the same title as a missing
        // connection. The reset steps below treat it differently: they say that no answer came
        // through and what may have happened.
        rows({u"Connection problem | No internet connection. Please check your data/Wi-Fi and try again."_s,
              u"Connection problem | The server is taking too long. Please try again in a moment."_s,
              u"Login failed | Server Error"_s,
              // "The given data was invalid." gives way to the first field error.
              u"Login failed | The name is not accepted."_s});
    }
    void signIn() {
        TestEnv env(true);
        startClean(env);
        auto c = resetForm();
        // Signing in reads its own password field; the one that resetForm() fills in is the new
        // password of the reset.
        c->passwordController()->setText(u"Ovra@2026"_s);
        // The handle needs a name that lives to the end of the test. A discarded result would be
        // destroyed at the end of this statement, and the save would then reach the server as
        // usual.
        const auto failure = failing(env, u"POST"_s, u"/api/login"_s);
        awaitTask(c->login());
        checkTold();
    }

    void sendResetCode_data() {
        // The server's own words are not shown: the 500 and the refusal end in the same general
        // sentence. Only the time-out says that the code may be on its way, since the request
        // could have reached the server.
        rows({u"Couldn\u2019t send code | No internet connection. Please check your data/Wi-Fi and try again."_s,
              u"No answer came through | The code may have been sent. Check your e-mail before asking for another."_s,
              u"Couldn\u2019t send code | Something went wrong. Please try again."_s,
              u"Couldn\u2019t send code | Something went wrong. Please try again."_s});
    }
    void sendResetCode() {
        TestEnv env(true);
        startClean(env);
        auto c = resetForm();
        const auto failure = failing(env, u"POST"_s, u"/api/forgot-password"_s);
        awaitTask(c->sendResetEmail());
        checkTold();
    }

    void resendResetCode_data() {
        // The same request as in sendResetCode(), so the rows differ from that test only in the
        // title: "Resend failed" in place of "Couldn't send code". The time-out text is the same
        // in both.
        rows({u"Resend failed | No internet connection. Please check your data/Wi-Fi and try again."_s,
              u"No answer came through | The code may have been sent. Check your e-mail before asking for another."_s,
              u"Resend failed | Something went wrong. Please try again."_s,
              u"Resend failed | Something went wrong. Please try again."_s});
    }
    void resendResetCode() {
        TestEnv env(true);
        startClean(env);
        auto c = resetForm();
        const auto failure = failing(env, u"POST"_s, u"/api/forgot-password"_s);
        // The task gives false in all four rows, and the user is still told: the page gets the
        // result, the notice comes from the controller.
        QVERIFY(!awaitTask(c->sendResetEmailSilent()));
        checkTold();
    }

    void verifyResetCode_data() {
        // The title stays "Invalid code" for a missing connection, a 500 and a refusal alike; the
        // sentence after it is what tells a missing connection from the other two.
        rows({u"Invalid code | No internet connection. Please check your data/Wi-Fi and try again."_s,
              u"No answer came through | Your code could not be confirmed: no answer came back. Please try again."_s,
              u"Invalid code | Something went wrong. Please try again."_s,
              u"Invalid code | Something went wrong. Please try again."_s});
    }
    void verifyResetCode() {
        TestEnv env(true);
        startClean(env);
        auto c = resetForm();
        const auto failure = failing(env, u"POST"_s, u"/api/verify-reset-code"_s);
        awaitTask(c->verifyResetCode());
        checkTold();
    }

    void resetPassword_data() {
        // The time-out sends the user to the login page first, because the new password may
        // already be the valid one.
        rows({u"Reset failed | No internet connection. Please check your data/Wi-Fi and try again."_s,
              u"No answer came through | Your new password may have been saved. Try logging in with it before sending it again."_s,
              u"Reset failed | Something went wrong. Please try again."_s,
              u"Reset failed | Something went wrong. Please try again."_s});
    }
    void resetPassword() {
        TestEnv env(true);
        startClean(env);
        auto c = resetForm();
        const auto failure = failing(env, u"POST"_s, u"/api/reset-password"_s);
        awaitTask(c->resetPassword());
        checkTold();
    }

    void signUp_data() {
        // A refusal is told with a fixed sentence that points to the form's fields; neither the
        // server's message nor its field error appears in the notice. For the 500, in contrast,
        // the server's message is shown as it came.
        rows({u"Signup failed | Unable to connect to server. Please check your internet and try again."_s,
              u"No answer came through | Your account may have been created. Try logging in with it before creating it again."_s,
              u"Signup failed | Server Error"_s,
              u"Signup failed | Please correct the highlighted fields."_s});
    }
    void signUp() {
        TestEnv env(true);
        startClean(env);
        SignupController c;
        c.onInit();
        // One value per SignupController::Field, in the order of that enum, because the loop below
        // uses the field's number as the index. A field added to the enum needs its value here at
        // the same position: at() must not be called past the end of the list.
        const QStringList values{u"Ada Obi"_s,        u"ada@newshop.test"_s, u"08031234567"_s,
                                 u"Secret@2027"_s,    u"Secret@2027"_s,      u"Ada Stores"_s,
                                 u"shop@newshop.test"_s, u"08031234568"_s,   u"Retail"_s};
        for (int f = 0; f < SignupController::FieldCount; ++f)
            c.field(SignupController::Field(f))->setText(values.at(f));
        const auto failure = failing(env, u"POST"_s, u"/api/register"_s);
        awaitTask(c.submitSignup());
        checkTold();
    }

    // ----- products and categories -----

    void addProduct_data() {
        // A refusal shows the field error here, whereas editProduct() and updateStock() expect the
        // general message for the same answer. The 500 is told in the form's own words, not as
        // "Server Error".
        rows({u"Error | No internet connection. Please try again."_s, u"Error | "_s + kNoAnswer,
              u"Error | Server error. Please try again in a moment."_s,
              u"Error | The name is not accepted."_s});
    }
    void addProduct() {
        TestEnv env(true);
        signedIn(env);
        InventoryController::findOrRegister(Registry::Lifetime::Permanent);
        AddProductController* c = AddProductController::findOrRegister();
        // The category is chosen by its name further down, so the list it comes from has to be
        // loaded first.
        QVERIFY(waitUntil([c] { return !c->isLoadingCategories() && !c->categories().isEmpty(); }));
        c->itemNameCtrl()->setText(u"Zobo Drink"_s);
        c->unitPriceCtrl()->setText(u"1250"_s);
        c->purchasePriceCtrl()->setText(u"900"_s);
        c->setCategory(u"Beverages"_s);
        c->incQty();
        const auto failure = failing(env, u"POST"_s, u"/api/uploadProduct"_s);
        awaitTask(c->submitAdd());
        checkTold();
    }

    void editProduct_data() {
        // The sentence for a missing connection is not the one addProduct() expects: this one asks
        // the user to check the network. The texts are compared exactly, so they cannot be shared
        // between the two.
        rows({u"Error | No internet connection. Please check your network and try again."_s,
              u"Error | "_s + AddProductController::kEditOutcomeUnknown,
              u"Error | Server error. Please try again in a moment."_s,
              u"Error | The given data was invalid."_s});
    }
    void editProduct() {
        TestEnv env(true);
        signedIn(env);
        InventoryController* inventory =
            InventoryController::findOrRegister(Registry::Lifetime::Permanent);
        AddProductController* c = AddProductController::findOrRegister();
        // Two loads must have ended: the categories of the form, and the inventory's list, from
        // which the product to edit is taken. first() must not be called on an empty list, hence
        // the check that products are there.
        QVERIFY(waitUntil([=] {
            return !c->isLoadingCategories() && !c->categories().isEmpty() && !inventory->isLoading() &&
                   !inventory->products().isEmpty();
        }));
        c->loadForEdit(inventory->products().first());
        // The path is a pattern because the request's path goes on after "updateProduct/".
        const auto failure = failing(env, u"POST"_s, u"/api/updateProduct/.*"_s);
        awaitTask(c->submitEdit());
        checkTold();
    }

    void updateStock_data() {
        // Updating the stock goes to the same path as editing a product, and three of the four
        // texts are the same; the time-out has a text of its own.
        rows({u"Error | No internet connection. Please check your network and try again."_s,
              u"Error | "_s + StockUpdate::kOutcomeUnknown,
              u"Error | Server error. Please try again in a moment."_s,
              u"Error | The given data was invalid."_s});
    }
    void updateStock() {
        TestEnv env(true);
        signedIn(env);
        InventoryController* inventory =
            InventoryController::findOrRegister(Registry::Lifetime::Permanent);
        AddProductController* c = AddProductController::findOrRegister();
        QVERIFY(waitUntil([=] { return !inventory->isLoading() && !inventory->products().isEmpty(); }));
        c->loadForUpdateStock(inventory->products().first());
        // Changes the quantity after the product is loaded into the form, so that there is a stock
        // change to send.
        c->incQty();
        const auto failure = failing(env, u"POST"_s, u"/api/updateProduct/.*"_s);
        awaitTask(c->submitUpdateStock());
        checkTold();
    }

    void addCategory_data() {
        // The server's message is shown unchanged for the 500 and for the refusal; the field error
        // that comes with the refusal is not used.
        rows({u"Category | No internet connection. Please try again."_s, u"Category | "_s + kNoAnswer,
              u"Category | Server Error"_s, u"Category | The given data was invalid."_s});
    }
    void addCategory() {
        TestEnv env(true);
        signedIn(env);
        ProductCategoryController* c = ProductCategoryController::findOrRegister();
        // Awaited before the failure starts, so the list is complete and the only thing that goes
        // wrong is the save.
        awaitTask(c->fetchCategories());
        const auto failure = failing(env, u"POST"_s, u"/api/createCategory"_s);
        awaitTask(c->addCategory(u"Snacks"_s, u"Small chops"_s, std::nullopt));
        checkTold();
    }

    void editCategory_data() {
        // The pieces of a long text are joined by the compiler with nothing between them, so the
        // space at the end of a piece is part of what is compared.
        rows({u"Category | No internet connection. Please try again."_s,
              u"Category | No answer came through after the request was sent; the category may "
              u"have been changed. Press Save Changes to check: it is sent again only if it was "
              u"not saved."_s,
              u"Category | Server Error"_s, u"Category | The given data was invalid."_s});
    }
    void editCategory() {
        TestEnv env(true);
        signedIn(env);
        ProductCategoryController* c = ProductCategoryController::findOrRegister();
        awaitTask(c->fetchCategories());
        QVERIFY(!c->categories().isEmpty());
        // A copy and not a reference, so the values passed to the save stay valid even if the
        // controller replaces its list meanwhile. The name gets " Plus" added, so the save carries
        // a real change.
        const ProductCategory first = c->categories().first();
        const auto failure = failing(env, u"PUT"_s, u"/api/updateCategory/.*"_s);
        awaitTask(c->updateCategory(first.id, first.name + u" Plus"_s, first.description, std::nullopt));
        checkTold();
    }

    // ----- invoices -----

    void createInvoice_data() {
        // The time-out is told in a dialog with three labels, so its text has three parts: title,
        // message and the hint about typed or scanned input. The list can be reloaded as the
        // message says, since only the request that creates the invoice fails.
        rows({u"Error | No internet connection. Please try again."_s,
              u"Error | No answer came through; the invoice may have been created. The invoice "
              u"list was reloaded: check it before trying again. | What you typed or scanned was "
              u"not taken: press \"OK\" to close this message first."_s,
              u"Error | Server Error"_s, u"Error | The given data was invalid."_s});
    }
    void createInvoice() {
        TestEnv env(true);
        signedIn(env);
        // Takes the place of what opens mail links, so the test does not start a mail program on
        // the machine it runs on.
        MailLink::setOpenerForTests([](const QUrl&) { return true; });
        InvoiceController* c = InvoiceController::findOrRegister();
        QVERIFY(waitUntil([c] {
            return !c->isLoading() && !c->inventory()->isLoading() && !c->products().isEmpty();
        }));
        c->goToAddInvoice();
        c->customerNameCtrl()->setText(u"Ada & Co"_s);
        c->customerPhoneCtrl()->setText(u"+2348000000001"_s);
        c->customerEmailCtrl()->setText(u"ada@co.test"_s);
        // The order matters: the product is selected first, because the item is then made from
        // what the inputs hold.
        c->selectProduct(c->products().first().id);
        c->addItemFromInputs();
        // Counted from today, so the due date is still ahead whenever the test runs.
        c->setDueDate(QDate::currentDate().addDays(14));
        const auto failure = failing(env, u"POST"_s, u"/api/createInvoice"_s);
        awaitTask(c->createInvoice());
        checkTold();
    }

    void updatePayment_data() {
        // Three of the four failures are told with one fixed sentence, without the server's
        // message or the cause. Only the time-out stands apart, because the payment may have been
        // recorded.
        rows({u"Error | Payment update failed"_s,
              u"Error | No answer came through; the payment may have been recorded. The invoice "
              u"list was reloaded: check it before trying again. | What you typed or scanned was "
              u"not taken: press \"OK\" to close this message first."_s,
              u"Error | Payment update failed"_s, u"Error | Payment update failed"_s});
    }
    void updatePayment() {
        TestEnv env(true);
        signedIn(env);
        InvoiceController* c = InvoiceController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        Navigator::instance().toNamed(u"/invoicepage"_s);
        // Both ends of the search and the comparison below must belong to one and the same list,
        // and the iterator is valid only while that list is unchanged. Nothing may therefore run
        // the event loop between here and openUpdateInvoice().
        const auto unpaid = std::find_if(c->allInvoices().begin(), c->allInvoices().end(),
                                         [](const Invoicemodel& i) { return i.id == 12; });
        // Stops the test if the demo data has no invoice 12; the end iterator would otherwise be
        // dereferenced in the next line.
        QVERIFY(unpaid != c->allInvoices().end());
        c->openUpdateInvoice(*unpaid);
        c->amountPaidCtrl()->setText(u"500"_s);
        c->setPaymentMethod(u"Cash"_s);
        const auto failure = failing(env, u"POST"_s, u"/api/createRecord/.*"_s);
        awaitTask(c->updatePayment());
        checkTold();
    }

    // ----- settings and the own profile -----

    void businessProfile_data() {
        // These texts have no title in front, because they are compared with the text of an
        // exception and not with a dialog or a notice.
        rows({u"No internet connection. Please try again."_s,
              u"No answer came through; the business profile may have been saved. Press Save "
              u"Changes to check: it is sent again only if it was not saved."_s,
              u"Server Error"_s, u"The given data was invalid."_s});
    }
    void businessProfile() {
        TestEnv env(true);
        signedIn(env);
        SettingsController* c = SettingsController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        const auto failure = failing(env, u"POST"_s, u"/api/updateUser"_s);
        // The edit page shows the message of what the save throws.
        QString shown;
        // If the save throws nothing, `shown` stays empty and check() fails in all four rows,
        // since none of them expects an empty text.
        try {
            awaitTask(c->updateBusinessProfile(u"Retail"_s, u"shop@ovra.test"_s, u"Ovra Shop"_s,
                                               std::nullopt, u"08031234567"_s));
        } catch (const std::exception& e) {
            shown = ErrorText::of(e);
        }
        check(shown);
    }

    void threshold_data() {
        // The time-out text promises that pressing again first checks and sends only what was not
        // saved. This test covers the wording, not that second press.
        rows({u"Inventory Threshold | No internet connection. Please try again."_s,
              u"Inventory Threshold | No answer came through; the low-stock threshold may have been "
              u"saved. Press Save Changes to check: it is sent again only if it was not saved."_s,
              u"Inventory Threshold | Server Error"_s,
              u"Inventory Threshold | The given data was invalid."_s});
    }
    void threshold() {
        TestEnv env(true);
        signedIn(env);
        InventoryThresholdController* c = InventoryThresholdController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        // Picks a value that differs from the current one, so there is a change to save: a
        // threshold of 3 becomes 5, any other, such as 10, becomes 3.
        c->setThreshold(c->threshold() == 3 ? 5 : 3);
        const auto failure = failing(env, u"PUT"_s, u"/api/updateSetting"_s);
        awaitTask(c->save());
        checkTold();
    }

    void timezone_data() {
        // The button is written "Save changes" here and "Save Changes" in the threshold's text.
        // The comparison is case-sensitive, so the two must not be made alike on one side only.
        rows({u"Settings | No internet connection. Please try again."_s,
              u"Settings | No answer came through; the time zone may have been saved. Press Save "
              u"changes to check: it is sent again only if it was not saved."_s,
              u"Settings | Server Error"_s, u"Settings | The given data was invalid."_s});
    }
    void timezone() {
        TestEnv env(true);
        signedIn(env);
        TimezoneCurrencyController* c = TimezoneCurrencyController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        c->setTimezoneId(u"Asia/Tokyo"_s);
        // The threshold, the time zone and the currency are all saved through this one path, so
        // the failure would hit any of them. Each test starts just one save, and the text shows
        // which one failed.
        const auto failure = failing(env, u"PUT"_s, u"/api/updateSetting"_s);
        awaitTask(c->saveTimezone());
        checkTold();
    }

    void currency_data() {
        // Same controller and same request path as for the time zone; only the words for what may
        // have been saved differ.
        rows({u"Settings | No internet connection. Please try again."_s,
              u"Settings | No answer came through; the currency may have been saved. Press Save "
              u"changes to check: it is sent again only if it was not saved."_s,
              u"Settings | Server Error"_s, u"Settings | The given data was invalid."_s});
    }
    void currency() {
        TestEnv env(true);
        signedIn(env);
        TimezoneCurrencyController* c = TimezoneCurrencyController::findOrRegister();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        c->setCurrencyCode(u"GBP"_s);
        const auto failure = failing(env, u"PUT"_s, u"/api/updateSetting"_s);
        awaitTask(c->saveCurrency());
        checkTold();
    }

    void changePassword_data() {
        rows({u"Change Password | No internet connection. Please try again."_s,
              u"Change Password | "_s + ChangePasswordController::unknownText(),
              u"Change Password | Server Error"_s,
              u"Change Password | The given data was invalid."_s});
    }
    void changePassword() {
        TestEnv env(true);
        signedIn(env);
        ChangePasswordController c;
        // The new password is entered twice with the same value and differs from the current one,
        // so the form has no mismatch to report and the text comes from the failed request.
        c.setCurrentText(u"Ovra@2026"_s);
        c.setNewText(u"Fresh@2027"_s);
        c.setConfirmText(u"Fresh@2027"_s);
        const auto failure = failing(env, u"PUT"_s, u"/api/updatePassword"_s);
        awaitTask(c.submit());
        checkTold();
    }

    void editProfile_data() {
        // The title changes with the failure: "Error" for the time-out, "Update failed" for the
        // rest. For an answer from the server the text is put together from the status and the
        // message, so 500 with "Server Error" gives "Update failed (500): Server Error".
        rows({u"Update failed | No internet connection. Please try again."_s,
              u"Error | No answer came through; your profile may have been saved. Press Save "
              u"Changes to check: it is sent again only if it was not saved."_s,
              u"Update failed | Update failed (500): Server Error"_s,
              u"Update failed | Update failed (422): The given data was invalid."_s});
    }
    void editProfile() {
        TestEnv env(true);
        signedIn(env);
        // Starts from the user of the current session. The result of getCurrentUser() is
        // dereferenced unchecked, so signedIn() must have run before.
        EditProfileController c(AppUser::fromJson(*env.auth().getCurrentUser()));
        const auto failure = failing(env, u"POST"_s, u"/api/updateUser"_s);
        awaitTask(c.submit(u"Ada Admin"_s, DemoState::kAdminEmail, u"08031234567"_s));
        checkTold();
    }

    // ----- users, support and reports -----

    void createUser_data() {
        // The refusal joins the general message and the field error with a colon. The message
        // keeps its own full stop, which is why the expected text reads "invalid.: The name".
        rows({u"Error | No internet connection. Please try again."_s, u"Error | "_s + UsersRolesController::kAddUnknown,
              u"Error | Server Error"_s,
              u"Error | The given data was invalid.: The name is not accepted."_s});
    }
    void createUser() {
        TestEnv env(true);
        signedIn(env);
        UsersRolesController* c = UsersRolesController::findOrRegister();
        // The role is given by its name below, so the roles must be loaded as well as the users.
        QVERIFY(waitUntil([c] { return !c->isLoadingUsers() && !c->isLoadingRoles(); }));
        const auto failure = failing(env, u"POST"_s, u"/api/createUser"_s);
        awaitTask(c->addUserFromForm(u"Zed Musa"_s, u"zed@ovra.test"_s, u"08031234569"_s,
                                     u"Cashier"_s, u"Secret@2027"_s, u"Secret@2027"_s));
        checkTold();
    }

    void supportMessage_data() {
        // One text serves for a missing connection, a 500 and a refusal, so the user does not read
        // the server's reason. Only the time-out says that the message may have been sent.
        const QString failed = u"Live Chat | "_s + LiveChatController::kSendFailed;
        rows({failed, u"Live Chat | "_s + LiveChatController::kCreateMaybeSent, failed, failed});
    }
    void supportMessage() {
        TestEnv env(true);
        signedIn(env);
        FeedbackListController* list = FeedbackListController::findOrRegister();
        QVERIFY(waitUntil([list] { return !list->isLoading(); }));
        LiveChatController* chat = LiveChatController::findOrRegister(u"live_chat_main"_s, std::nullopt);
        // 24 * 3600 * 1000 is 86,400,000, a day in milliseconds, and still fits in an int. The
        // chat then does not poll during the test, so no other request of its own mixes with the
        // failing one.
        chat->setPollInterval(24 * 3600 * 1000);
        chat->inputController()->setText(u"My printer stopped"_s);
        const auto failure = failing(env, u"POST"_s, u"/api/support-tickets"_s);
        awaitTask(chat->sendFromInput());
        checkTold();
    }

    void generateReport_data() {
        // The refusal is told by its field error and the 500 by the server's message, the same
        // choice that signing in makes.
        rows({u"Error | No internet connection. Please try again."_s,
              u"Error | "_s + ReportController::kRequestMaybeSent,
              u"Error | Server Error"_s, u"Error | The name is not accepted."_s});
    }
    void generateReport() {
        TestEnv env(true);
        signedIn(env);
        ReportController* c = ReportController::findOrRegister();
        // Nothing is filled in before this: the report is asked for with the values the controller
        // starts with.
        const auto failure = failing(env, u"POST"_s, u"/api/reports/generate"_s);
        awaitTask(c->generateReport());
        checkTold();
    }
};

}  // namespace tst_form_failures

// Stands outside the namespace, hence the qualified class name. The .moc file included after it
// holds the meta-object code of a Q_OBJECT class declared in a .cpp file, and it has to come after
// the class definition.
OVRA_TEST_MAIN(tst_form_failures::TestFormFailures)
#include "tst_form_failures.moc"
