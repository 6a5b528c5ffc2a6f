// The presses that read a record back before writing it again, after an earlier write of it whose
// answer was lost (the server stored it, and the connection closed before its answer): without a
// connection such a press sends nothing and says that the earlier write may have been stored and
// that it is checked before anything is sent; with the connection back, the next press reads the
// record, finds the earlier write there and sends nothing again.
#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/inventory_controller.h"
#include "controllers/invoice/invoice_test_fixture.h"
#include "controllers/product_category/product_category_controller.h"
#include "controllers/settings/timezone_currency_controller.h"
#include "controllers/users_roles_controller.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "platform/api_config.h"
#include "platform/auth_text_controller.h"
#include "platform/registry.h"
#include "services/writes_on_their_way.h"
#include "support/server_state.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/settings/category_test_support.h"

#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace tst_read_back_step {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kProductId = u"1"_s;  // "Coca-Cola 50cl" of the demo business
constexpr qint64 kInvoice = 12;     // total 900, 400 paid

// A page with one write ready to press, as its user has it.
class Place {
public:
    virtual ~Place() = default;
    virtual bool opened() const = 0;
    // The user's press; the task ends once the press has run its course.
    virtual QCoro::Task<void> press() = 0;
    // The button of the question the press asks before it sends, when it asks one.
    virtual QString confirm() const { return {}; }
    // What the page itself says (the form's line); empty when nothing.
    virtual QString onPage() const { return {}; }
};

// The inventory list loaded, with its controller registered for good, as the list page has it.
InventoryController* openInventory(TestEnv& env) {
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    InventoryController* inventory =
        InventoryController::findOrRegister(Registry::Lifetime::Permanent);
    Navigator::instance().offAllNamed(u"/inventory"_s);
    if (!env.showActive(1280, 800) || !waitUntil([inventory] {
            return !inventory->isLoading() && inventory->getProductById(kProductId);
        }))
        return nullptr;
    return inventory;
}

// The product form on product 1: its stock stepped up by 3, or its name edited.
class ProductFormPlace final : public Place {
public:
    ProductFormPlace(TestEnv& env, bool stock) : m_stock(stock) {
        InventoryController* inventory = openInventory(env);
        if (!inventory) return;
        ServerState::setStock(*env.server(), 1, 12);
        Product product = *inventory->getProductById(kProductId);
        product.quantity = 12;
        m_form = AddProductController::findOrRegister();
        if (!waitUntil([this] { return !m_form->isLoadingCategories(); })) return;
        if (stock) {
            m_form->loadForUpdateStock(product);
            for (int i = 0; i < 3; ++i) m_form->incQty();
        } else {
            m_form->loadForEdit(product);
            m_form->itemNameCtrl()->setText(u"Coca-Cola 50cl PET"_s);
        }
    }
    bool opened() const override { return m_form; }
    QCoro::Task<void> press() override {
        return m_stock ? m_form->submitUpdateStock() : m_form->submitEdit();
    }
    QString onPage() const override { return m_form ? m_form->error() : QString(); }

private:
    bool m_stock;
    QPointer<AddProductController> m_form;
};

// A row action of the inventory list on product 1, confirmed: "Disable" or "Delete".
class ProductRowPlace final : public Place {
public:
    ProductRowPlace(TestEnv& env, bool deletion) : m_deletion(deletion) {
        m_inventory = openInventory(env);
        if (m_inventory) m_product = m_inventory->getProductById(kProductId);
    }
    bool opened() const override { return m_product && !m_product->isDeactivated; }
    QCoro::Task<void> press() override {
        return m_deletion ? m_inventory->handleDelete(*m_product)
                          : m_inventory->handleDeactivate(*m_product);
    }
    QString confirm() const override { return m_deletion ? u"Delete"_s : u"Disable"_s; }

private:
    bool m_deletion;
    QPointer<InventoryController> m_inventory;
    std::optional<Product> m_product;
};

// The category controller with the demo list loaded, on "Snacks" (renamed "Chops", or deleted)
// or "Furniture" (enabled), as the category tab's row showed it.
class CategoryPlace final : public Place {
public:
    enum class Change { Update, Enable, Delete };

