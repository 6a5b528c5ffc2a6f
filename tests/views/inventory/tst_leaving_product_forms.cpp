/*
 * Fills in the add or edit product page, sends its save to a DevServer whose answer an AnswerGate
 * holds, leaves by the drawer while the answer is pending, and then lets it go. The order matters:
 * the handler is replaced before the page opens, the request is seen in the server's log before
 * the drawer is tapped, and old messages are cleared before the gate is released. Each data row
 * gets a new TestEnv, and the outcome is read both from the Snackbar and from the server's stored
 * products.
 */
#include "controllers/inventory/add_product_controller.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "dev_server.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/add_product/widgets/form_submit_button.h"
#include "views/inventory/form_test_helpers.h"

#include <QLineEdit>

// A product form left by a drawer tap while its save is on its way: the user is asked first,
// and once left anyway, a save that then fails or ends unknown is still told over the page
// shown by then.
namespace tst_leaving_product_forms {

using namespace Qt::Literals::StringLiterals;

namespace {
// Argument for the edit page. The id and name have to agree with the server's own product 1,
// because a refused edit is checked by finding this same name still stored there.
Product storedProduct() {
    Product p;
    p.id = u"1"_s;
    p.itemName = u"Coca-Cola 50cl"_s;
    p.category = u"Beverages"_s;
    p.unitPrice = 300;
    p.purchasePrice = 250;
    p.minLevel = 5;
    return p;
}

// Compares the whole path again, so that a post to /api/updateProduct/12 would not count for
// /api/updateProduct/1.
int postsTo(DevServer* server, const QString& path) {
    int n = 0;
    for (const LoggedRequest& r : server->requests(u"POST"_s, path)) n += r.path == path;
    return n;
}

// Reads the name from the server's state rather than from the app. An unknown id gives a null
// string, which equals neither name the test expects.
QString serverName(DevServer* server, qint64 id) {
    return server->withState([id](DemoState& s) {
        for (const QJsonValue& v : s.catalogue.products)
            if (v.toObject().value("id").toInteger() == id)
                return v.toObject().value("itemName").toString();
        return QString();
    });
}
}  // namespace

// QTest runs init() and cleanup() around every data row, so no row sees the products or the
// overridden handler of the row before.
class TestLeavingProductForms : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestEnv> env;

private Q_SLOTS:
    void init() { env = FormPages::signedInWithInventory(); }
    // Dialogs and snackbars are reached through static calls, not through env, so they are cleared
    // separately and before env is destroyed.
    void cleanup() {
        DialogHost::closeAll();
        Snackbar::clearAll();
        env.reset();
    }

