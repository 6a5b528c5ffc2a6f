/*
 * Runs StockUpdate::submit against a development server and checks both what reaches the server
 * and what the form is told. A recording form stands in for the user interface: it supplies the
 * figures and logs the calls that come back. The table-driven test changes the server's answer for
 * product 1 before submitting, then compares the update requests, the call log, the message and
 * the remaining quantity. The second test holds the read open, destroys the form, and then lets
 * the answer through. Both rely on init() having set the stock to 7, the figure the forms start
 * from.
 */
#include "controllers/inventory/inventory_controller.h"
#include "controllers/inventory/stock_update.h"
#include "dev_server.h"
#include "repo/product/add_product_repository.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_state.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QObject>
#include <QtTest>

#include <memory>

namespace tst_stock_update {

using namespace Qt::Literals::StringLiterals;

namespace {

// A stock form of the test's own: it holds the figures it is given and keeps what it is told.
class RecordingForm : public QObject, public StockUpdate::Form {
public:
    explicit RecordingForm(Figures start) : figures(std::move(start)) {}

    // Empty once the stock is saved, which is how a test sees that the form left the stock mode.
    std::optional<Figures> figures;
    bool submitting = false;
    QString noted;
    QString failed;
    bool saved = false;
    QStringList told;  // every call, in order

    // The form is its own QObject, so deleting the form destroys this object with it.
    QObject* formObject() override { return this; }
    std::optional<Figures> stockFigures() const override { return figures; }
    bool isSubmitting() const override { return submitting; }
    void setSubmitting(bool on) override {
        submitting = on;
        told << (on ? u"busy"_s : u"idle"_s);
    }
    // An empty text clears the note without an entry in the log, so clearing does not disturb the
    // expected order.
    void note(const QString& text) override {
        noted = text;
        if (!text.isEmpty()) told << u"note"_s;
    }
    void fail(const QString& text) override {
        failed = text;
        told << u"fail"_s;
    }
    // This and showQuantity write through the optional unchecked, so they may be called only while
    // figures are held, not after stockSaved.
    void startFrom(int start) override { figures->start = start; }
    void showQuantity(int quantity) override { figures->quantity = quantity; }
    void stockSaved() override {
        saved = true;
        figures.reset();
        told << u"saved"_s;
    }
};

}  // namespace

class TestStockUpdate : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnv> env;
    std::unique_ptr<InventoryController> inventory;
    std::unique_ptr<AddProductRepository> repo;

    qsizetype updates() const {
        return env->server()->requests(u"POST"_s, u"/api/updateProduct/"_s).size();
    }

private Q_SLOTS:
    // QtTest calls this before each data row too, so a row never sees stock or logged requests
    // left by another.
    void init() {
        env = std::make_unique<TestEnv>(true);
        env->signInAs(DemoState::kAdminEmail);
        inventory = std::make_unique<InventoryController>();
        repo = std::make_unique<AddProductRepository>();
        ServerState::setStock(*env->server(), 1, 7);
    }
    // Releases in the reverse order of creation, so the environment with its server outlives the
    // inventory and the repository.
    void cleanup() {
        repo.reset();
        inventory.reset();
        env.reset();
    }

