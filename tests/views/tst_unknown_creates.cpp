#include "controllers/auth/signup_controller.h"
#include "controllers/inventory/add_product_controller.h"
#include "controllers/invoice/invoice_controller.h"
#include "controllers/pos/pos_test_fixture.h"
#include "controllers/users_roles_controller.h"
#include "controllers/write_doubt.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/primary_button.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/lasting_message.h"
#include "support/server_answers.h"
#include "support/settle.h"
#include "support/shown_widget.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/form_test_helpers.h"
#include "views/invoice/layout/invoice_list_layout.h"
#include "views/invoice/widgets/add_invoice_view.h"
#include "views/pos/pospage.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_cart_section.h"
#include "views/settings/category_test_support.h"
#include "views/settings/layout/product_category/category_form.h"
#include "views/settings/layout/product_category/category_form_fields.h"
#include "views/signup/signup_test_support.h"
#include "views/signup/widget/signup_business_form.h"
#include "views/users_roles/add_user_test_support.h"
#include "views/users_roles/layout/add_user/add_user_desktop.h"
#include "views/users_roles/layout/users_roles_desktop.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

// Every create write of the program (a sale, an invoice, a product, a category, a user, an
// account) whose answer is lost after the server stored it: the next press sends nothing without
// asking, whatever was changed on the form or in the cart since.
namespace tst_unknown_creates {

using namespace Qt::Literals::StringLiterals;
using ServerAnswers::Lost;

namespace {
using TestLayout::settle;

// The test window at desktop width, active, so that keys go where a person's would.
bool showActive(QWidget* window) {
    window->resize(1280, 900);
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

template <class T>
T* shown(QWidget* window) {
    return shownWidget<T>(window);
}

// One create form, filled in and shown in the window.
struct Scene {
    std::unique_ptr<PosFixture> till;  // the till brings its own environment
    std::unique_ptr<TestEnv> ownEnv;
    QString path;                           // where the write goes (POST)
    std::function<QWidget*()> button;       // the write's button
    std::function<bool()> busy;             // the write is under way
    std::function<int(DemoState&)> count;   // the records of its kind on the server
    std::function<void()> change;           // changes the form (or cart) a little
    std::function<QString()> pageLine;      // what the page itself says, when it says it there
    std::optional<QCoro::Task<void>> flow;  // what opened the form and waits for its result

    TestEnv& env() { return till ? till->env : *ownEnv; }
    int records() {
        return env().server()->withState([this](DemoState& s) { return count(s); });
    }
    int posts() {
        int n = 0;
        for (const LoggedRequest& r : env().server()->requests(u"POST"_s, path))
            n += r.path == path;
        return n;
    }
};

std::unique_ptr<Scene> saleScene() {
    auto scene = std::make_unique<Scene>();
    scene->till = std::make_unique<PosFixture>();
    PosFixture& f = *scene->till;
    if (!f.loaded) return nullptr;
    Navigator::instance().setRoutes(AppRoutes::routes());
    if (!showActive(f.env.window())) return nullptr;
    Navigator::instance().offAllNamed(u"/pos"_s);
    waitUntil([&] { return !f.pos->isLoading(); });
    settle();
    auto* page = qobject_cast<PosPage*>(Navigator::instance().currentPage());
    PosBody* body = page ? page->currentWidget()->findChild<PosBody*>() : nullptr;
    if (!body) return nullptr;
    PosController* pos = f.pos;
    pos->addToCart(f.productById(u"2"_s));
    pos->goToPaymentStep();
    if (!waitUntil([&] { return body->cart()->width() == 366; })) return nullptr;
    settle();
    const QPointer<PosBody> shownBody(body);
    scene->path = u"/api/createTransaction"_s;
    scene->button = [shownBody]() -> QWidget* {
        return shownBody ? shownBody->cart()->completeButton() : nullptr;
    };
    scene->busy = [pos] { return pos->isProcessing(); };
    scene->pageLine = [pos] { return pos->errorMessage(); };
    scene->count = [](DemoState& s) { return int(s.sales.transactions.size()); };
    scene->change = [pos, product = f.productById(u"1"_s)] { pos->addToCart(product); };
    return scene;
}

std::unique_ptr<Scene> invoiceScene() {
    auto scene = std::make_unique<Scene>();
    scene->ownEnv = std::make_unique<TestEnv>(true);
    TestEnv& env = *scene->ownEnv;
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    if (!showActive(env.window())) return nullptr;
    Navigator::instance().toNamed(u"/invoicepage"_s);
    auto* list = shown<InvoiceListLayout>(env.window());
    if (!list) return nullptr;
    InvoiceController* c = list->controller();
    if (!waitUntil([c] { return !c->isLoading() && !c->products().isEmpty(); })) return nullptr;
    list->addButton()->click();
    auto* form = shown<AddInvoiceView>(env.window());
    if (!form) return nullptr;
    c->customerNameCtrl()->setText(u"Ada Obi"_s);
    c->setDueDate(QDate(2030, 1, 31));
    c->selectProduct(c->products().first().id);
    c->addItemFromInputs();
    settle();
    const QPointer<AddInvoiceView> shownForm(form);
    scene->path = u"/api/createInvoice"_s;
    scene->button = [shownForm]() -> QWidget* {
        return shownForm ? shownForm->createButton() : nullptr;
    };
    scene->busy = [c] { return c->isCreating(); };
    scene->count = [](DemoState& s) { return int(s.invoices.invoices.size()); };
    // The customer's name edited as a person types it.
    scene->change = [shownForm, c, window = env.window()] {
        auto* name = shownForm ? shownForm->findChild<FormTextField*>(u"customerName"_s) : nullptr;
        QVERIFY(name);
        QVERIFY(WindowInput::click(name));
        WindowInput::pressKey(window, Qt::Key_End);
        WindowInput::type(window, u"-Eze"_s);
        QCOMPARE(c->customerNameCtrl()->text(), u"Ada Obi-Eze"_s);
    };
    return scene;
}

std::unique_ptr<Scene> productScene() {
    auto scene = std::make_unique<Scene>();
    scene->ownEnv = std::make_unique<TestEnv>(true);
    TestEnv& env = *scene->ownEnv;
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    FormPages::openInventory();  // the list a saved product goes into
    if (!showActive(env.window())) return nullptr;
    Navigator::instance().offAllNamed(u"/inventory/add_product"_s);
    settle();
    AddProductController* c = Registry::instance().find<AddProductController>();
    if (!c || !waitUntil([c] { return !c->isLoadingCategories(); })) return nullptr;
    settle();
    c->itemNameCtrl()->setText(u"Zobo 35cl"_s);
    c->incQty();
    c->setCategory(u"Beverages"_s);
    c->unitPriceCtrl()->setText(u"100"_s);
    c->purchasePriceCtrl()->setText(u"50"_s);
    const QPointer<AddProductController> controller(c);
    scene->path = u"/api/uploadProduct"_s;
    scene->button = [&env]() -> QWidget* {
        return FormPages::find<FormSubmitButton>(env, u"submitButton"_s);
    };
    scene->busy = [controller] { return controller && controller->isSubmitting(); };
    scene->count = [](DemoState& s) { return int(s.catalogue.products.size()); };
    scene->change = [controller] { controller->itemNameCtrl()->setText(u"Zobo 50cl"_s); };
    return scene;
}

std::unique_ptr<Scene> categoryScene() {
    auto scene = std::make_unique<Scene>();
    scene->ownEnv = std::make_unique<TestEnv>(true);
    TestEnv& env = *scene->ownEnv;
    env.signInAs(CategoryTest::kAdmin);
    if (!showActive(env.window())) return nullptr;
    CategoryTest::pushBasePage();
    ProductCategoryController* c = CategoryTest::loadedController();
    scene->flow.emplace(c->onAddCategory());
    settle();
    QWidget* page = Navigator::instance().currentPage();
    auto* form = qobject_cast<CategoryForm*>(page);
    if (!form) {
        if (auto* layout = qobject_cast<Layout*>(page))
            form = qobject_cast<CategoryForm*>(layout->currentWidget());
    }
    if (!form) return nullptr;
    form->nameField()->setText(u"Frozen Food"_s);
    const QPointer<CategoryForm> shownForm(form);
    scene->path = u"/api/createCategory"_s;
    scene->button = [shownForm]() -> QWidget* {
        return shownForm ? shownForm->actionButton() : nullptr;
    };
    scene->busy = [shownForm] { return shownForm && shownForm->isSaving(); };
    scene->count = [](DemoState& s) { return int(s.catalogue.categories.size()); };
    scene->change = [shownForm] { shownForm->nameField()->setText(u"Frozen Fish"_s); };
    return scene;
}

std::unique_ptr<Scene> userScene() {
    auto scene = std::make_unique<Scene>();
    scene->ownEnv = std::make_unique<TestEnv>(true);
    TestEnv& env = *scene->ownEnv;
    env.signInAs(DemoState::kAdminEmail);
    if (!showActive(env.window())) return nullptr;
    Navigator::instance().push(new UsersRolesDesktop, u"/UsersRoles"_s);
    UsersRolesController* c = UsersRolesController::findOrRegister();
    if (!waitUntil([c] { return !c->isLoadingUsers() && !c->isLoadingRoles(); })) return nullptr;
    auto* form = new AddUserDesktop;
    Navigator::instance().push(form, u"/AddUser"_s);
    settle();
    AddUserTest::fill(form);
    // (A list that shows the new user has its e-mail refused at once: tests/views/users_roles.)
    AddUserTest::listLagsBehind(env.server());
    const QPointer<AddUserForm> shownForm(form);
    scene->path = u"/api/createUser"_s;
    scene->button = [shownForm]() -> QWidget* {
        return shownForm ? shownForm->submitButton() : nullptr;
    };
    scene->busy = [shownForm] { return shownForm && shownForm->isSaving(); };
    scene->count = [](DemoState& s) { return int(s.users.size()); };
    scene->change = [shownForm] { shownForm->emailField()->setText(u"bisi.ade@adaeze.test"_s); };
    return scene;
}

// The business step of the sign-up, both steps filled in.
std::unique_ptr<Scene> accountScene() {
    auto scene = std::make_unique<Scene>();
    scene->ownEnv = std::make_unique<TestEnv>(true);
    TestEnv& env = *scene->ownEnv;
    env.auth();
    Navigator::instance().setRoutes(AppRoutes::routes());
    if (!showActive(env.window())) return nullptr;
    Navigator::instance().offAllNamed(u"/"_s);
    Navigator::instance().toNamed(u"/signupScreen"_s);
    Navigator::instance().toNamed(u"/bussinessAcc"_s);
    settle();
    SignupBusinessForm* form = shown<SignupBusinessForm>(env.window());
    SignupController* c = form ? form->controller() : nullptr;
    if (!c) return nullptr;
    SignupTest::fillBothSteps(c, u"bola@shop.test"_s);
    settle();
    const QPointer<SignupBusinessForm> shownForm(form);
    const QPointer<SignupController> controller(c);
    scene->path = u"/api/register"_s;
    scene->button = [shownForm]() -> QWidget* {
        return shownForm ? shownForm->findChild<PrimaryButton*>(u"createAccountButton"_s) : nullptr;
    };
    scene->busy = [controller] { return controller && controller->isSubmitting(); };
    scene->count = [](DemoState& s) { return int(s.users.size()); };
    // Another person's account: another e-mail address.
    scene->change = [controller] { controller->emailCtrl()->setText(u"bola.ade@shop.test"_s); };
    return scene;
}

std::unique_ptr<Scene> sceneOf(const QString& write) {
    if (write == u"sale"_s) return saleScene();
    if (write == u"invoice"_s) return invoiceScene();
    if (write == u"product"_s) return productScene();
    if (write == u"category"_s) return categoryScene();
    if (write == u"account"_s) return accountScene();
    return userScene();
}

// The question asked before the same write goes again, when it is on top.
ConfirmActionDialog* question() {
    auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
    auto* keep = dialog ? dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s) : nullptr;
    return keep && keep->text() == WriteDoubt::kKeep ? dialog : nullptr;
}

// What the user is told now: the texts of the dialog on top, the newest notice and the page's
// own line.
QString toldNow(const Scene& scene) {
    QStringList parts;
    if (QWidget* dialog = DialogHost::topContent())
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->isVisibleTo(dialog)) parts << label->text();
    if (Snackbar::isShowing() || Snackbar::queuedCount() > 0)
        parts << Snackbar::latestTitle() + u" | "_s + Snackbar::latestMessage();
    if (scene.pageLine) parts << scene.pageLine();
    return parts.join(u" | "_s);
}

// Presses "OK" on a message that stays until dismissed, when one shows; false when it does not
// close.
bool dismissLastingMessage() {
    if (lastingMessage().isEmpty()) return true;
    return WindowInput::click(
               DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s)) &&
           waitUntil([] { return DialogHost::openCount() == 0; });
}

