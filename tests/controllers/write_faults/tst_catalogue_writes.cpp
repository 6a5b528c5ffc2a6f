// The catalogue's writes (a product's creation, edit, stock, status and deletion; a category's
// creation, update, status and deletion) through every way a write fails (see
// support/write_faults.h).
#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/inventory_controller.h"
#include "controllers/product_category/product_category_controller.h"
#include "custom/layout/layout.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/primary_button.h"
#include "platform/registry.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "support/write_faults.h"
#include "views/settings/category_test_support.h"
#include "views/settings/layout/product_category/category_form.h"
#include "views/settings/layout/product_category/category_form_fields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <optional>

namespace tst_catalogue_writes {

using namespace Qt::Literals::StringLiterals;
using namespace WriteFaults;

namespace {

// Kept as text because serverProduct() compares ids as text; the same value goes to
// getProductById() and isChanging().
const QString kProductId = u"1"_s;  // "Coca-Cola 50cl" of the demo business

// Lets a page's first frame and what it starts after it run.
void settle() {
    // Each round posts a queued call and waits for it to run, so events posted earlier at normal
    // priority are handled first, then lets the layout settle. The second round gives work queued
    // during the first one its turn. The flag is shared because the queued call may still run
    // after the wait has given up.
    for (int round = 0; round < 2; ++round) {
        auto reached = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
        waitUntil([reached] { return *reached; });
        TestLayout::settle();
    }
}

// The server's copy of a product, or an empty object when it holds none.
QJsonObject serverProduct(TestEnv& env, const QString& id) {
    // The id goes through a QVariant because toString() on a JSON number gives an empty string: an
    // id held as the number 1 or as "1" both compare equal to "1".
    return env.server()->withState([&](DemoState& s) {
        for (const QJsonValue& v : s.catalogue.products)
            if (v.toObject().value("id").toVariant().toString() == id) return v.toObject();
        return QJsonObject();
    });
}

// Counts instead of stopping at the first match, so a creation stored twice reads as 2 and not as
// a plain success. The comparison adds 1 or 0 for each product.
int productsNamed(TestEnv& env, const QString& name) {
    return env.server()->withState([&](DemoState& s) {
        int n = 0;
        for (const QJsonValue& v : s.catalogue.products)
            n += v.toObject().value("itemName").toString() == name;
        return n;
    });
}

// Answers the confirmation of a row action ("Disable", "Delete") when it is on top and takes
// input.
void confirmWhenAsked(const QString& confirm) {
    // Leaves everything alone unless the top content is a confirmation whose button reads exactly
    // `confirm` and takes input, so a call made too early, or while another question is on top,
    // presses nothing.
    auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
    auto* button = dialog ? dialog->findChild<QPushButton*>(u"confirmDialogConfirm"_s) : nullptr;
    if (button && button->text() == confirm && WindowInput::refusal(button).isEmpty())
        WindowInput::click(button);
}

// A signed-in admin with the program's routes, the inventory list open under the page.
void openInventory(TestEnv& env) {
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    // Registered as permanent before the list page opens; the press classes fetch the controller
    // again later with findOrRegister().
    InventoryController* inventory =
        InventoryController::findOrRegister(Registry::Lifetime::Permanent);
    Navigator::instance().offAllNamed(u"/inventory"_s);
    // Both conditions are needed: a controller that has not started loading is also "not loading",
    // and an empty list has no product 1 to act on. The wait's result is not read here; a product
    // that cannot be found makes the press's ready() false instead.
    waitUntil([inventory] { return !inventory->isLoading() && !inventory->products().isEmpty(); });
    settle();
}

// One of the product form's pages, opened over the inventory list.
class ProductFormPress : public Press {
public:
    enum class Mode { Add, Edit, Stock };