    CategoryPlace(TestEnv& env, Change change) : m_change(change) {
        env.signInAs(CategoryTest::kAdmin);
        Navigator::instance().setRoutes(AppRoutes::routes());
        CategoryTest::pushBasePage();
        m_c = CategoryTest::loadedController();
        const QString name = change == Change::Enable ? u"Furniture"_s : u"Snacks"_s;
        for (const ProductCategory& category : m_c->categories())
            if (category.name == name) m_category = category;
    }
    bool opened() const override { return m_c && m_category; }
    QCoro::Task<void> press() override {
        switch (m_change) {
            case Change::Update:
                return updated();
            case Change::Enable:
                return m_c->onEnableCategory(*m_category);
            case Change::Delete:
                break;
        }
        return m_c->deleteCategory(*m_category);
    }

private:
    QCoro::Task<void> updated() {
        // Named, not temporaries inside the co_await: the compiler we build with destroys such
        // temporaries twice.
        const QString name = u"Chops"_s;
        const ProductCategory category = *m_category;
        co_await m_c->updateCategory(category.id, name, category.description, category.icon);
    }

    Change m_change;
    QPointer<ProductCategoryController> m_c;
    std::optional<ProductCategory> m_category;
};

std::optional<Invoicemodel> listedInvoice(const InvoiceController* c, qint64 id) {
    for (const Invoicemodel& i : c->allInvoices())
        if (i.id == id) return i;
    return std::nullopt;
}

// The payment form of invoice 12 with 500 as the amount paid, in cash; or the list's deletion
// of invoice 12, confirmed.
class InvoicePlace final : public Place {
public:
    InvoicePlace(TestEnv& env, bool deletion) : m_deletion(deletion) {
        m_c = InvoiceFixture::start(env);
        Navigator::instance().toNamed(u"/invoicepage"_s);
        m_invoice = listedInvoice(m_c, kInvoice);
        if (!m_invoice || deletion) return;
        m_c->openUpdateInvoice(*m_invoice);
        m_c->amountPaidCtrl()->setText(u"500"_s);
        m_c->setPaymentMethod(u"Cash"_s);
    }
    bool opened() const override { return m_c && m_invoice; }
    QCoro::Task<void> press() override {
        return m_deletion ? m_c->deleteInvoice(*m_invoice) : m_c->updatePayment();
    }
    QString onPage() const override { return m_c ? m_c->paymentNotice() : QString(); }

private:
    bool m_deletion;
    QPointer<InvoiceController> m_c;
    std::optional<Invoicemodel> m_invoice;
};

// The time zone tab with "Asia/Tokyo" chosen.
class TimezonePlace final : public Place {
public:
    explicit TimezonePlace(TestEnv& env) {
        env.signInAs(DemoState::kAdminEmail);
        m_c = TimezoneCurrencyController::findOrRegister();
        if (!waitUntil([this] { return !m_c->isLoading(); })) return;
        m_c->setTimezoneId(u"Asia/Tokyo"_s);
    }
    bool opened() const override { return m_c && m_c->selectedTimezoneId() == u"Asia/Tokyo"_s; }
    QCoro::Task<void> press() override { return m_c->saveTimezone(); }

private:
    QPointer<TimezoneCurrencyController> m_c;
};

// The users list loaded, on "Chidi Obi": suspended, or deleted, as the row's menu does once its
// question is answered.
class UserPlace final : public Place {
public:
    UserPlace(TestEnv& env, bool deletion) : m_deletion(deletion) {
        env.signInAs(DemoState::kAdminEmail);
        m_c = UsersRolesController::findOrRegister();
        if (!waitUntil([this] { return !m_c->isLoadingUsers() && !m_c->isLoadingRoles(); })) return;
        for (const AppUser& user : m_c->users())
            if (user.fullName == u"Chidi Obi"_s) m_id = user.id;
    }
    bool opened() const override { return m_c && !m_id.isEmpty(); }
    QCoro::Task<void> press() override {
        return m_deletion ? m_c->deleteUser(m_id) : m_c->suspendUser(m_id);
    }

private:
    bool m_deletion;
    QPointer<UsersRolesController> m_c;
    QString m_id;
};

