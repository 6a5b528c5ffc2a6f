// How the point of sale and the inventory load the product list: once at start-up, joined while a
// load runs, and never applied once another company has signed in.
#include "controllers/inventory/inventory_controller.h"
#include "controllers/pos/pos_controller.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "repo/product/add_product_repository.h"
#include "repo/product/product_repo.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QTimer>
#include <QtTest>

#include <memory>

namespace tst_catalogue_loads {

using namespace Qt::Literals::StringLiterals;

namespace {
QStringList names(const QList<Product>& products) {
    QStringList out;
    for (const Product& p : products) out << p.itemName;
    return out;
}

QList<LoggedRequest> productRequests(const TestEnv& env) {
    QList<LoggedRequest> out;
    for (const LoggedRequest& r : env.server()->requests())
        if (r.method == "GET"_L1 && r.path == "/api/products"_L1) out << r;
    return out;
}

// A signed-in session of the second demo business's admin, and the names of its products in
// the server's order.
struct OtherCompany {
    QString token;
    QJsonObject user;
    QStringList productNames;
};
OtherCompany otherCompany(TestEnv& env) {
    return env.server()->withState([](DemoState& s) {
        DemoUser* u = s.userByEmail(DemoState::kOtherAdminEmail);
        QStringList theirs;
        for (const QJsonValue& p : std::as_const(s.catalogue.products))
            if (p.toObject().value("company_id").toInteger() == DemoState::kOtherCompanyId)
                theirs << p.toObject().value("itemName").toString();
        return OtherCompany{s.issueToken(u->id()), u->json, theirs};
    });
}

// The product list answers of the signed-in company; those of `heldToken` wait for `gate`.
void productAnswers(TestEnv& env, const QString& heldToken = QString(),
                    const AnswerGate* gate = nullptr) {
    const DevServer::Handler mine = [](const DevRequest& r, DemoState& s) {
        const DemoUser* user = s.userFor(r);
        if (!user) return DevResponse::unauthorized();
        QJsonArray theirs;
        for (const QJsonValue& p : std::as_const(s.catalogue.products))
            if (p.toObject().value("company_id").toInteger() == user->companyId()) theirs.append(p);
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"data", theirs}});
    };
    const DevServer::Handler held = gate ? gate->hold(mine) : mine;
    env.server()->override(
        u"GET"_s, u"/api/products"_s, [heldToken, mine, held](const DevRequest& r, DemoState& s) {
            return !heldToken.isEmpty() && r.bearer() == heldToken ? held(r, s) : mine(r, s);
        });
}
}  // namespace