    // Every early return leaves m_ready false, which opened() turns into a null press. The product
    // is looked up for Add as well, where it serves as proof that the list has loaded, since
    // stored() does not use the start quantity in that mode.
    ProductFormPress(TestEnv& env, Mode mode) : m_env(env), m_mode(mode) {
        openInventory(env);
        const std::optional<Product> product =
            InventoryController::findOrRegister()->getProductById(kProductId);
        if (!product) return;
        // A product without a quantity counts as 0, so a stored stock change is then expected to
        // read 3.
        m_startQty = product->quantity.value_or(0);
        if (mode == Mode::Add)
            Navigator::instance().toNamed(u"/inventory/add_product"_s);
        else if (mode == Mode::Edit)
            Navigator::instance().toNamed(u"/inventory/edit_product"_s,
                                          QVariant::fromValue(*product));
        else
            Navigator::instance().toNamed(u"/inventory/update_product"_s,
                                          QVariant::fromValue(*product));
        settle();
        m_form = Registry::instance().find<AddProductController>();
        // The form is touched only after its categories have loaded, so that the load is not still
        // running while "Beverages" is set.
        if (!m_form || !waitUntil([this] { return !m_form->isLoadingCategories(); })) return;
        settle();
        // The values set here are the ones stored() looks for on the server: the two names and the
        // three added units have to be changed in both places together.
        switch (mode) {
            case Mode::Add:
                m_form->itemNameCtrl()->setText(u"Zobo 35cl"_s);
                m_form->incQty();
                m_form->setCategory(u"Beverages"_s);
                m_form->unitPriceCtrl()->setText(u"100"_s);
                m_form->purchasePriceCtrl()->setText(u"50"_s);
                break;
            case Mode::Edit:
                m_form->itemNameCtrl()->setText(u"Coca-Cola 50cl PET"_s);
                break;
            case Mode::Stock:
                for (int i = 0; i < 3; ++i) m_form->incQty();
                break;
        }
        // A form that already shows an error is not ready. That way a text returned by onPage()
        // after the press does not stem from the filling in.
        m_ready = m_form->error().isEmpty();
    }
    bool ready() const { return m_ready; }

    // Calls the controller directly and keeps the task it returns. A further press replaces the
    // held task, so settled() speaks of the latest press.
    bool press() override {
        if (m_mode == Mode::Add)
            m_press.emplace(m_form->submitAdd());
        else if (m_mode == Mode::Edit)
            m_press.emplace(m_form->submitEdit());
        else
            m_press.emplace(m_form->submitUpdateStock());
        return true;
    }
    // False until the first press, as there is no task yet. A form controller that has been
    // destroyed counts as no longer submitting, which lets a press settle after its page is gone.
    bool settled() const override {
        return m_press && m_press->isReady() && (!m_form || !m_form->isSubmitting());
    }
    // The two name modes give a count, the stock mode 1 or 0. With 10 units at opening, 13 on the
    // server gives 1; both 10 (nothing stored) and 16 (the three units added twice) give 0.
    int stored() const override {
        switch (m_mode) {
            case Mode::Add:
                return productsNamed(m_env, u"Zobo 35cl"_s);
            case Mode::Edit:
                return productsNamed(m_env, u"Coca-Cola 50cl PET"_s);
            case Mode::Stock:
                return serverProduct(m_env, kProductId).value("quantity").toInt() == m_startQty + 3;
        }
        return 0;
    }
    QString onPage() const override { return m_form ? m_form->error() : QString(); }

private:
    TestEnv& m_env;
    Mode m_mode;
    // A QPointer, since the controller may be destroyed while the press is still held; settled()
    // and onPage() test it for null.
    QPointer<AddProductController> m_form;
    int m_startQty = 0;
    bool m_ready = false;
    std::optional<QCoro::Task<void>> m_press;
};

// A row action of the inventory list on product 1, as the row showed it when the page opened:
// "Deactivate product" or "Delete product", confirmed.
class ProductRowPress : public Press {
public:
    enum class Action { Deactivate, Delete };

    // The product is copied once, at opening, and press() hands over this same copy each time,
    // even when the list has been reloaded in between.
    ProductRowPress(TestEnv& env, Action action) : m_env(env), m_action(action) {
        openInventory(env);
        m_inventory = InventoryController::findOrRegister();
        m_product = m_inventory->getProductById(kProductId);
    }
    // The product has to be active at the start, or a deactivation could look stored before it was
    // pressed.
    bool ready() const { return m_product.has_value() && !m_product->isDeactivated; }