    // What the read just before sending finds decides what the form is told: the figure it
    // started from sends the form's quantity with the status the form gives; any other figure
    // sends nothing and leaves the form on the new figure with the user's steps, saying so; a
    // product gone or not read sends nothing and fails.
    void findingsTellTheForm_data() {
        QTest::addColumn<QString>("server");  // "7", "4", "gone", "unreadable"
        QTest::addColumn<int>("sent");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("shown");  // the form's quantity after; -1: left the stock mode
        QTest::newRow("unchanged") << "7" << 1 << QStringList{"busy", "saved", "idle"} << ""
                                   << -1;
        // The user went from 7 to 9, a step of +2; on the new figure 4 that gives 6, and no
        // request goes out.
        QTest::newRow("sold meanwhile")
            << "4" << 0 << QStringList{"busy", "note", "idle"}
            << "The stock changed meanwhile from 7 to 4. Your change of +2 is applied to the new "
               "figure: the quantity now reads 6. Press Update stock to save it."
            << 6;
        // On failure the form keeps its figures, so the typed 9 is still there.
        QTest::newRow("deleted meanwhile")
            << "gone" << 0 << QStringList{"busy", "fail", "idle"}
            << "This product no longer exists: it was deleted meanwhile. Nothing was sent." << 9;
        QTest::newRow("not read again")
            << "unreadable" << 0 << QStringList{"busy", "fail", "idle"}
            << StockUpdate::kNotRead << 9;
    }
    void findingsTellTheForm() {
        QFETCH(QString, server);
        QFETCH(int, sent);
        QFETCH(QStringList, told);
        QFETCH(QString, words);
        QFETCH(int, shown);
        // Only the GET for product 1 is replaced; a plain number instead changes the stored stock
        // and leaves the usual answer in place.
        if (server == u"gone"_s || server == u"unreadable"_s) {
            const int status = server == u"gone"_s ? 404 : 500;
            env->server()->override(u"GET"_s, u"/api/product/1"_s, [status](const DevRequest&, DemoState&) {
                return DevResponse::error(status, u"No"_s);
            });
        } else {
            ServerState::setStock(*env->server(), 1, server.toInt());
        }
        RecordingForm form(StockUpdate::Form::Figures{.productId = u"1"_s,
                                                      .productName = u"Coke"_s,
                                                      .start = 7,
                                                      .quantity = 9,
                                                      .status = u"Low Stock"_s});
        awaitTask(StockUpdate::submit(&form, repo.get(), inventory.get()));
        QCOMPARE(updates(), sent);
        QCOMPARE(form.told, told);
        // A row expects a note or a failure, not both; the log comparison above catches a form
        // that got both.
        QCOMPARE(form.noted.isEmpty() ? form.failed : form.noted, words);
        QCOMPARE(form.figures ? form.figures->quantity : -1, shown);
        if (sent) {
            const QJsonObject body = QJsonDocument::fromJson(
                env->server()->requests(u"POST"_s, u"/api/updateProduct/1"_s).last().body).object();
            // Compares the whole object, so an extra or missing field fails too.
            QCOMPARE(body, (QJsonObject{{u"quantity"_s, 9}, {u"productStatus"_s, u"Low Stock"_s}}));
            // The local inventory must also hold the new 9; a missing quantity reads as -1 and
            // fails.
            QCOMPARE(inventory->getProductById(u"1"_s)->quantity.value_or(-1), 9);
        }
    }

    // A form that goes while the product is read again is told nothing, and nothing is sent.
    void formGoneWhileReadingSendsNothing() {
        AnswerGate gate;
        env->server()->override(
            u"GET"_s, u"/api/product/(1)"_s,
            gate.hold(env->server()->usual(u"GET"_s, u"/api/product/([^/]+)"_s)));
        auto form = std::make_unique<RecordingForm>(StockUpdate::Form::Figures{
            .productId = u"1"_s, .productName = u"Coke"_s, .start = 7, .quantity = 9, .status = {}});
        bool done = false;
        // The coroutine uses the lambda's captures after it suspends, so the lambda is kept in a
        // named local that outlives the run.
        auto run = [&]() -> QCoro::Task<void> {
            co_await StockUpdate::submit(form.get(), repo.get(), inventory.get());
            done = true;
        };
        auto task = run();
        // The task starts running at the call, so the form must already be busy here, before any
        // answer arrives.
        QVERIFY(form->submitting);
        // Waits for the read to reach the server, so that the form is destroyed during the read
        // and not before it.
        QVERIFY(waitUntil([&] {
            return !env->server()->requests(u"GET"_s, u"/api/product/1"_s).isEmpty();
        }));
        // The form must go before the gate opens; the other way round, the answer could still find
        // it alive.
        form.reset();
        gate.release();
        // Counting updates only makes sense once submit has returned, as an earlier count could
        // miss a late request.
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(updates(), 0);
    }
};

}  // namespace tst_stock_update

// The Q_OBJECT class is defined in a source file, so its moc output is included below.
OVRA_TEST_MAIN(tst_stock_update::TestStockUpdate)
#include "tst_stock_update.moc"