class TestCatalogueLoads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Registering the point of sale loads the products and the page loads them again after its
    // first frame: at start-up the page's load joins the one already on its way.
    void startUpOnThePointOfSaleSendsOneProductRequest() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        // The first answer waits until the page has asked for the list too.
        AnswerGate gate;
        productAnswers(env, *env.auth().token(), &gate);
        Registry::instance().clear();
        {
            MyApp app(u"/pos"_s);
            AppWindow* window = app.build();
            window->show();
            QCOMPARE(Navigator::instance().currentRoute(), u"/pos"_s);
            auto* pos = Registry::instance().find<PosController>();
            QVERIFY(pos);
            QVERIFY(waitUntil([&] { return productRequests(env).size() == 1; }));
            // Asked for after the page's first frame: once this runs, the page has asked.
            bool afterFirstFrame = false;
            QTimer::singleShot(0, window, [&] { afterFirstFrame = true; });
            QVERIFY(waitUntil([&] { return afterFirstFrame; }));
            gate.release();
            QVERIFY(waitUntil([&] { return pos->products().size() == 60 && !pos->isLoading(); }));
            QCoreApplication::processEvents();
            QCOMPARE(productRequests(env).size(), 1);

            // Opening the page again later reloads, as it should.
            gate.release();
            Navigator::instance().offAllNamed(u"/pos"_s);
            QVERIFY(waitUntil([&] { return productRequests(env).size() == 2 && !pos->isLoading(); }));
            Navigator::instance().reset();
            Registry::instance().clear();
        }
        Navigator::instance().setHost(env.window()->pages());
    }

    // Loads asked for while one runs join it; a change sent to the server meanwhile, or another
    // session, makes the next load a request of its own.
    void loadsJoinTheRunningOne() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QString token = *env.auth().token();
        AnswerGate gate;
        productAnswers(env, token, &gate);
        auto first = ProductRepo::loadCatalogue();
        auto second = ProductRepo::getAllProducts();
        auto third = ProductRepo().fetchProducts();
        gate.release();
        const ProductCatalogue::Ref catalogue = awaitTask(std::move(first));
        QCOMPARE(awaitTask(std::move(second)), catalogue->products);
        QCOMPARE(awaitTask(std::move(third)).size(), 60);
        QCOMPARE(productRequests(env).size(), 1);

        // A change goes out while a load runs: the next load does not join it.
        AnswerGate beforeGate;
        productAnswers(env, token, &beforeGate);
        auto before = ProductRepo::loadCatalogue();
        QVERIFY(waitUntil([&] { return productRequests(env).size() == 2; }));
        awaitTask(AddProductRepository().toggleProductStatus(catalogue->products.first().id.toLongLong()));
        productAnswers(env);
        auto after = ProductRepo::loadCatalogue();
        const ProductCatalogue::Ref fresh = awaitTask(std::move(after));
        beforeGate.release();
        awaitTask(std::move(before));
        QCOMPARE(productRequests(env).size(), 3);
        QCOMPARE(fresh->products.first().isDeactivated, !catalogue->products.first().isDeactivated);
    }

    // Another company signs in while a load of the previous one is on its way: both controllers
    // drop what they held, show the new company's products, and the late answer changes nothing.
    void loadOvertakenByAnotherCompanyIsNeverApplied() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const OtherCompany other = otherCompany(env);
        auto* pos = Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        auto* inv = InventoryController::findOrRegister(Registry::Lifetime::Permanent);
        QVERIFY(waitUntil([&] { return pos->products().size() == 60 && inv->products().size() == 60 && !pos->isLoading() && !inv->isLoading(); }));
        QCOMPARE(productRequests(env).size(), 1);  // registered together: one load

        const QString firstToken = *env.auth().token();
        AnswerGate gate;
        productAnswers(env, firstToken, &gate);
        pos->fetchProducts();
        inv->fetchProducts();
        auto late = ProductRepo::loadCatalogue();  // ends when that load ends
        QVERIFY(waitUntil([&] { return productRequests(env).size() == 2; }));

        env.auth().login(other.token, other.user);  // another company: drop, reload
        QVERIFY(pos->products().isEmpty());
        QVERIFY(inv->products().isEmpty());
        const QStringList theirs = other.productNames;
        QVERIFY(!theirs.isEmpty());
        QVERIFY(waitUntil([&] { return names(pos->products()) == theirs && names(inv->products()) == theirs; }));

        gate.release();
        // The late answer has come, and was handed to no one: it belonged to the earlier session.
        QVERIFY(droppedWithSession(std::move(late)));
        QCoreApplication::processEvents();
        QCOMPARE(names(pos->products()), theirs);
        QCOMPARE(names(inv->products()), theirs);
        QCOMPARE(pos->filteredCount(), int(theirs.size()));
        QCOMPARE(inv->filteredCount(), int(theirs.size()));
        QVERIFY(!pos->isLoading());
        QVERIFY(!inv->isLoading());
        QCOMPARE(productRequests(env).size(), 3);
    }

    // Two loads of one controller: the older one ends last and is not applied over the newer.
    void olderLoadEndingLastIsDropped() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QString token = *env.auth().token();
        auto* pos = Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        QVERIFY(waitUntil([&] { return pos->products().size() == 60 && !pos->isLoading(); }));

        // The first reload answers late with the list as it was; a change goes out; the second
        // reload answers at once with the changed list.
        AnswerGate gate;
        productAnswers(env, token, &gate);
        pos->fetchProducts();
        auto late = ProductRepo::loadCatalogue();
        QVERIFY(waitUntil([&] { return productRequests(env).size() == 2; }));
        env.server()->withState([](DemoState& s) {
            QJsonObject p = s.catalogue.products.at(0).toObject();
            p.insert("itemName", "Renamed");
            s.catalogue.products.replace(0, p);
            return 0;
        });
        awaitTask(AddProductRepository().toggleProductStatus(1));  // a change: no joining now
        productAnswers(env);
        pos->fetchProducts();
        QVERIFY(waitUntil([&] { return names(pos->products()).contains(u"Renamed"_s) && !pos->isLoading(); }));
        gate.release();
        awaitTask(std::move(late));
        QCoreApplication::processEvents();
        QVERIFY(names(pos->products()).contains(u"Renamed"_s));
    }
};

}  // namespace tst_catalogue_loads

OVRA_TEST_MAIN(tst_catalogue_loads::TestCatalogueLoads)
#include "tst_catalogue_loads.moc"
