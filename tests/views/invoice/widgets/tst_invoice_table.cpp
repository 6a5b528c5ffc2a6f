/*
 * Opens the invoice list page in a window against a scripted server and checks what its table
 * shows after good and failed loads. Each test builds its own TestEnv, signs in and then calls
 * openList, which navigates to the page and waits for the first load to end. Order matters: an
 * answer set with override before openList shapes the first load, while one set afterwards touches
 * only later reads. The snackbar is the state shared between tests, so it is cleared before each
 * of them.
 */
#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/tablerowshell.h"
#include "dev_server.h"
#include "platform/api_config.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/invoice/layout/invoice_list_layout.h"
#include "views/invoice/widgets/invoice_table.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tst_invoice_table {

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kList = u"/api/invoice"_s;

// Counts the list reads the server has logged so far. The first load may already be among them, so
// compare two counts instead of expecting a fixed number.
int listReads(TestEnv& env) {
    return int(env.server()->requests(u"GET"_s, kList).size());
}

// The list page at `width`, once its first load has ended.
InvoiceListLayout* openList(TestEnv& env, int width) {
    Navigator::instance().setRoutes(AppRoutes::routes());
    if (!env.showActive(width, 800)) return nullptr;
    Navigator::instance().toNamed(u"/invoicepage"_s);
    InvoiceListLayout* page = nullptr;
    // The result of the wait is not used: on a timeout `page` stays null, and the caller's
    // QVERIFY(page) fails. Only a visible page is taken, since the window may also hold a hidden
    // one.
    waitUntil([&] {
        for (auto* candidate : env.window()->findChildren<InvoiceListLayout*>())
            if (candidate->isVisible()) page = candidate;
        return page != nullptr;
    });
    // Without this wait a caller could read the table while the request is still running, before
    // it has settled on rows or a failure.
    if (page) waitUntil([page] { return !page->controller()->isLoading(); });
    return page;
}

// True only if the whole widget lies within the window. isVisible() alone is not enough, as it
// stays true for a clipped widget: in a window 420 wide, a button at x 380 with width 60 ends at
// 440 and is rejected.
bool insideWindow(TestEnv& env, QWidget* w) {
    const QRect inWindow(w->mapTo(env.window(), QPoint(0, 0)), w->size());
    return w->isVisible() && env.window()->rect().contains(inWindow);
}
}  // namespace

class TestInvoiceTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before every test function and every data row. A snackbar left over from an
    // earlier one could otherwise satisfy the isShowing() check in failedReloadKeepsTheList.
    void init() { Snackbar::closeCurrent(); }

    // A first load that fails says so, with the failure and "Retry", at every width; never "No
    // invoices found", which would tell the shop it has none. "Retry" reads the list again.
    void failedFirstLoad_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("width");
        const QStringList failures{u"500"_s,
                                   u"401"_s,
                                   u"not JSON"_s,
                                   u"truncated body"_s,
                                   u"connection dropped"_s,
                                   u"redirect"_s,
                                   u"server down"_s};
        const int widths[] = {1280, 900, 420};
        // Seven failures at three widths give 21 rows, with names such as "500 at 1280".
        for (qsizetype i = 0; i < failures.size(); ++i) {
            for (int width : widths)
                QTest::addRow("%s at %d", qPrintable(failures[i]), width) << failures[i] << width;
        }
    }
    void failedFirstLoad() {
        QFETCH(QString, failure);
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        DevServer* server = env.server();
        // `failure` is captured by value, so the handler holds its own copy. "connection dropped"
        // matches no branch and reaches the last return; "server down" never installs this
        // handler.
        const auto answer = [failure](const DevRequest&, DemoState&) {
            if (failure == u"500"_s) return DevResponse::error(500, u"Server Error"_s);
            if (failure == u"401"_s) return DevResponse::unauthorized();
            if (failure == u"not JSON"_s)
                return DevResponse::raw(200, "<html>Gateway</html>", u"text/html"_s);
            // The status and content type look right, but the body stops inside a key, so only
            // parsing the JSON can reveal the failure.
            if (failure == u"truncated body"_s)
                return DevResponse::raw(200, R"({"status":"success","data":[{"id":1,"cust)",
                                        u"application/json"_s);
            if (failure == u"redirect"_s)
                return DevResponse::redirect(302, u"http://127.0.0.1:1/login"_s);
            return DevResponse::dropped();
        };
        // A server that is down refuses the connection. Its own port is kept: once let go,
        // another program running beside the test may take it before the server comes back.
        if (failure == u"server down"_s)
            ApiConfig::setBaseUrl(TestEnv::refusingBaseUrl());
        else
            server->override(u"GET"_s, kList, answer);

        InvoiceListLayout* page = openList(env, width);
        QVERIFY(page);
        InvoiceTable* table = page->table();
        QCOMPARE(table->bodyState(), InvoiceTable::BodyState::Failed);
        LoadFailurePanel* panel = table->failurePanel();
        QCOMPARE(panel->title(), u"We couldn't load invoices"_s);
        QVERIFY(!panel->failure().trimmed().isEmpty());
        // Every line of a wrapped failure shows.
        auto* text = panel->findChild<QLabel*>(u"loadFailureText"_s);
        // heightForWidth() gives the height the text needs once wrapped at the label's present
        // width. The layout may settle a little later, hence the wait.
        QVERIFY(waitUntil([text] { return text->height() >= text->heightForWidth(text->width()); }));
        QCOMPARE(panel->failure(), page->controller()->loadError());
        auto* empty = table->findChild<QLabel*>(u"invoiceEmpty"_s);
        // The label must exist and be hidden. Testing the pointer first makes a changed object
        // name fail here instead of crashing.
        QVERIFY(empty && !empty->isVisible());
        QPushButton* retry = panel->retryButton();
        QVERIFY2(insideWindow(env, retry),
                 qPrintable(QString::number(retry->mapTo(env.window(), QPoint()).x())));

        // The server answers again: "Retry" lists the invoices.
        if (failure == u"server down"_s)
            ApiConfig::setBaseUrl(server->baseUrl());
        else
            server->clearOverrides();
        // Taken after the failed load and before the click, so the difference is what "Retry"
        // alone caused.
        const int readsBefore = listReads(env);
        WindowInput::click(retry);
        QVERIFY(waitUntil([&] { return table->bodyState() == InvoiceTable::BodyState::Rows; }));
        QVERIFY(table->rowCount() > 0);
        // Exactly one more read: a click that started two loads would fail here even though the
        // rows appear.
        QCOMPARE(listReads(env), readsBefore + 1);
        QVERIFY(!panel->isVisible());
    }

    // Short customer names beside long e-mail addresses under "Performed by": the room the
    // customer and the other columns do not use goes to "Performed by", so that at desktop
    // widths the addresses and every column title show whole.
    void performedByTakesTheRoomLeftBesideIt_data() {
        QTest::addColumn<int>("width");
        for (const int width : {1280, 1440}) QTest::addRow("%d", width) << width;
    }
    void performedByTakesTheRoomLeftBesideIt() {
        QFETCH(int, width);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Names like "Ada 1" have 5 characters and the addresses 22, so a column split that
        // ignores content would cut the addresses first.
        QJsonArray invoices;
        for (int i = 1; i <= 8; ++i)
            invoices.append(QJsonObject{{u"id"_s, i},
                                        {u"customerName"_s, u"Ada %1"_s.arg(i)},
                                        {u"customerPhoneNumber"_s, QString()},
                                        {u"customerEmail"_s, u"adaeze.okonkwo%1@eze.ng"_s.arg(i)},
                                        {u"issueDate"_s, u"2026-07-20"_s},
                                        {u"dueDate"_s, u"2026-08-19"_s},
                                        {u"amountPaid"_s, 900},
                                        {u"totalAmount"_s, 900},
                                        {u"items"_s, QJsonArray{}}});
        env.server()->override(u"GET"_s, kList, [invoices](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, invoices}});
        });
        InvoiceListLayout* page = openList(env, width);
        QVERIFY(page);
        InvoiceTable* table = page->table();
        // Also keeps the row loop below from passing with nothing to check.
        QCOMPARE(table->rowCount(), 8);
        // Lets pending layout events run, because what a label elides depends on its final width.
        QCoreApplication::processEvents();
        auto* header = table->findChild<Tablerowshell*>(u"invoiceHeader"_s);
        QVERIFY(header && header->isVisible());
        // A label is cut when shownText() differs from text(). Hidden titles take no room and are
        // skipped.
        for (ElidedLabel* title : header->findChildren<ElidedLabel*>()) {
            if (!title->isVisible()) continue;
            QVERIFY2(
                title->shownText() == title->text(),
                qPrintable(u"header \"%1\" shows \"%2\""_s.arg(title->text(), title->shownText())));
        }
        for (int i = 0; i < table->rowCount(); ++i) {
            Tablerowshell* row = table->row(i);
            for (ElidedLabel* cell : row->findChildren<ElidedLabel*>()) {
                if (!cell->isVisible()) continue;
                QVERIFY2(cell->shownText() == cell->text(),
                         qPrintable(u"\"%1\" shows \"%2\""_s.arg(cell->text(), cell->shownText())));
            }
        }
    }

    // A reload that fails keeps the invoices listed and tells the failure in a snackbar.
    void failedReloadKeepsTheList() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InvoiceListLayout* page = openList(env, 1280);
        QVERIFY(page);
        InvoiceTable* table = page->table();
        QCOMPARE(table->bodyState(), InvoiceTable::BodyState::Rows);
        const int rows = table->rowCount();
        // Set only now, so the first load has filled the table and just the reload gets the 500.
        env.server()->override(u"GET"_s, kList, [](const DevRequest&, DemoState&) {
            return DevResponse::error(500, u"Server Error"_s);
        });
        // Calls the controller directly and waits for the task to finish, so the checks below see
        // the state after the failure.
        awaitTask(page->controller()->fetchInvoices());
        QCOMPARE(table->bodyState(), InvoiceTable::BodyState::Rows);
        QCOMPARE(table->rowCount(), rows);
        QVERIFY(!table->failurePanel()->isVisible());
        QVERIFY(Snackbar::isShowing());
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        QCOMPARE(Snackbar::latestMessage(), page->controller()->loadError());
    }
};

}  // namespace tst_invoice_table

// The macro stands outside the namespace, so it needs the qualified class name. The .moc include
// after it is required because a Q_OBJECT class is declared in a .cpp.
OVRA_TEST_MAIN(tst_invoice_table::TestInvoiceTable)
#include "tst_invoice_table.moc"
