/*
 * Exercises the transaction page from single formatting functions up to the whole page running in
 * a window against a stubbed server. The page tests share one path: sign in on a TestEnv, override
 * the two list endpoints, size the window, navigate to the route, wait for the controller to
 * finish loading, then read the texts the widgets show. Overrides have to be in place before
 * navigating, because opening the page starts the load. Navigator, DialogHost, SaveFileDialog and
 * the registry are reached through static calls, so they are shared between tests, while each
 * TestEnv lives only as long as its test.
 */
#include "controllers/transaction/transaction_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/layout/wrap_row_layout.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/filter_button.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/save_file_dialog.h"
#include "platform/widgets/snackbar.h"
#include "platform/widgets/tool_tip_text.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "views/transaction/layout/transaction_desktop.h"
#include "views/transaction/layout/transaction_mobile.h"
#include "views/transaction/layout/transaction_tablet.h"
#include "views/transaction/transactionpage.h"
#include "views/transaction/widget/transaction_details_modal.h"
#include "views/transaction/widget/transaction_filter_bar.h"
#include "views/transaction/widget/transaction_format.h"
#include "views/transaction/widget/transaction_history_view.h"
#include "views/transaction/widget/transaction_pagination_bar.h"
#include "views/transaction/widget/transaction_row.h"
#include "views/transaction/widget/transaction_status_badge.h"
#include "views/transaction/widget/transaction_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QFileDialog>
#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