    bool press() override {
        m_press.emplace(m_action == Action::Deactivate ? m_inventory->handleDeactivate(*m_product)
                                                       : m_inventory->handleDelete(*m_product));
        return true;
    }
    void answerOnTheWay() override {
        // The confirm button of a deactivation reads "Disable", not "Deactivate", and
        // confirmWhenAsked() compares the whole text.
        confirmWhenAsked(m_action == Action::Deactivate ? u"Disable"_s : u"Delete"_s);
    }
    // The finished task is not enough: the inventory must also have stopped marking product 1 as
    // changing, or a next press would meet a row that is still busy.
    bool settled() const override {
        return m_press && m_press->isReady() && !m_inventory->isChanging(kProductId);
    }
    // For a deletion the product's absence is the success, seen as the empty object
    // serverProduct() returns. The result is 1 or 0 in both cases.
    int stored() const override {
        const QJsonObject p = serverProduct(m_env, kProductId);
        if (m_action == Action::Delete) return p.isEmpty();
        return p.value("isActive").toInt() == 0;
    }

private:
    TestEnv& m_env;
    Action m_action;
    QPointer<InventoryController> m_inventory;
    std::optional<Product> m_product;
    std::optional<QCoro::Task<void>> m_press;
};

// The category controller of a page of its own over a base page, with the demo list loaded.
ProductCategoryController* categoryPage(TestEnv& env) {
    env.signInAs(CategoryTest::kAdmin);
    Navigator::instance().setRoutes(AppRoutes::routes());
    CategoryTest::pushBasePage();
    CategoryTest::pushBasePage();
    return CategoryTest::loadedController();
}

// Returns a copy of the first category with exactly this name, so what a press keeps does not
// change when the controller reloads its list. No match makes the caller's ready() false.
std::optional<ProductCategory> categoryNamed(ProductCategoryController* c, const QString& name) {
    for (const ProductCategory& category : c->categories())
        if (category.name == name) return category;
    return std::nullopt;
}

// Looks up by id, compared as text like the products' ids. The empty object for an unknown id is
// what CategoryRowPress reads as a finished deletion.
QJsonObject serverCategory(TestEnv& env, const QString& id) {
    return env.server()->withState([&](DemoState& s) {
        for (const QJsonValue& v : s.catalogue.categories)
            if (v.toObject().value("id").toVariant().toString() == id) return v.toObject();
        return QJsonObject();
    });
}

// The add or edit category page, filled in; its button pressed through the window.
class CategoryFormPress : public Press {
public:
    CategoryFormPress(TestEnv& env, bool edit) : m_env(env), m_edit(edit) {
        m_controller = categoryPage(env);
        const std::optional<ProductCategory> beverages =
            categoryNamed(m_controller, u"Beverages"_s);
        if (!beverages) return;
        m_id = beverages->id;
        // The task of the add or edit flow is held in m_flow for as long as the press lives.
        // settled() does not look at it but asks the form and the controller whether they are
        // still working.
        m_flow.emplace(edit ? m_controller->onEdit(*beverages) : m_controller->onAddCategory());
        settle();
        QWidget* page = Navigator::instance().currentPage();
        auto* form = qobject_cast<CategoryForm*>(page);
        // The current page is either the form itself or a Layout with the form as its current
        // widget; both are tried. With neither, m_form stays null and the press is not ready.
        if (auto* layout = qobject_cast<Layout*>(page); !form && layout)
            form = qobject_cast<CategoryForm*>(layout->currentWidget());
        m_form = form;
        if (!m_form) return;
        m_form->nameField()->setText(edit ? u"Soft Drinks"_s : u"Frozen Food"_s);
    }
    bool ready() const { return m_form != nullptr; }

    // Unlike the presses that call a controller, this one can fail: it is false when the form is
    // gone or the window does not accept the click.
    bool press() override { return m_form && WindowInput::click(m_form->actionButton()); }
    // A destroyed form or controller counts as finished, so leaving the page does not keep the
    // press waiting. With no task to ask, this is also true before the button is pressed.
    bool settled() const override {
        return (!m_form || !m_form->isSaving()) && (!m_controller || !m_controller->isBusy());
    }
    // The edited category is found by the id kept at opening, because its name is the very thing
    // that changes. The new one has no id known here, so it is found by name.
    int stored() const override {
        if (m_edit) return serverCategory(m_env, m_id).value("name").toString() == u"Soft Drinks"_s;
        return CategoryTest::serverCategory(m_env, u"Frozen Food"_s).isEmpty() ? 0 : 1;
    }

private:
    TestEnv& m_env;
    bool m_edit;
    QString m_id;
    QPointer<ProductCategoryController> m_controller;
    QPointer<CategoryForm> m_form;
    std::optional<QCoro::Task<void>> m_flow;
};

// A row action of the category tab on "Beverages", as its row showed it: disable or delete.
class CategoryRowPress : public Press {
public:
    CategoryRowPress(TestEnv& env, bool remove) : m_env(env), m_remove(remove) {
        m_controller = categoryPage(env);
        m_category = categoryNamed(m_controller, u"Beverages"_s);
    }
    bool ready() const { return m_category.has_value(); }

