// The till's write, a sale, through every way a write fails (see support/write_faults.h).
#include "controllers/pos/pos_controller.h"
#include "controllers/pos/pos_test_fixture.h"
#include "platform/registry.h"
#include "support/await_task.h"
#include "support/test_main.h"
#include "support/write_faults.h"

#include <QtTest>

namespace tst_till_writes {

using namespace Qt::Literals::StringLiterals;
using namespace WriteFaults;

namespace {

// A cart of one product, paid in cash, on the till.
class SalePress final : public Press {
public:
    explicit SalePress(TestEnv& env) : m_env(env) {
        // The catalogue is replaced before the controller exists, so its first load already finds
        // these products.
        env.server()->withState([](DemoState& s) {
            s.catalogue.products = PosTestData::products();
            s.catalogue.categories = PosTestData::categories();
            return 0;
        });
        env.signInAs(DemoState::kAdminEmail);
        m_pos = Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        // Waiting for the five products as well as for the end of loading keeps an empty or failed
        // load from passing as ready.
        m_loaded =
            waitUntil([this] { return !m_pos->isLoading() && m_pos->products().size() == 5; });
        if (!m_loaded) return;
        // Puts the product with id "2" in the cart. If none has that id the cart stays empty and
        // loaded() returns false.
        for (const Product& p : m_pos->products())
            if (p.id == u"2"_s) m_pos->addToCart(p);
        m_pos->goToPaymentStep();
        m_pos->selectPaymentMethod(u"cash"_s);
        // Read last, just before the press, so that stored() gives the sales added since: 4 before
        // and 5 after make 1.
        m_before = sales();
    }
    bool loaded() const { return m_loaded && !m_pos->cartItems().isEmpty(); }

    // Calls the controller directly, with no button in between, so there is no click that could
    // fail. The coroutine starts running at once, and its task is kept so that settled() can ask
    // whether it has finished.
    bool press() override {
        m_press.emplace(m_pos->createTransaction());
        return true;
    }
    // False until press() has filled m_press; after that both the task and the controller's own
    // flag have to be done.
    bool settled() const override {
        return m_press && m_press->isReady() && !m_pos->isProcessing();
    }
    int stored() const override { return sales() - m_before; }
    QString onPage() const override { return m_pos->errorMessage(); }

private:
    int sales() const {
        return m_env.server()->withState(
            [](DemoState& s) { return int(s.sales.transactions.size()); });
    }

    TestEnv& m_env;
    PosController* m_pos = nullptr;
    bool m_loaded = false;
    int m_before = 0;
    std::optional<QCoro::Task<bool>> m_press;
};

const QList<Write>& writes() {
    static const QList<Write> all{
        {.name = u"sale"_s,
         .method = u"POST"_s,
         .route = u"/api/createTransaction"_s,
         .create = true,
         .showsTextForm = true,
         .open = [](TestEnv& env) -> std::unique_ptr<Press> {
             // A null press tells the caller that the cart could not be prepared.
             auto press = std::make_unique<SalePress>(env);
             if (!press->loaded()) return nullptr;
             return press;
         },
         // The till is never left while a sale is on its way: it stays with the session.
         .faults = {Fault::DroppedAfterStoring, Fault::RedirectAfterStoring, Fault::ServerError,
                    Fault::ResetBeforeSending, Fault::HtmlBody, Fault::NoConnection}},
    };
    return all;
}

}  // namespace

// Both slots read the same static list, so the rows of the table and the writes being run stay in
// step.
class TestTillWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFault_data() { rows(writes()); }
    void everyFault() { run(writes()); }
};

}  // namespace tst_till_writes

OVRA_TEST_MAIN(tst_till_writes::TestTillWrites)
#include "tst_till_writes.moc"