    // `stored`: the server keeps the save but its answer is lost (the connection closes
    // unanswered); otherwise it refuses it (500). Either way one save was sent, and what is told
    // names it.
    void leftDuringTheSaveItsFailureIsStillTold_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        // Told in the words the form would have used.
        QTest::newRow("add, refused")
            << false << false
            << u"The new product was not saved: Server error. Please try again in a moment."_s;
        QTest::newRow("add, dropped after storing")
            << false << true << u"No answer came through; the new product may have been saved."_s;
        QTest::newRow("edit, refused")
            << true << false
            << u"The edit of Coca-Cola 60cl was not saved: Server error. Please try again in a "
               u"moment."_s;
        QTest::newRow("edit, dropped after storing")
            << true << true
            << u"No answer came through; the edit of Coca-Cola 60cl may have been saved."_s;
    }
    void leftDuringTheSaveItsFailureIsStillTold() {
        QFETCH(bool, edit);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        DevServer* server = env->server();
        const QString path = edit ? u"/api/updateProduct/1"_s : u"/api/uploadProduct"_s;
        // The server registers handlers by pattern but logs real paths, so an edit needs both: the
        // pattern to find and replace the handler, the path with id 1 to count posts. For an add
        // the two are the same.
        const QString pattern = edit ? u"/api/updateProduct/([^/]+)"_s : path;
        const DevServer::Handler usual = server->usual(u"POST"_s, pattern);
        QVERIFY(usual);
        AnswerGate gate;
        // A refused save returns before the usual handler runs, so the state stays as it was. A
        // stored one runs that handler for its effect on the state and drops its response.
        server->override(u"POST"_s, pattern,
                         gate.hold([usual, stored](const DevRequest& r, DemoState& s) {
                             if (!stored) return DevResponse::error(500, u"Server Error"_s);
                             usual(r, s);
                             return DevResponse::unanswered();
                         }));
        // Taken before anything is sent, as the base for the add rows: the count must end
        // unchanged when refused and one higher when stored.
        const int products =
            server->withState([](DemoState& s) { return int(s.catalogue.products.size()); });

        FormPages::show(*env, 1280);
        Navigator::instance().offAllNamed(u"/inventory"_s);
        const QString route = edit ? u"/inventory/edit_product"_s : u"/inventory/add_product"_s;
        Navigator::instance().toNamed(route,
                                      edit ? QVariant::fromValue(storedProduct()) : QVariant());
        FormPages::settle();
        AddProductController* c = Registry::instance().find<AddProductController>();
        QVERIFY(c);
        // The fields are filled only once the categories are in, so that their loading does not
        // overlap with the input.
        QVERIFY(waitUntil([c] { return !c->isLoadingCategories(); }));
        if (edit) {
            c->itemNameCtrl()->setText(u"Coca-Cola 60cl"_s);
        } else {
            c->itemNameCtrl()->setText(u"Zobo 35cl"_s);
            c->incQty();
            c->setCategory(u"Beverages"_s);
            c->unitPriceCtrl()->setText(u"100"_s);
            c->purchasePriceCtrl()->setText(u"50"_s);
        }
        FormPages::settle();
        auto* button = FormPages::find<FormSubmitButton>(*env, u"submitButton"_s);
        QVERIFY(button);
        QVERIFY(WindowInput::bringIntoView(button));
        WindowInput::click(button);
        // Without this wait the drawer could be tapped before the save had gone out, and the test
        // would no longer cover a save in progress.
        QVERIFY(waitUntil([&] { return postsTo(server, path) == 1; }));

        QVERIFY(AppClient::tapRow(u"Dashboard"_s));
        QVERIFY(
            waitUntil([] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()); }));
        QCOMPARE(AppClient::dialogText(u"confirmDialogTitle"_s),
                 u"A product is still being saved."_s);
        // The route must still be the form's while the question is open; only the confirm button
        // may leave it.
        QCOMPARE(Navigator::instance().currentRoute(), route);
        QVERIFY(AppClient::clickInDialog(u"confirmDialogConfirm"_s));
        QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/dashboard"_s; }));

        // Clears first and releases second, so the message waited for next can only have come
        // after the answer was let go.
        Snackbar::clearAll();
        gate.release();
        QVERIFY(waitUntil([] { return Snackbar::isShowing(); }));
        // Only the start is compared, which leaves room for further text after it; on failure the
        // message actually shown is printed.
        QVERIFY2(Snackbar::currentMessage().startsWith(told),
                 qPrintable(Snackbar::currentMessage()));
        // Gives a second message time to queue up before the queue is checked.
        AppClient::settle();
        QCOMPARE(Snackbar::queuedCount(), 0);  // told once
        QCOMPARE(Navigator::instance().currentRoute(), u"/dashboard"_s);
        // Still one post, so a lost answer did not make the app send the save again.
        QCOMPARE(postsTo(server, path), 1);
        if (edit)
            QCOMPARE(serverName(server, 1), stored ? u"Coca-Cola 60cl"_s : u"Coca-Cola 50cl"_s);
        else
            QCOMPARE(
                server->withState([](DemoState& s) { return int(s.catalogue.products.size()); }),
                products + (stored ? 1 : 0));
    }
};

}  // namespace tst_leaving_product_forms

// The class has Q_OBJECT inside a source file, so the .moc include after it is needed for its
// meta-object code.
OVRA_TEST_MAIN(tst_leaving_product_forms::TestLeavingProductForms)
#include "tst_leaving_product_forms.moc"