namespace tst_transaction_page {

using namespace Qt::Literals::StringLiterals;

namespace {
using TestLayout::settle;

// Wraps a JSON array, given as text, in the "data" envelope. The bytes are captured by value
// because the server calls the handler later, when the caller's array is gone.
DevServer::Handler list(const QByteArray& data) {
    return [data](const DevRequest&, DemoState&) {
        return DevResponse::raw(200, "{\"data\":" + data + "}", u"application/json"_s);
    };
}

// Seven sales on successive days of January 2026 (ids 1..7, so 7 is newest); sale 7 has two
// sold lines and a total that differs from them, sale 6 no time, sale 5 a status of its own.
void serveSeven(TestEnv& env) {
    // Sale 7 totals "7000.50", while its lines give 1 × 1500.00 + 3 × 250.5 = 2251.50; the gap
    // shows which of the two figures a widget reads. Only sale 5 carries a status, so the others
    // test the default.
    QJsonArray sales;
    for (int id = 1; id <= 7; ++id) {
        QJsonObject o{{u"id"_s, id}, {u"totalAmount"_s, u"%1.50"_s.arg(id * 1000)}, {u"paymentMethod"_s, u"pos"_s},
                      {u"cashier_name"_s, id == 4 ? QString() : u"Tunde Bello"_s}};
        // The day is the id padded to two digits, so id 7 gives 2026-01-07T14:05:00. Sale 6 gets
        // no key at all rather than an empty text.
        if (id != 6) o.insert(u"created_at"_s, u"2026-01-%1T14:05:00.000000Z"_s.arg(id, 2, 10, QLatin1Char('0')));
        if (id == 5) o.insert(u"status"_s, u"Refunded"_s);
        sales.append(o);
    }
    // Both lines belong to sale 7. The second has a product_id and no product object, so a name
    // has to be made from the number: "Product #9".
    const QByteArray lines = R"([{"transaction_id":7,"quantity":1,"unit_price":"1500.00","product":{"itemName":"Rice 5kg"}},)"
                             R"({"transaction_id":7,"quantity":3,"unit_price":"250.5","product_id":9}])";
    env.server()->override(u"GET"_s, u"/api/allTransaction"_s, list(QJsonDocument(sales).toJson(QJsonDocument::Compact)));
    env.server()->override(u"GET"_s, u"/api/allTransProduct"_s, list(lines));
}

// Opens the page and returns it once its first load is over, or null if the current page is of
// another type. The window is resized before navigating because the layout is chosen by width. The
// first settle lets the page be built, the wait covers the request, and the last settle lets the
// loaded rows be laid out.
Transactionpage* open(TestEnv& env, int width, int height = 900) {
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, height);
    env.window()->show();
    Navigator::instance().offAllNamed(u"/transactionPage"_s);
    settle();
    auto* page = qobject_cast<Transactionpage*>(Navigator::instance().currentPage());
    if (page && page->controller()) waitUntil([page] { return !page->controller()->isLoading(); });
    settle();
    return page;
}

// Tolerates a null page, so callers can nest it round open() and check one pointer. The mobile
// variant has no history view and gives null too.
TransactionHistoryView* historyOf(Transactionpage* page) {
    return page && page->currentWidget() ? page->currentWidget()->findChild<TransactionHistoryView*>() : nullptr;
}

// Null both when no dialog is open and when the top one is of another kind.
TransactionDetailsModal* openDialog() {
    return qobject_cast<TransactionDetailsModal*>(DialogHost::topContent());
}
}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a matching _data
// function once per row. Each test builds what it needs and does not rely on an earlier one.
class TestTransactionPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. Resetting the hook matters because the one
    // downloadOnlyCloses installs refers to that test's local variables and must not be called
    // once they are gone.
    void init() {
        DialogHost::closeAll();
        SaveFileDialog::setTestHook({});
    }

    // The two formats differ on purpose: the list rounds to whole naira with no space after the
    // sign, the details keep two decimals and a space.
    void formatsAmounts_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("list");     // the history's amount column
        QTest::addColumn<QString>("details");  // the details dialog
        QTest::newRow("zero") << 0.0 << u"₦0"_s << u"₦ 0.00"_s;
        // 999.5 becomes 1,000 in the list, so rounding has to come before grouping or the
        // thousands comma would be missing.
        QTest::newRow("half rounds up") << 999.5 << u"₦1,000"_s << u"₦ 999.50"_s;
        QTest::newRow("cents round away from zero") << 999.999 << u"₦1,000"_s << u"₦ 1,000.00"_s;
        QTest::newRow("groups") << 1234567.25 << u"₦1,234,567"_s << u"₦ 1,234,567.25"_s;
        // Halves go away from zero on this side too: -2500.5 gives -2,501, not -2,500. The minus
        // stands after the currency sign.
        QTest::newRow("negative keeps its sign") << -2500.5 << u"₦-2,501"_s << u"₦ -2,500.50"_s;
    }
    void formatsAmounts() {
        QFETCH(double, value);
        QFETCH(QString, list);
        QFETCH(QString, details);
        QCOMPARE(TransactionFormat::amount(value), list);
        QCOMPARE(TransactionFormat::money(value), details);
    }

    // The created text goes through Transaction::dateTime() first, so these rows cover the parsing
    // as well as the three formats.
    void formatsTimes_data() {
        QTest::addColumn<QString>("created");  // empty: none
        QTest::addColumn<QString>("dateTime");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // The hour shown is the hour sent: 07:05Z stays 07:05 and is not moved to the machine's
        // time zone, so the row holds wherever the test runs.
        QTest::newRow("UTC clock") << "2026-03-09T07:05:00Z" << "09/03/2026 07:05" << "09/03/2026" << "07:05";
        QTest::newRow("afternoon on the 24-hour clock") << "2026-12-31 23:59:59" << "31/12/2026 23:59" << "31/12/2026" << "23:59";
        QTest::newRow("no time") << "" << "—" << "—" << "—";
        // Day-first text is how dates are displayed, not a form that is read. It ends in the same
        // dashes as a missing time.
        QTest::newRow("unreadable time") << "31/12/2026" << "—" << "—" << "—";
    }
    void formatsTimes() {
        QFETCH(QString, created);
        QFETCH(QString, dateTime);
        QFETCH(QString, date);
        QFETCH(QString, time);
        Transaction t;
        // An empty column leaves createdAt untouched, so the row tests a sale without a time and
        // not one whose time is an empty text.
        if (!created.isEmpty()) t.createdAt = created;
        QCOMPARE(TransactionFormat::dateTime(t.dateTime()), dateTime);
        QCOMPARE(TransactionFormat::date(t.dateTime()), date);
        QCOMPARE(TransactionFormat::time(t.dateTime()), time);
    }

    // The colours are compared as ARGB, so the leading FF also requires full opacity.
    void badgeColours_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QRgb>("foreground");
        QTest::newRow("Success") << "Success" << QRgb(0xFF28C76F);
        QTest::newRow("Failed") << "Failed" << QRgb(0xFFEA5455);
        QTest::newRow("Pending") << "Pending" << QRgb(0xFFFF9F43);
        QTest::newRow("anything else is grey") << "Refunded" << QRgb(0xFF717680);
        // Statuses are matched exactly, case included; what does not match falls to the grey of
        // unknown ones and keeps its text as given.
        QTest::newRow("lower case is another status") << "success" << QRgb(0xFF717680);
    }
    void badgeColours() {
        QFETCH(QString, status);
        QFETCH(QRgb, foreground);
        TransactionStatusBadge badge(status);
        QCOMPARE(badge.text(), status);
        QCOMPARE(badge.foreground().rgba(), foreground);
    }

    // The layout follows the width; every variant registers the controller, which loads.
    void layoutsByWidth_data() {
        // One width for each variant. The variant is recognised by the object name of the page's
        // current widget, so renaming one there breaks this test.
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("header");
        QTest::newRow("mobile: the placeholder in the frame") << 600 << "transactionMobile" << false;
        QTest::newRow("tablet: top bar and drawer, no header") << 900 << "transactionTablet" << false;
        QTest::newRow("desktop: drawer and header") << 1280 << "transactionDesktop" << true;
    }
    void layoutsByWidth() {
        QFETCH(int, width);
        QFETCH(QString, variant);
        QFETCH(bool, header);
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        serveSeven(env);
        Transactionpage* page = open(env, width);
        QVERIFY(page);
        QCOMPARE(page->currentWidget()->objectName(), variant);
        QVERIFY(page->controller());
        // Checked at each width, mobile included: the sales are loaded even where no history is
        // there to show them.
        QCOMPARE(page->controller()->transactions().size(), 7);
        auto* frame = page->currentWidget()->findChild<MainPageFrame*>();
        QVERIFY(frame);
        QCOMPARE(frame->header() != nullptr, header);
        QCOMPARE(historyOf(page) != nullptr, variant != u"transactionMobile"_s);
        // Every width has a way out: the narrow frames' drawer button, the desktop's drawer.
        QVERIFY(frame->drawer());
        // On the desktop it is enough that the drawer exists. The narrow frames keep it closed, so
        // there it has to open on request.
        if (frame->kind() != MainPageFrame::Kind::Desktop) {
            frame->openDrawer();
            QVERIFY(frame->isDrawerOpen());
        }
    }

    // Rows, pager and filters on the desktop layout.
    void listsPagesAndFilters() {
        // The expected order is 6, 7, 5, 4, 3 on the first page and 2, 1 on the second: newest
        // first, with the undated sale ahead of them all. The steps build on each other, each
        // starting from the page and filters the one before left.
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        serveSeven(env);
        TransactionHistoryView* view = historyOf(open(env, 1280));
        QVERIFY(view);
        TransactionTable* table = view->table();
        QCOMPARE(table->bodyState(), TransactionTable::BodyState::Rows);
        // A page holds five rows, so seven sales make two pages.
        QCOMPARE(table->rows().size(), 5);
        // Sale 6 has no time: it counts as made now and comes first, with a dash for its time.
        QCOMPARE(table->rows().first()->cellTexts(),
                 (QStringList{u"TXN00006"_s, u"0"_s, u"Tunde Bello"_s, u"Pos"_s, u"₦6,001"_s, u"—"_s, u"Success"_s}));
        // The quantity 4 is the sum of the units on its two lines, 1 + 3, not the number of lines.
        QCOMPARE(table->rows().at(1)->cellTexts(),
                 (QStringList{u"TXN00007"_s, u"4"_s, u"Tunde Bello"_s, u"Pos"_s, u"₦7,001"_s, u"07/01/2026 14:05"_s,
                              u"Success"_s}));
        QCOMPARE(table->rows().at(2)->cellTexts().at(6), u"Refunded"_s);
        QCOMPARE(table->rows().at(3)->cellTexts().at(2), u"—"_s);  // sale 4: empty cashier
        QCOMPARE(table->paginationBar()->showingText(), u"Showing 1-5 of 7"_s);
        QCOMPARE(table->paginationBar()->pageText(), u"Page 1 of 2"_s);
        QVERIFY(!table->paginationBar()->previousButton()->isEnabled());

        // Moves to the second page, which holds the two oldest sales; the search below starts from
        // there.
        table->paginationBar()->nextButton()->click();
        settle();
        QCOMPARE(table->paginationBar()->showingText(), u"Showing 6-7 of 7"_s);
        QCOMPARE(table->paginationBar()->pageText(), u"Page 2 of 2"_s);
        QVERIFY(!table->paginationBar()->nextButton()->isEnabled());
        QVERIFY(table->paginationBar()->previousButton()->isEnabled());
        QCOMPARE(table->rows().last()->cellTexts().first(), u"TXN00001"_s);

        // A search without a match gives the same empty state as a history with no sales, and
        // hides the pager.
        QTest::keyClicks(view->filterBar()->searchField(), u"nothing like it"_s);
        settle();
        QCOMPARE(table->bodyState(), TransactionTable::BodyState::Empty);
        QCOMPARE(table->stateTitle(), u"No transactions yet"_s);
        QVERIFY(!table->paginationBar()->isVisible());
        view->filterBar()->searchField()->clear();
        settle();
        // The search was typed on page 2, yet clearing it leads back to page 1. Staying on the old
        // page number could leave a shorter result with no rows to show.
        QCOMPARE(table->rows().size(), 5);
        QCOMPARE(table->paginationBar()->pageText(), u"Page 1 of 2"_s);

        // The buttons' selected signals are emitted directly, so no menu has to be opened. The
        // payment choice is "POS" while the sales say "pos": the filter must ignore case.
        Q_EMIT view->filterBar()->statusButton()->selected(u"Success"_s);
        Q_EMIT view->filterBar()->paymentButton()->selected(u"POS"_s);
        settle();
        QCOMPARE(view->filterBar()->statusButton()->label(), u"Success"_s);
        QCOMPARE(view->filterBar()->paymentButton()->label(), u"POS"_s);
        // Both filters apply together. All seven sales are paid by pos, and only sale 5, which is
        // Refunded, drops out, leaving six.
        QCOMPARE(table->paginationBar()->showingText(), u"Showing 1-5 of 6"_s);
        Q_EMIT view->filterBar()->statusButton()->selected(u"All"_s);
        settle();
        // "All" is the value that lifts the filter, not the label: the button goes back to its own
        // "All status".
        QCOMPARE(view->filterBar()->statusButton()->label(), u"All status"_s);
    }

    // Ids at the ends of 64-bit whole numbers are shown whole in the list, found by the search,
    // and named in the details and in the receipt's file name.
    void extremeIdsStayWhole_data() {
        // The two rows are -2^63 and 2^63 - 1. A trip through a double would turn the second into
        // 9223372036854775808, and dropping the sign of the first gives a number that does not fit
        // in 64 signed bits.
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("number");
        QTest::newRow("most negative") << u"-9223372036854775808"_s << u"TXN-9223372036854775808"_s;
        QTest::newRow("largest") << u"9223372036854775807"_s << u"TXN9223372036854775807"_s;
    }
    void extremeIdsStayWhole() {
        QFETCH(QString, id);
        QFETCH(QString, number);
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        // The id is sent as a JSON string, so its digits cannot be rounded as a number before the
        // model reads them.
        const QByteArray quoted = '"' + id.toLatin1() + '"';
        // Sale 8 is a day older, so the extreme id comes first in the list, and the search below
        // has a row to remove.
        env.server()->override(u"GET"_s, u"/api/allTransaction"_s,
                               list(R"([{"id":)" + quoted + R"(,"totalAmount":"1500.00","paymentMethod":"cash",)"
                                    R"("created_at":"2026-01-07T14:05:00Z"},)"
                                    R"({"id":"8","totalAmount":"10","paymentMethod":"pos","created_at":"2026-01-06T14:05:00Z"}])"));
        env.server()->override(u"GET"_s, u"/api/allTransProduct"_s,
                               list(R"([{"transaction_id":)" + quoted +
                                    R"(,"quantity":1,"unit_price":"1500.00","product":{"itemName":"Rice 5kg"}}])"));
        TransactionHistoryView* view = historyOf(open(env, 1280));
        QVERIFY(view);
        TransactionTable* table = view->table();
        QCOMPARE(table->rows().size(), 2);
        QCOMPARE(table->rows().first()->cellTexts().first(), number);

        // Typed in lower case, "txn…" must still find the number, and with all its digits only one
        // of the two rows is left.
        QTest::keyClicks(view->filterBar()->searchField(), number.toLower());
        settle();
        QCOMPARE(table->rows().size(), 1);
        QCOMPARE(table->rows().first()->cellTexts().first(), number);

        table->rows().first()->viewButton()->click();
        settle();
        TransactionDetailsModal* modal = openDialog();
        QVERIFY(modal);
        QCOMPARE(modal->findChild<QLabel*>(u"transactionDetailsNumber"_s)->text(), u"Transaction ID "_s + number);
        // The header row and one line. A line whose transaction_id had lost a digit would not join
        // the sale, and the size would be 1.
        QCOMPARE(modal->tableTexts().size(), 2);  // its sold line, joined by the id
        // Closes the dialog while this test's TestEnv still exists; init() would do it only after
        // the environment is gone.
        DialogHost::closeAll();
    }

    // While the first load runs the table already reads as an empty history.
    void firstLoadShowsAnEmptyHistory() {
        // Navigates by hand instead of through open(), which would wait for the very load that the
        // gate is holding back.
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        AnswerGate gate;
        env.server()->override(
            u"GET"_s, u"/api/allTransaction"_s, gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::raw(200, R"({"data":[{"id":1}]})", u"application/json"_s);
            }));
        env.server()->override(u"GET"_s, u"/api/allTransProduct"_s, list("[]"));
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 900);
        env.window()->show();
        Navigator::instance().offAllNamed(u"/transactionPage"_s);
        settle();
        auto* page = qobject_cast<Transactionpage*>(Navigator::instance().currentPage());
        // Makes sure the load is still running; otherwise the empty state below would prove
        // nothing about the time of waiting.
        QVERIFY(page && page->controller()->isLoading());
        TransactionTable* table = historyOf(page)->table();
        QCOMPARE(table->bodyState(), TransactionTable::BodyState::Empty);
        QCOMPARE(table->stateTitle(), u"No transactions yet"_s);
        // No explanation and no retry button: those belong to the error state, and a load that is
        // merely slow must not look like one.
        QVERIFY(table->stateText().isEmpty());
        QVERIFY(!table->retryButton()->isVisible());
        gate.release();
        // The table must change to rows by itself when the answer arrives. A sale with nothing but
        // an id is enough for a row.
        QVERIFY(waitUntil([table] { return table->bodyState() == TransactionTable::BodyState::Rows; }));
        QCOMPARE(table->rows().size(), 1);
    }

    // A failed load says so and offers to try again; it does not pass for an empty history.
    void failedLoadOffersRetry() {
        // The sales request is dropped instead of answered, so the load fails without any response
        // to read a message from.
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        env.server()->override(u"GET"_s, u"/api/allTransaction"_s,
                               [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        TransactionHistoryView* view = historyOf(open(env, 1280));
        QVERIFY(view);
        TransactionTable* table = view->table();
        QCOMPARE(table->bodyState(), TransactionTable::BodyState::Error);
        QCOMPARE(table->stateTitle(), u"We couldn't load transactions"_s);
        // Only the fixed beginning is compared; what follows describes the failure and can vary
        // with the network layer.
        QVERIFY2(table->stateText().startsWith(u"Error fetching transaction list: "_s), qPrintable(table->stateText()));
        QVERIFY(table->retryButton()->isVisible());

        // Without the override the development server answers with its own demo sales, so the
        // retry can succeed.
        env.server()->clearOverrides();
        table->retryButton()->click();
        QVERIFY(waitUntil([table] { return table->bodyState() == TransactionTable::BodyState::Rows; }));
        QVERIFY(table->rows().size() == 5);
        // Thirteen characters stop just after the "o" of "of", which leaves the number of demo
        // sales out of the test.
        QCOMPARE(table->paginationBar()->showingText().left(13), u"Showing 1-5 o"_s);
    }

    // The eye button opens the sale (7, the second row) in the dialog: the lines give the subtotal, the sale its total.
    void detailsDialog() {
        // Line totals are 1 × 1,500.00 and 3 × 250.50 = 751.50, and the subtotal is their sum,
        // 2,251.50. The total is the sale's own 7,000.50, so the two do not have to agree.
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        serveSeven(env);
        TransactionHistoryView* view = historyOf(open(env, 1280));
        QVERIFY(view);
        view->table()->rows().at(1)->viewButton()->click();
        settle();
        TransactionDetailsModal* modal = openDialog();
        QVERIFY(modal);
        // A sale with status Success reads "Full Payment" here, where the list says "Success".
        // Date and time, one column in the list, are two values.
        QCOMPARE(modal->infoValues(), (QStringList{u"Tunde Bello"_s, u"Pos"_s, u"Full Payment"_s, u"07/01/2026"_s, u"14:05"_s}));
        QCOMPARE(modal->tableTexts(),
                 (QList<QStringList>{{u"Product"_s, u"Qty"_s, u"Price"_s, u"Dis."_s, u"Total"_s},
                                     {u"Rice 5kg"_s, u"1 Unit"_s, u"₦ 1,500.00"_s, u"0"_s, u"₦ 1,500.00"_s},
                                     {u"Product #9"_s, u"3 Units"_s, u"₦ 250.50"_s, u"0"_s, u"₦ 751.50"_s}}));
        QCOMPARE(modal->summaryTexts(), (QList<QPair<QString, QString>>{{u"Subtotal"_s, u"₦ 2,251.50"_s},
                                                                       {u"Discount"_s, u"₦ 0.00"_s},
                                                                       {u"Tax"_s, u"₦ 0.00"_s},
                                                                       {u"Total"_s, u"₦ 7,000.50"_s}}));
        QVERIFY(modal->width() <= TransactionDetailsModal::kMaxWidth);
        modal->cancelButton()->click();
        settle();
        // Cancel must close the dialog without moving the Navigator: the route below is still the
        // history's.
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(Navigator::instance().currentRoute(), u"/transactionPage"_s);
    }

    // What the dialog shows of sales the list reads in other ways.
    void detailsOfOtherSales_data() {
        // The modal is built straight from JSON, without a server or window, so the sold lines
        // come from the sale's own "items".
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("info");
        QTest::addColumn<int>("tableRows");
        QTest::addColumn<QString>("total");
        QTest::newRow("no lines: only the header row, the sale's own total")
            << QByteArray(R"({"id":3,"totalAmount":"500","status":"Failed","created_at":"2026-02-01T09:30:00Z"})")
            << QStringList{u"—"_s, u"—"_s, u"Failed"_s, u"01/02/2026"_s, u"09:30"_s} << 1 << u"₦ 500.00"_s;
        // Three defaults at once: a missing status counts as paid in full, an empty cashier name
        // becomes a dash, and no totalAmount gives 0.00.
        QTest::newRow("no time, no status, zero units")
            << QByteArray(R"({"id":4,"paymentMethod":"CASH","cashierName":"","items":[{"quantity":0,"unit_price":5}]})")
            << QStringList{u"—"_s, u"Cash"_s, u"Full Payment"_s, u"—"_s, u"—"_s} << 2 << u"₦ 0.00"_s;
    }
    void detailsOfOtherSales() {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, info);
        QFETCH(int, tableRows);
        QFETCH(QString, total);
        const TransactionDetailsModal modal(Transaction::fromJson(QJsonDocument::fromJson(json).object()));
        QCOMPARE(modal.infoValues(), info);
        QCOMPARE(modal.tableTexts().size(), tableRows);
        // Row 0 is the header, so this is the Qty cell of the first line. Zero takes the plural,
        // as 3 does and 1 does not.
        if (tableRows > 1) QCOMPARE(modal.tableTexts().at(1).at(1), u"0 Units"_s);
        QCOMPARE(modal.summaryTexts().last().second, total);
    }

    // A product's name of one long unbroken word (with markup in it) in a wide window: its cell is
    // cut with an ellipsis, never mid-letter at the column's edge, and the whole name, as
    // written, shows on hover; the figures beside it stay whole.
    void longProductNameCut() {
        TestEnv env;
        env.window()->resize(1280, 800);
        env.window()->show();
        // Nothing here allows a line break, and the tags make it visible if the label or the tool
        // tip treats the name as rich text.
        const QString name =
            u"Superextra<b>ordinarily</b>&Longproductnamewithoutanybreakatall"_s.repeated(2);
        const QJsonObject json{
            {u"id"_s, 5},
            {u"items"_s, QJsonArray{QJsonObject{{u"quantity"_s, 4},
                                                {u"unit_price"_s, 12345678.9},
                                                {u"product"_s, QJsonObject{{u"itemName"_s, name}}}}}}};
        TransactionDetailsModal::show(Transaction::fromJson(json));
        settle();
        auto* modal = openDialog();
        QVERIFY(modal);
        // One sold line gives five cells, in column order: product, quantity, price, discount,
        // total. The first is the one expected to be cut.
        QList<ElidedLabel*> cells = modal->findChildren<ElidedLabel*>(u"transactionLinesCell"_s);
        QCOMPARE(cells.size(), 5);
        ElidedLabel* product = cells.first();
        QCOMPARE(product->text(), name);
        QVERIFY2(product->shownText().endsWith(QChar(0x2026)), qPrintable(product->shownText()));
        // The cell got less width than the full name asks for, so the ellipsis comes from lack of
        // room and not from a fixed length limit.
        QVERIFY(product->width() < product->sizeHint().width());
        // Clears a tool tip left from before, so that the visible one below can only come from
        // this event. Sending the help event directly avoids waiting for the hover delay.
        QToolTip::hideText();
        QHelpEvent help(QEvent::ToolTip, product->rect().center(),
                        product->mapToGlobal(product->rect().center()));
        QCoreApplication::sendEvent(product, &help);
        QVERIFY(QToolTip::isVisible());
        // Qt shows tool tip text as rich text when it looks like markup, so the name goes through
        // ToolTipText::plain() and is compared in that form.
        QCOMPARE(QToolTip::text(), ToolTipText::plain(name));
        QToolTip::hideText();
        for (ElidedLabel* figure : cells.mid(1)) QCOMPARE(figure->shownText(), figure->text());
        DialogHost::closeAll();
    }

    // The information blocks share a line in a wide dialog and wrap in a narrow one.
    void infoBlocksWrap() {
        TestEnv env;
        const TransactionDetailsModal modal(Transaction::fromJson({{u"id"_s, 1}, {u"cashier_name"_s, u"Adaeze Okafor"_s}}));
        // Line counts are asked of the layout for a given width, so the dialog need not be shown
        // or resized.
        QCOMPARE(modal.infoLayout()->lineCount(652), 1);
        QVERIFY(modal.infoLayout()->lineCount(300) >= 2);
    }

    // "Download", pressed as a cashier presses it, only closes the dialog: no save dialog, no
    // file, no message, no request, and the history stays as it was.
    void downloadOnlyCloses() {
        // Takes a snapshot of each thing a download could touch, clicks, then compares them all.
        // The snapshots are taken once the page has loaded, so the loading itself does not count
        // as a change.
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        serveSeven(env);
        TransactionHistoryView* view = historyOf(open(env, 1280));
        QVERIFY(view);
        int asked = 0;
        const QString offered = env.dir() + u"/receipt.pdf"_s;
        // The hook would answer with a usable path. If the button did ask for one, both the
        // counter and a file written there would give it away.
        SaveFileDialog::setTestHook([&](const SaveFileDialog::Options&) {
            ++asked;
            return offered;
        });
        // Collects the label texts afresh on each call, so the rows are compared by what they show
        // and not by which widgets they are.
        const auto rowTexts = [view] {
            QStringList texts;
            for (TransactionRow* row : view->table()->rows())
                for (QLabel* label : row->findChildren<QLabel*>()) texts << label->text();
            return texts;
        };
        const QStringList before = rowTexts();
        view->table()->rows().at(1)->viewButton()->click();
        settle();
        TransactionDetailsModal* modal = openDialog();
        QVERIFY(modal);
        // Counted with the dialog already open, so only requests sent by the button itself can
        // raise the number.
        const qsizetype requests = env.server()->requests().size();
        const QStringList files = QDir(env.dir()).entryList(QDir::Files | QDir::NoDotAndDotDot);

        QPushButton* download = modal->downloadButton();
        QCOMPARE(download->text(), u"Download"_s);
        QWidget* window = download->window();
        // The click goes to the native window at the button's position, and Qt finds the widget
        // under it. Something lying over the button would receive the click instead, which
        // download->click() would not notice.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                          download->mapTo(window, download->rect().center()));
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        settle();
        QCOMPARE(asked, 0);
        // The hook sees only calls made through SaveFileDialog. This catches a QFileDialog opened
        // in some other way.
        for (QWidget* w : QApplication::topLevelWidgets()) QVERIFY(!qobject_cast<QFileDialog*>(w) || !w->isVisible());
        QVERIFY(!QFile::exists(offered));
        // Comparing the whole directory also finds a file saved under a name other than the one
        // offered.
        QCOMPARE(QDir(env.dir()).entryList(QDir::Files | QDir::NoDotAndDotDot), files);
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(env.server()->requests().size(), requests);
        QCOMPARE(Navigator::instance().currentRoute(), u"/transactionPage"_s);
        // The same pointer as before means the page was neither rebuilt nor replaced, beyond the
        // route being equal.
        QCOMPARE(historyOf(qobject_cast<Transactionpage*>(Navigator::instance().currentPage())), view);
        QCOMPARE(rowTexts(), before);
    }

    // Each opening of the page is a new page; the controller leaves with it.
    void controllerBelongsToThePage() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        serveSeven(env);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 900);
        env.window()->show();
        // The /pos page goes underneath first, so that back() has a page to return to and the
        // transaction page is really left.
        Navigator::instance().offAllNamed(u"/pos"_s);
        Navigator::instance().toNamed(u"/transactionPage"_s);
        settle();
        // A QPointer turns null when its object is destroyed, so the check after back() does not
        // touch freed memory.
        QPointer<TransactionController> first = Registry::instance().find<TransactionController>();
        QVERIFY(first);
        Navigator::instance().back();
        settle();
        // Objects released with deleteLater() die only when their DeferredDelete event is handled.
        // Sending those events here makes the moment certain.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        // The object being gone is not enough: the registry must have dropped its entry too, or
        // the next opening of the page could be given a stale controller.
        QVERIFY(!Registry::instance().find<TransactionController>());
    }
};

}  // namespace tst_transaction_page

// A class with Q_OBJECT defined in a .cpp file needs its moc output included in that same file,
// after the class; without the last line the program does not link.
OVRA_TEST_MAIN(tst_transaction_page::TestTransactionPage)
#include "tst_transaction_page.moc"