std::unique_ptr<Place> open(const QString& place, TestEnv& env) {
    if (place == u"stock update"_s) return std::make_unique<ProductFormPlace>(env, true);
    if (place == u"product edit"_s) return std::make_unique<ProductFormPlace>(env, false);
    if (place == u"product status"_s) return std::make_unique<ProductRowPlace>(env, false);
    if (place == u"product deletion"_s) return std::make_unique<ProductRowPlace>(env, true);
    if (place == u"category update"_s)
        return std::make_unique<CategoryPlace>(env, CategoryPlace::Change::Update);
    if (place == u"category status"_s)
        return std::make_unique<CategoryPlace>(env, CategoryPlace::Change::Enable);
    if (place == u"category deletion"_s)
        return std::make_unique<CategoryPlace>(env, CategoryPlace::Change::Delete);
    if (place == u"payment"_s) return std::make_unique<InvoicePlace>(env, false);
    if (place == u"invoice deletion"_s) return std::make_unique<InvoicePlace>(env, true);
    if (place == u"user status"_s) return std::make_unique<UserPlace>(env, false);
    if (place == u"user deletion"_s) return std::make_unique<UserPlace>(env, true);
    return std::make_unique<TimezonePlace>(env);
}

// Presses and waits until the press has run its course, answering its question (when it asks
// one) once the question's button takes input.
void pressThrough(Place& place) {
    const auto outcome = std::make_shared<detail::VoidOutcome>();
    auto running = detail::captureVoid(place.press(), outcome);
    QVERIFY(waitUntil([&] {
        auto* question = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
        auto* yes =
            question ? question->findChild<QPushButton*>(u"confirmDialogConfirm"_s) : nullptr;
        if (yes && yes->isVisible() && yes->isEnabled() && yes->text() == place.confirm())
            WindowInput::click(yes);
        return outcome->done;
    }));
    QVERIFY(!outcome->error);
}

// What the user reads now: the newest notice, the page's own line and the texts of the dialog on
// top.
QString told(const Place& place) {
    QStringList texts{Snackbar::latestMessage(), place.onPage()};
    if (QWidget* dialog = DialogHost::topContent())
        for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
    return texts.join(u" | "_s);
}

int requests(TestEnv& env, const QString& method, const QString& pattern) {
    const QRegularExpression path(u"^"_s + pattern + u"$"_s);
    int n = 0;
    for (const LoggedRequest& r : env.server()->requests())
        n += r.method == method && path.match(r.path).hasMatch();
    return n;
}

}  // namespace