// Presses the write's button, its answer lost after the server stored it, and waits until
// that outcome is told (a message that stays until dismissed is dismissed).
bool firstPressLost(Scene& scene, Lost lost) {
    ServerAnswers::loseAfterStoring(scene.env().server(), u"POST"_s, scene.path, lost);
    if (!WindowInput::click(scene.button())) return false;
    if (!waitUntil([&] { return scene.posts() == 1 && !scene.busy(); })) return false;
    if (!waitUntil([&] { return toldNow(scene).contains(u"may have been"_s); })) return false;
    if (!dismissLastingMessage()) return false;
    scene.env().server()->clearOverrides();
    return DialogHost::openCount() == 0;
}

// Waits until the question's button that Enter presses has the keyboard focus, as a person sees
// the question before answering it with a key.
bool questionTakesKeys(QWidget* window) {
    return waitUntil([window] {
        ConfirmActionDialog* asked = question();
        auto* focused = qobject_cast<QPushButton*>(window->focusWidget());
        return asked && focused && asked->isAncestorOf(focused) &&
               WindowInput::refusal(focused).isEmpty();
    });
}
}  // namespace

class TestUnknownCreates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        DialogHost::closeAll();
        Snackbar::closeCurrent();
    }

    // The answer is lost after the server stored the record (dropped unanswered, cut short,
    // or a redirect). The next press asks first, and its answer at hand (Enter) sends nothing:
    // the server holds exactly one record. "Don't send" the same; only the press after, answered
    // with sending anyway, goes out (the server may refuse a second category or user of that
    // name).
    void theSameWriteIsNotSentAgainUnasked_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<Lost>("lost");
        for (const char* write : {"sale", "invoice", "product", "category", "user", "account"}) {
            QTest::addRow("%s, dropped", write) << QString::fromLatin1(write) << Lost::Dropped;
            QTest::addRow("%s, cut", write) << QString::fromLatin1(write) << Lost::Cut;
            QTest::addRow("%s, 303", write) << QString::fromLatin1(write) << Lost::Redirected;
        }
    }
    void theSameWriteIsNotSentAgainUnasked() {
        QFETCH(QString, write);
        QFETCH(Lost, lost);
        const std::unique_ptr<Scene> scene = sceneOf(write);
        QVERIFY(scene);
        QWidget* window = scene->env().window();
        const int before = scene->records();
        QVERIFY(firstPressLost(*scene, lost));
        QCOMPARE(scene->records(), before + 1);  // stored, although its answer was lost

        QVERIFY(WindowInput::click(scene->button()));
        QVERIFY(waitUntil([] { return question() != nullptr; }));
        QVERIFY(questionTakesKeys(window));
        QCOMPARE(scene->posts(), 1);
        WindowInput::pressKey(window, Qt::Key_Return);
        QVERIFY(waitUntil([&] { return DialogHost::openCount() == 0 && !scene->busy(); }));
        QCOMPARE(scene->posts(), 1);
        QCOMPARE(scene->records(), before + 1);

        QVERIFY(WindowInput::click(scene->button()));
        QVERIFY(waitUntil([] { return question() != nullptr; }));
        QVERIFY(WindowInput::click(question()->findChild<QPushButton*>(u"confirmDialogCancel"_s)));
        QVERIFY(waitUntil([&] { return DialogHost::openCount() == 0 && !scene->busy(); }));
        QCOMPARE(scene->posts(), 1);

        QVERIFY(WindowInput::click(scene->button()));
        QVERIFY(waitUntil([] { return question() != nullptr; }));
        QVERIFY(WindowInput::click(question()->findChild<QPushButton*>(u"confirmDialogConfirm"_s)));
        QVERIFY(waitUntil([&] { return scene->posts() == 2 && !scene->busy(); }));
    }

    // A change after the lost answer does not end the doubt: a line added to the till's cart, an
    // edited name on a form. The next press still asks first, "Don't send" sends nothing, and only
    // the send-again answer sends the form as it now reads, once.
    void aChangedFormStillAsksFirst_data() {
        QTest::addColumn<QString>("write");
        for (const char* write : {"sale", "invoice", "product", "category", "user", "account"})
            QTest::newRow(write) << QString::fromLatin1(write);
    }
    void aChangedFormStillAsksFirst() {
        QFETCH(QString, write);
        const std::unique_ptr<Scene> scene = sceneOf(write);
        QVERIFY(scene);
        const int before = scene->records();
        QVERIFY(firstPressLost(*scene, Lost::Dropped));

        scene->change();
        QVERIFY(WindowInput::click(scene->button()));
        QVERIFY(waitUntil([] { return question() != nullptr; }));
        QVERIFY(WindowInput::click(question()->findChild<QPushButton*>(u"confirmDialogCancel"_s)));
        QVERIFY(waitUntil([&] { return DialogHost::openCount() == 0 && !scene->busy(); }));
        QCOMPARE(scene->posts(), 1);
        QCOMPARE(scene->records(), before + 1);

        QVERIFY(WindowInput::click(scene->button()));
        QVERIFY(waitUntil([] { return question() != nullptr; }));
        QVERIFY(WindowInput::click(question()->findChild<QPushButton*>(u"confirmDialogConfirm"_s)));
        QVERIFY(waitUntil([&] { return scene->posts() == 2 && !scene->busy(); }));
        QCOMPARE(scene->records(), before + 2);
    }
};

}  // namespace tst_unknown_creates

OVRA_TEST_MAIN(tst_unknown_creates::TestUnknownCreates)
#include "tst_unknown_creates.moc"