    // Passes the category as it was copied at opening, so a repeated press sends the same row
    // whatever the first one did on the server.
    bool press() override {
        m_press.emplace(m_remove ? m_controller->deleteCategory(*m_category)
                                 : m_controller->onDisableCategory(*m_category));
        return true;
    }
    bool settled() const override {
        return m_press && m_press->isReady() && (!m_controller || !m_controller->isBusy());
    }
    // A disabled category must still exist: one that is missing has an empty status, which is not
    // "inactive" and gives 0. For a deletion the missing category gives 1.
    int stored() const override {
        const QJsonObject c = serverCategory(m_env, m_category->id);
        if (m_remove) return c.isEmpty();
        return c.value("status").toString() == u"inactive"_s;
    }

private:
    TestEnv& m_env;
    bool m_remove;
    QPointer<ProductCategoryController> m_controller;
    std::optional<ProductCategory> m_category;
    std::optional<QCoro::Task<void>> m_press;
};

// A constructor cannot return a failure, so the page is opened first and ready() asked afterwards;
// a null result tells the caller that the write could not be set up.
template <class P, class... Args>
std::unique_ptr<Press> opened(TestEnv& env, Args... args) {
    auto press = std::make_unique<P>(env, args...);
    if (!press->ready()) return nullptr;
    return press;
}

// The inventory's row actions are told by the inventory itself, which stays with the session.
const QList<Fault> kOwnedBySession{Fault::DroppedAfterStoring,
                                   Fault::RedirectAfterStoring,
                                   Fault::ServerError,
                                   Fault::ResetBeforeSending,
                                   Fault::HtmlBody,
                                   Fault::NoConnection};

// Built on the first call and shared by the test and its data function, so the row names and the
// writes that are run come from one list.
const QList<Write>& writes() {
    using Mode = ProductFormPress::Mode;
    using Action = ProductRowPress::Action;
    // The initialisers follow the order in which Write declares its fields, as C++ demands. In a
    // route, ([^/]+) stands for one path segment: /api/updateProduct/1 matches. Edit and stock
    // share that route and differ only in the form mode that is opened. Entries without `.faults`
    // keep the default of Write.
    static const QList<Write> all{
        {.name = u"product create"_s,
         .method = u"POST"_s,
         .route = u"/api/uploadProduct"_s,
         .create = true,
         .open = [](TestEnv& env) { return opened<ProductFormPress>(env, Mode::Add); }},
        {.name = u"product edit"_s,
         .method = u"POST"_s,
         .route = u"/api/updateProduct/([^/]+)"_s,
         .open = [](TestEnv& env) { return opened<ProductFormPress>(env, Mode::Edit); }},
        {.name = u"product stock"_s,
         .method = u"POST"_s,
         .route = u"/api/updateProduct/([^/]+)"_s,
         .open = [](TestEnv& env) { return opened<ProductFormPress>(env, Mode::Stock); }},
        {.name = u"product status"_s,
         .method = u"PUT"_s,
         .route = u"/api/toggleProductStatus/([^/]+)"_s,
         .open = [](TestEnv& env) { return opened<ProductRowPress>(env, Action::Deactivate); },
         .faults = kOwnedBySession},
        {.name = u"product delete"_s,
         .method = u"DELETE"_s,
         .route = u"/api/deleteProduct/([^/]+)"_s,
         .open = [](TestEnv& env) { return opened<ProductRowPress>(env, Action::Delete); },
         .faults = kOwnedBySession},
        {.name = u"category create"_s,
         .method = u"POST"_s,
         .route = u"/api/createCategory"_s,
         .create = true,
         .open = [](TestEnv& env) { return opened<CategoryFormPress>(env, false); }},
        {.name = u"category update"_s,
         .method = u"PUT"_s,
         .route = u"/api/updateCategory/([^/]+)"_s,
         .open = [](TestEnv& env) { return opened<CategoryFormPress>(env, true); }},
        {.name = u"category status"_s,
         .method = u"PUT"_s,
         .route = u"/api/toggleCategoryStatus/([^/]+)"_s,
         .open = [](TestEnv& env) { return opened<CategoryRowPress>(env, false); }},
        {.name = u"category delete"_s,
         .method = u"DELETE"_s,
         .route = u"/api/deleteCategory/([^/]+)"_s,
         .open = [](TestEnv& env) { return opened<CategoryRowPress>(env, true); }},
    };
    return all;
}

}  // namespace

// Qt Test pairs the two slots by name: everyFault_data() supplies the rows and everyFault() runs
// once for each of them, so renaming one means renaming the other.
class TestCatalogueWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFault_data() { rows(writes()); }
    void everyFault() { run(writes()); }
};

}  // namespace tst_catalogue_writes

// The .moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
OVRA_TEST_MAIN(tst_catalogue_writes::TestCatalogueWrites)
#include "tst_catalogue_writes.moc"