class TestReadBackStep : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() {
        DialogHost::closeAll();
        Snackbar::clearAll();
    }

    void withoutConnectionAfterALostWrite_data() {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("write");     // the write's route on the server
        QTest::addColumn<QString>("readBack");  // the path the press reads first
        QTest::addColumn<QString>("earlier");   // how the words name the earlier write
        QTest::addColumn<QString>("found");     // what the press tells once it read; empty: nothing
        QTest::newRow("stock update")
            << "stock update"
            << "POST"
            << "/api/updateProduct/([^/]+)"
            << "/api/product/1"
            << "stock update"
            << "Your stock update was stored: the stock is now 15. Nothing was sent again.";
        QTest::newRow("product edit") << "product edit"
                                      << "POST"
                                      << "/api/updateProduct/([^/]+)"
                                      << "/api/product/1"
                                      << "changes" << AddProductController::kEditFoundStored;
        QTest::newRow("product status")
            << "product status"
            << "PUT"
            << "/api/toggleProductStatus/([^/]+)"
            << "/api/product/1"
            << "change"
            << "is disabled already: your earlier change had been stored.";
        QTest::newRow("product deletion")
            << "product deletion"
            << "DELETE"
            << "/api/deleteProduct/([^/]+)"
            << "/api/product/1"
            << "deletion"
            << "had been deleted already: your earlier deletion was carried out.";
        QTest::newRow("category update") << "category update"
                                         << "PUT"
                                         << "/api/updateCategory/([^/]+)"
                                         << "/api/category/"
                                         << "save"
                                         << "";
        QTest::newRow("category status")
            << "category status"
            << "PUT"
            << "/api/toggleCategoryStatus/([^/]+)"
            << "/api/category/"
            << "change"
            << "Furniture enabled: your earlier change had been stored. Nothing was sent again.";
        QTest::newRow("category deletion")
            << "category deletion"
            << "DELETE"
            << "/api/deleteCategory/([^/]+)"
            << "/api/category/"
            << "deletion"
            << "Category deleted: your earlier deletion had been carried out. Nothing was sent "
               "again.";
        QTest::newRow("payment") << "payment"
                                 << "POST"
                                 << "/api/createRecord/([^/]+)"
                                 << "/api/invoiceDetails/12"
                                 << "payment"
                                 << "Your payment was stored: already paid is now";
        QTest::newRow("invoice deletion")
            << "invoice deletion"
            << "DELETE"
            << "/api/deleteInvoice/([^/]+)"
            << "/api/invoiceDetails/12"
            << "deletion"
            << "The invoice INV-00012 was deleted: the server no longer holds it. Nothing was "
               "sent again.";
        QTest::newRow("user status")
            << "user status"
            << "PUT"
            << "/api/toggleUserStatus/([^/]+)"
            << "/api/allUsers"
            << "status change"
            << "Chidi Obi is already suspended: your earlier change was stored. Nothing was sent "
               "again.";
        QTest::newRow("user deletion")
            << "user deletion"
            << "DELETE"
            << "/api/deleteUser/([^/]+)"
            << "/api/allUsers"
            << "deletion"
            << "Chidi Obi was deleted: your earlier deletion was stored. Nothing was sent again.";
        QTest::newRow("time zone") << "time zone"
                                   << "PUT"
                                   << "/api/updateSetting"
                                   << "/api/settings"
                                   << "time zone change"
                                   << "Your time zone change was stored: the time zone is now";
    }
    void withoutConnectionAfterALostWrite() {
        QFETCH(QString, place);
        QFETCH(QString, method);
        QFETCH(QString, write);
        QFETCH(QString, readBack);
        QFETCH(QString, earlier);
        QFETCH(QString, found);
        TestEnv env(true);
        const std::unique_ptr<Place> at = open(place, env);
        QVERIFY(at->opened());

        // Stored, and the connection closes before its answer.
        env.server()->override(
            method, write,
            ServerState::lostAnswer(env.server()->usual(method, write), u"dropped"_s, true));
        pressThrough(*at);
        QCOMPARE(requests(env, method, write), 1);
        DialogHost::closeAll();
        env.server()->clearOverrides();
        env.server()->clearLog();

        // No connection: nothing is sent, nothing asked, and the words say why.
        const QString apiBase = ApiConfig::baseUrl();
        ApiConfig::setBaseUrl(TestEnv::refusingBaseUrl());
        Snackbar::clearAll();
        QSignalSpy writesEnded(&WritesOnTheirWay::instance(), &WritesOnTheirWay::ended);
        pressThrough(*at);
        ApiConfig::setBaseUrl(apiBase);
        const QString offline = told(*at);
        const QString checkedFirst =
            u"Your earlier %1 may have been stored: it is checked before anything is sent."_s.arg(
                earlier);
        QVERIFY2(offline.contains(checkedFirst), qPrintable(offline));
        QCOMPARE(writesEnded.count(), 0);
        QCOMPARE(DialogHost::openCount(), 0);

        // The connection back: the press reads first, finds the earlier write stored and sends
        // nothing again.
        Snackbar::clearAll();
        pressThrough(*at);
        QVERIFY(!env.server()->requests(u"GET"_s, readBack).isEmpty());
        QCOMPARE(requests(env, method, write), 0);
        QCOMPARE(writesEnded.count(), 0);
        if (!found.isEmpty())
            QVERIFY2(waitUntil([&] { return told(*at).contains(found); }), qPrintable(told(*at)));
        QVERIFY2(!told(*at).contains(checkedFirst), qPrintable(told(*at)));
    }
};

}  // namespace tst_read_back_step

OVRA_TEST_MAIN(tst_read_back_step::TestReadBackStep)
#include "tst_read_back_step.moc"
