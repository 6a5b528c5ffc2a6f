/*
 * Drives an InvoiceController through its public calls and compares what the list, the notices,
 * the request log and the opened mail links then show. A typical case builds a TestEnv, gets the
 * controller from the fixture's start() with a known set of invoices, changes something and reads
 * the state back; pagedInvoices() is the visible page once search, status and date filters have
 * been applied. Server failures are staged as overrides on env.server(), which stay in force until
 * they are cleared. Calls that talk to the server are coroutines: awaitTask() runs one to its end,
 * while a case that must look at the state in between starts it through a local lambda and waits
 * for its flag. The format checks need none of this, since they call static functions.
 */
#include "invoice_test_fixture.h"

#include "platform/auth_text_controller.h"

#include "platform/registry.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "repo/invoice/add_invoice_repository.h"
#include "repo/invoice/invoice_repository.h"
#include "support/answer_gate.h"
#include "support/lasting_message.h"
#include "support/test_main.h"

#include <QUrlQuery>
#include <QtTest>

#include <limits>

namespace tst_invoice_list_controller {

using namespace Qt::Literals::StringLiterals;
using namespace InvoiceFixture;

// Qt Test runs the private slots as tests. A slot whose name ends in "_data" is no test itself: it
// fills the table for the slot of the same name, which then runs once per row and reads its
// columns with QFETCH. The column names and types there must match those given to addColumn.
class TestInvoiceListController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before each test function and each data row. reminder() installs an
    // opener that refers to its own local list, and a failed QCOMPARE returns at once, so the
    // reset has to happen here rather than at the end of that test.
    void init() { MailLink::setOpenerForTests({}); }

    // Search on the customer name (any case) and on the id's digits, never on the "INV-" number.
    void search_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        // The expected ids are in the order the invoices were handed to start(), not sorted: a
        // search filters the list and leaves its order alone.
        QTest::newRow("empty keeps all") << "" << QStringList{u"12"_s, u"112"_s, u"120"_s, u"7"_s};
        // The digits may stand anywhere in the id: 12, 112 and 120 all contain "12", 7 does not.
        QTest::newRow("id digits") << "12" << QStringList{u"12"_s, u"112"_s, u"120"_s};
        QTest::newRow("blanks around are dropped")
            << "  12  " << QStringList{u"12"_s, u"112"_s, u"120"_s};
        QTest::newRow("name in another case") << "AMAKA" << QStringList{u"12"_s};
        QTest::newRow("part of a name") << "ello" << QStringList{u"7"_s};
        QTest::newRow("the INV number is not searched") << "INV-00012" << QStringList{};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
        // The name and the id are two texts, and each invoice's its own: a search never matches
        // across the end of one into the next.
        QTest::newRow("a letter, at a name's end too") << "a" << QStringList{u"12"_s, u"112"_s};
        // The query is lower case and the stored name is "Bello & Sons", so this also shows that
        // blanks and "&" inside a query are matched as plain text.
        QTest::newRow("a whole name") << "bello & sons" << QStringList{u"7"_s};
        // If name and id were searched as one joined string, invoice 12 would read "Amaka Obi12"
        // and match here.
        QTest::newRow("not across a name into its id") << "obi12" << QStringList{};
        // Invoice 12 stands just before the one named Bola, so a single text built from the whole
        // list could contain "12Bola".
        QTest::newRow("not across one invoice into the next") << "12bola" << QStringList{};
    }
    void search() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        TestEnv env(true);
        InvoiceController* c =
            start(env, QJsonArray{invoice(12, u"Amaka Obi"_s, u"2024-05-01"_s),
                                  invoice(112, u"Bola"_s, u"2024-05-02"_s),
                                  invoice(120, u"Chidi"_s, u"2024-05-03"_s),
                                  invoice(7, u"Bello & Sons"_s, u"2024-05-04"_s)});
        c->goTo(1);
        c->setSearch(query);
        // The controller keeps the trimmed query, so "  12  " is reported back as "12".
        QCOMPARE(c->searchQuery(), query.trimmed());
        QCOMPARE(ids(c->pagedInvoices()), expected);
        // totalCount() counts what is left after filtering, not what was loaded. The four invoices
        // fit on one page, so the ids compared above are the whole result.
        QCOMPARE(c->totalCount(), expected.size());
    }

    // The options are "all" and the statuses that occur, in alphabetical order; a filter on a
    // status that disappears after a reload goes back to "all".
    void statusFilterAndOptions() {
        TestEnv env(true);
        // The status follows from the amounts and the due date: 1 and 3 have 100 of 100 paid, 2
        // has the fixture's defaults and counts as Unpaid, 4 has nothing paid and was due in 2020,
        // hence Overdue.
        const QJsonArray three{invoice(1, u"A"_s, u"2024-05-01"_s, 100, 100),
                               invoice(2, u"B"_s, u"2024-05-01"_s),
                               invoice(3, u"C"_s, u"2024-05-01"_s, 100, 100),
                               invoice(4, u"D"_s, u"2024-05-01"_s, 100, 0, u"2020-01-01"_s)};
        InvoiceController* c = start(env, three);
        QCOMPARE(c->statusOptions(), (QStringList{u"all"_s, u"Overdue"_s, u"Paid"_s, u"Unpaid"_s}));
        c->setStatus(u"paid"_s);  // compared ignoring case
        QCOMPARE(ids(c->pagedInvoices()), (QStringList{u"1"_s, u"3"_s}));
        c->setStatus(u"Overdue"_s);
        QCOMPARE(ids(c->pagedInvoices()), (QStringList{u"4"_s}));
        // The reload returns only invoices 1 and 2, one Paid and one Unpaid. Invoice 4 was the
        // only Overdue one, so the status now being filtered on no longer occurs. Keeping that
        // filter would leave an empty list with no option to match it.
        env.server()->override(u"GET"_s, u"/api/invoice"_s, listOf(QJsonArray{three[0], three[1]}));
        awaitTask(c->fetchInvoices());
        QCOMPARE(c->statusOptions(), (QStringList{u"all"_s, u"Paid"_s, u"Unpaid"_s}));
        QCOMPARE(c->statusFilter(), u"all"_s);
        QCOMPARE(ids(c->pagedInvoices()), (QStringList{u"1"_s, u"2"_s}));
    }

    // Both ends of the range are whole calendar days; an unreadable issue date counts as 1970.
    void dateRangeBounds_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("May") << QDate(2024, 5, 1) << QDate(2024, 5, 31)
                             << QStringList{u"1"_s, u"2"_s, u"3"_s};
        // Invoice 2 has a bare date, which counts as the start of May 31, and invoice 3 has
        // 23:59:59 on that day. Both must be in, so the end of the range cannot be the midnight at
        // which its last day starts.
        QTest::newRow("one day, from its first to its last second")
            << QDate(2024, 5, 31) << QDate(2024, 5, 31) << QStringList{u"2"_s, u"3"_s};
        QTest::newRow("June") << QDate(2024, 6, 1) << QDate(2024, 6, 30) << QStringList{u"4"_s};
        // Invoice 5 has "soon" as its issue date, which falls back to 1 January 1970. It therefore
        // stays findable by date and keeps out of the 2024 ranges.
        QTest::newRow("1970") << QDate(1970, 1, 1) << QDate(1970, 1, 1) << QStringList{u"5"_s};
    }
    void dateRangeBounds() {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QStringList, expected);
        TestEnv env(true);
        // The qualified name is needed: the local QDate called start hides the fixture's function
        // of that name.
        InvoiceController* c = InvoiceFixture::start(
            env,
            QJsonArray{invoice(1, u"A"_s, u"2024-05-01"_s), invoice(2, u"B"_s, u"2024-05-31"_s),
                       invoice(3, u"C"_s, u"2024-05-31T23:59:59"_s),
                       invoice(4, u"D"_s, u"2024-06-01"_s), invoice(5, u"E"_s, u"soon"_s)});
        c->setDateRange(start, end);
        QCOMPARE(ids(c->pagedInvoices()), expected);
        // Only one end set: no filter.
        c->setDateRange(start, std::nullopt);
        QCOMPARE(c->totalCount(), 5);
        c->setDateRange(std::nullopt, std::nullopt);
        QCOMPARE(c->totalCount(), 5);
    }

    void pagingAndGoToBounds() {
        TestEnv env(true);
        InvoiceController* c = start(env, numbered(17));
        // A page holds 8 invoices, so 17 make 8 + 8 + 1: three pages, with invoice 17 alone on the
        // last.
        QCOMPARE(c->totalPages(), 3);
        QCOMPARE(c->pagedInvoices().size(), 8);
        c->nextPage();
        c->nextPage();
        QCOMPARE(c->currentPage(), 3);
        QCOMPARE(ids(c->pagedInvoices()), QStringList{u"17"_s});
        c->nextPage();  // past the last page: nothing
        QCOMPARE(c->currentPage(), 3);
        // Page numbers outside 1 to 3 are ignored, not moved to the nearest valid page: clamping
        // would turn goTo(0) into page 1, yet the page stays 3.
        c->goTo(4);
        c->goTo(0);
        QCOMPARE(c->currentPage(), 3);
        // A search that leaves five shows page 1 with those five.
        c->setSearch(u"1"_s);  // 1, 10..17
        QCOMPARE(c->currentPage(), 1);
        QCOMPARE(c->totalPages(), 2);
        c->goTo(2);
        QCOMPARE(ids(c->pagedInvoices()), QStringList{u"17"_s});
        c->prevPage();
        // The first call goes from page 2 to page 1; this one has nowhere to go and must not reach
        // page 0.
        c->prevPage();
        QCOMPARE(c->currentPage(), 1);
        c->setSearch(u"zzz"_s);
        QVERIFY(c->pagedInvoices().isEmpty());
        // An empty result still counts as one page, so page 1 remains a valid current page.
        QCOMPARE(c->totalPages(), 1);
    }

    // Ticks live by id: they survive paging and reloads; the header box follows the page.
    void ticks() {
        TestEnv env(true);
        // Nine invoices give a full page of 8 and a second page with only invoice 9, which lets
        // the test tell "all on this page" from "all in the list".
        InvoiceController* c = start(env, numbered(9));
        QVERIFY(!c->allSelected());
        c->toggleAll(true);
        // toggleAll() works on the visible page only: 8 ids are ticked, and invoice 9 on the next
        // page is not.
        QCOMPARE(c->selectedIds().size(), 8);
        QVERIFY(c->allSelected());
        c->toggle(u"3"_s, false);
        QVERIFY(!c->allSelected());
        c->toggle(u"3"_s, true);
        c->nextPage();
        // allSelected() is worked out for the page now shown. Page 2 holds only the unticked
        // invoice 9, so the answer changes although no tick did.
        QVERIFY(!c->allSelected());
        QVERIFY(!c->isSelected(u"9"_s));
        c->prevPage();
        QVERIFY(c->allSelected());
        // The reload replaces the invoice objects; the ticks hold because they are matched by id
        // and the same ids come back.
        awaitTask(c->fetchInvoices());
        QVERIFY(c->allSelected());
        c->setSearch(u"zzz"_s);
        QVERIFY(!c->allSelected());  // an empty page is never all ticked
        // With no rows on the page there is nothing to untick, so the 8 ticks on rows hidden by
        // the search are kept.
        c->toggleAll(false);
        QCOMPARE(c->selectedIds().size(), 8);
    }

    // The repositories the controller builds are registered, so every invoice page shares them.
    void repositoriesAreRegistered() {
        TestEnv env(true);
        // Called for its effect only: building the controller is what puts the two repositories
        // into the registry.
        start(env, numbered(1));
        QVERIFY(Registry::instance().find<InvoiceRepository>());
        QVERIFY(Registry::instance().find<AddInvoiceRepository>());
    }

    void failedLoadKeepsTheList() {
        TestEnv env(true);
        InvoiceController* c = start(env, numbered(3));
        // Set after start(), so the first load succeeds and only the reload below fails.
        env.server()->override(u"GET"_s, u"/api/invoice"_s, raw(500, R"({"message":"down"})"));
        awaitTask(c->fetchInvoices());
        QCOMPARE(c->allInvoices().size(), 3);
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        QCOMPARE(Snackbar::latestMessage(),
                 u"Error fetching invoices: Failed to load invoices: 500"_s);
        QVERIFY(!c->isLoading());
        // The number offered for the next invoice comes after the three loaded ones, 3 + 1 = 4.
        // Had the failed reload emptied the list or reset the field, this would differ.
        QCOMPARE(c->invoiceNoCtrl()->text(), u"INV-00004"_s);
    }

    // The row shows at once; the server's copy replaces it, but never a copy of another invoice.
    void viewWithAStaleAnswer() {
        TestEnv env(true);
        InvoiceController* c = start(env);
        // Both invoices are copied out of the list, so they stay valid and unchanged whatever the
        // calls below do to it.
        const Invoicemodel first = *std::find_if(c->allInvoices().begin(), c->allInvoices().end(),
                                                 [](const Invoicemodel& i) { return i.id == 12; });
        const Invoicemodel second = *std::find_if(c->allInvoices().begin(), c->allInvoices().end(),
                                                  [](const Invoicemodel& i) { return i.id == 4; });
        // Invoice 12's answer comes late, after invoice 4 was opened.
        AnswerGate gate;
        env.server()->override(
            u"GET"_s, u"/api/invoiceDetails/12"_s, gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(
                    200, QJsonObject{{u"data"_s,
                                      QJsonObject{{u"id"_s, 12}, {u"customerName"_s, u"Late"_s}}}});
            }));
        bool firstDone = false;
        // The closure is kept in a named variable because a coroutine lambda reaches its captures
        // through the closure object, which must outlive the suspended call. A temporary lambda
        // called on the spot would leave it with dangling references.
        auto viewFirst = [&]() -> QCoro::Task<void> {
            co_await c->viewInvoice(first);
            firstDone = true;
        };
        // A QCoro task starts running when it is called and returns at its first suspension. The
        // row and the route can therefore be checked right below, while the answer for invoice 12
        // is still held.
        auto firstView = viewFirst();
        QCOMPARE(c->currentInvoice()->id, 12);
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoice/invoice_details"_s);
        // This view completes while the first is still waiting, so opening an invoice does not
        // queue behind an earlier read.
        awaitTask(c->viewInvoice(second));
        QCOMPARE(c->currentInvoice()->id, 4);
        gate.release();
        // Waits until the late answer has gone all the way through the first call; checking sooner
        // would pass without the answer having been handled.
        QVERIFY(waitUntil([&] { return firstDone; }));
        QCOMPARE(c->currentInvoice()->id, 4);
        QCOMPARE(c->currentInvoice()->customerName, second.customerName);
        QVERIFY(!c->isLoadingDetails());

        // A failed read leaves the row on the page and says why.
        env.server()->override(u"GET"_s, u"/api/invoiceDetails/4"_s, raw(500, "{}"));
        Invoicemodel edited = second;
        // The changed name exists only in this copy. It tells the row passed in apart from the
        // invoice 4 that the earlier view already loaded.
        edited.customerName = u"Row copy"_s;
        awaitTask(c->viewInvoice(edited));
        QCOMPARE(c->currentInvoice()->customerName, u"Row copy"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Failed to fetch invoice: 500"_s);
    }

    void deletion_data() {
        // "", "delete", "reload"; "unanswered": deleted, then the connection closes before the
        // answer
        QTest::addColumn<QString>("failure");
        // The list size after the first press. It follows the reload, not the deletion: 22 - 1 =
        // 21 once the list is read again, but still 22 when the reload fails, even though the
        // server has deleted the invoice.
        QTest::addColumn<int>("remaining");
        QTest::addColumn<QString>("lastMessage");
        QTest::newRow("deleted") << "" << 21 << "Invoice deleted";
        QTest::newRow("refused") << "delete" << 22 << "Invoice has payments";
        QTest::newRow("deleted, reload failed") << "reload" << 22 << "Invoice deleted";
        QTest::newRow("deleted, answer lost")
            << "unanswered" << 21
            << "No answer came through; the invoice may have been deleted. The invoice list was "
               "reloaded: check it "
               "before trying again.";
        QTest::newRow("deleted, answer lost, reload failed")
            << "unanswered reload" << 22
            << "No answer came through; the invoice may have been deleted. Check the invoice list "
               "before trying again.";
    }
    void deletion() {
        QFETCH(QString, failure);
        QFETCH(int, remaining);
        QFETCH(QString, lastMessage);
        TestEnv env(true);
        InvoiceController* c = start(env);
        QCOMPARE(c->allInvoices().size(), 22);
        // The failure text is tested in three ways so that causes can be combined: "delete" must
        // match exactly, "reload" is looked for at the end and "unanswered" at the start, so
        // "unanswered reload" sets up the last two together.
        if (failure == u"delete"_s)
            env.server()->override(u"DELETE"_s, u"/api/deleteInvoice/12"_s,
                                   raw(409, R"({"error":"Invoice has payments"})"));
        // start() has already loaded the 22 invoices, so this hits only the reload that follows
        // the deletion.
        if (failure.endsWith(u"reload"_s))
            env.server()->override(u"GET"_s, u"/api/invoice"_s, raw(500, "{}"));
        if (failure.startsWith(u"unanswered"_s))
            env.server()->answerNothing(u"DELETE"_s, u"/api/deleteInvoice/12"_s);
        Invoicemodel target;
        // Only the id is set: the request path and the number INV-00012 in the messages both have
        // to come from it.
        target.id = 12;
        bool done = false;
        auto run = [&]() -> QCoro::Task<void> {
            co_await c->deleteInvoice(target);
            done = true;
        };
        auto task = run();
        // Already true here, because the task runs up to its first wait as soon as it is called.
        // This busy state is what makes the second call below return without a request.
        QVERIFY(c->isLoading());
        // A second deletion while the first runs sends nothing.
        awaitTask(c->deleteInvoice(target));
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(requestsTo(env, u"DELETE"_s, u"/api/deleteInvoice"_s).size(), 1);
        QCOMPARE(c->allInvoices().size(), remaining);
        // An outcome that is not known is told in a message that stays until it is dismissed.
        if (failure.startsWith(u"unanswered"_s)) {
            QCOMPARE(lastingMessage(), lastMessage);
            // Dismisses the message, which would otherwise still be open during the second press.
            DialogHost::closeAll();
        } else {
            QCOMPARE(Snackbar::latestMessage(), lastMessage);
        }
        QVERIFY(!c->isLoading());
        QVERIFY(!c->isDeleting());
        // Pressed again once free: one more request; after a lost answer the invoice is read
        // first, and being gone it leaves the list and nothing is sent.
        env.server()->clearOverrides();
        awaitTask(c->deleteInvoice(target));
        const bool lost = failure.startsWith(u"unanswered"_s);
        // The log still holds the first press's request. With a known outcome, deleted or refused,
        // the second press sends straight away, giving 2; after a lost answer the invoice is
        // looked up, found to be gone, and the count stays at 1.
        QCOMPARE(requestsTo(env, u"DELETE"_s, u"/api/deleteInvoice"_s).size(), lost ? 1 : 2);
        if (lost) {
            QCOMPARE(Snackbar::latestMessage(),
                     u"The invoice INV-00012 was deleted: the server no longer holds it. Nothing "
                     "was sent again."_s);
            // This matters most in the row whose reload failed: invoice 12 was still among the 22
            // shown, and it is the lookup that takes it off the list.
            QVERIFY(std::none_of(c->allInvoices().begin(), c->allInvoices().end(),
                                 [](const Invoicemodel& i) { return i.id == 12; }));
        }
    }

    // A deletion whose answer was not the server's (a captive portal's page): the invoice is
    // still there. The next press reads it first: found, it is deleted; not read, nothing is
    // sent and the press after reads again.
    void deletionReadFirstAfterAnUnknownOutcome_data() {
        QTest::addColumn<bool>("readFails");
        QTest::newRow("found") << false;
        QTest::newRow("not read") << true;
    }
    void deletionReadFirstAfterAnUnknownOutcome() {
        QFETCH(bool, readFails);
        TestEnv env(true);
        InvoiceController* c = start(env);
        // The override replaces the server's own handler, so nothing is deleted. Status 200 alone
        // is not taken as success: a body that is not the expected answer leaves the outcome
        // unknown, just as a dropped connection does.
        env.server()->override(
            u"DELETE"_s, u"/api/deleteInvoice/12"_s, [](const DevRequest&, DemoState&) {
                return DevResponse::raw(200, "<html><body>Sign in</body></html>", u"text/html"_s);
            });
        Invoicemodel target;
        target.id = 12;
        awaitTask(c->deleteInvoice(target));
        QCOMPARE(lastingMessage(),
                 u"No answer came through; the invoice may have been deleted. The invoice list was "
                 "reloaded: check it before trying again."_s);
        DialogHost::closeAll();
        env.server()->clearOverrides();
        if (readFails) {
            env.server()->override(u"GET"_s, u"/api/invoiceDetails/12"_s, raw(500, "{}"));
            awaitTask(c->deleteInvoice(target));
            // The one request is that of the first press; the press whose lookup failed added
            // none.
            QCOMPARE(requestsTo(env, u"DELETE"_s, u"/api/deleteInvoice"_s).size(), 1);
            QCOMPARE(Snackbar::latestMessage(),
                     u"Whether the invoice INV-00012 was deleted could not be checked, so nothing "
                     "was sent: Failed to fetch invoice: 500. Your earlier deletion may have been "
                     "stored: it is checked before anything is sent."_s);
            QVERIFY(!c->isLoading());
            env.server()->clearOverrides();
        }
        // Empties the log so that the counts below cover only the last press: one lookup, then one
        // deletion. In the "not read" row this also shows that a failed lookup does not use up the
        // duty to check first.
        env.server()->clearLog();
        awaitTask(c->deleteInvoice(target));
        QCOMPARE(requestsTo(env, u"GET"_s, u"/api/invoiceDetails/12"_s).size(), 1);
        QCOMPARE(requestsTo(env, u"DELETE"_s, u"/api/deleteInvoice"_s).size(), 1);
        QCOMPARE(Snackbar::latestMessage(), u"Invoice deleted"_s);
        QCOMPARE(c->allInvoices().size(), 21);
    }

    void reminder() {
        TestEnv env(true);
        InvoiceController* c = start(env);
        QList<QUrl> opened;
        // Stands in for the mail program: it records each link and returns true, meaning the link
        // was accepted. The list is captured by reference, so this opener must not be used after
        // the test returns.
        MailLink::setOpenerForTests([&](const QUrl& link) {
            opened.append(link);
            return true;
        });
        // Returns a copy of the invoice. The id has to be in the fixture's list, as the result of
        // find_if is dereferenced without a check.
        auto byId = [&](qint64 id) {
            return *std::find_if(c->allInvoices().begin(), c->allInvoices().end(),
                                 [id](const Invoicemodel& i) { return i.id == id; });
        };
        c->sendReminder(byId(12));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().scheme(), u"mailto"_s);
        QCOMPARE(opened.first().path(), u"amaka.obi@example.test"_s);
        const QUrlQuery query(opened.first());
        QCOMPARE(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded),
                 u"Payment Reminder: INV-00012"_s);
        // Full decoding turns "%0A" back into line breaks, so the body can be compared with plain
        // text.
        const QString body = query.queryItemValue(u"body"_s, QUrl::FullyDecoded);
        // Line breaks go out as "%0A" alone.
        QVERIFY(opened.first().toEncoded().contains("Hello%20Amaka%20Obi%2C%0A%0AThis"));
        // The balance is worked out as total less paid, 900 - 400 = 500, and the dates appear
        // month first.
        QCOMPARE(
            body,
            u"Hello Amaka Obi,\n\nThis is a friendly reminder about your invoice (INV-00012).\n\n"
            "Issue Date: 05/01/2024\nDue Date: 05/31/2024\n\nTotal: ₦ 900.00\nPaid: ₦ 400.00\n"
            "Balance: ₦ 500.00\n\nKindly complete payment at your earliest convenience.\n\nThank you.\n"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Email app opened with reminder"_s);

        // An "&" in the address or name stays text: the draft has no other fields.
        c->sendReminder(byId(11));
        const QUrlQuery ampersand(opened.last());
        QCOMPARE(opened.last().path(QUrl::FullyDecoded), u"sales&ops@bellosons.test"_s);
        // Two items are subject and body. A raw "&" from "Bello & Sons Stores" would end the body
        // at "Hello Bello " and start a third item.
        QCOMPARE(ampersand.queryItems().size(), 2);
        QVERIFY(ampersand.queryItemValue(u"body"_s, QUrl::FullyDecoded)
                    .startsWith(u"Hello Bello & Sons Stores,"_s));

        // A blank e-mail opens nothing.
        c->sendReminder(byId(10));
        // The two links are those of invoices 12 and 11; the missing address is caught before the
        // opener is called.
        QCOMPARE(opened.size(), 2);
        QCOMPARE(Snackbar::latestTitle(), u"Reminder"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Customer email is missing"_s);

        // No mail program took the link.
        MailLink::setOpenerForTests([](const QUrl&) { return false; });
        c->sendReminder(byId(12));
        QCOMPARE(Snackbar::latestMessage(), u"Could not open email app"_s);
    }

    void formats_data() {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        // The "got" values are computed while this table is built, so formats() only has to
        // compare two strings. Numbers are padded to at least five digits and longer ones are
        // never cut.
        QTest::newRow("number 7") << InvoiceController::formatInvoiceNo(7) << "INV-00007";
        QTest::newRow("number of six digits")
            << InvoiceController::formatInvoiceNo(123456) << "INV-123456";
        // The first hyphen belongs to the prefix and the second is the minus sign. The padding
        // applies to the digits after the sign, so -5 becomes "-00005".
        QTest::newRow("negative number") << InvoiceController::formatInvoiceNo(-5) << "INV--00005";
        // The magnitude of this value, 9223372036854775808, is one more than a qint64 can hold, so
        // the formatter cannot simply negate the number to get its digits.
        QTest::newRow("most negative number")
            << InvoiceController::formatInvoiceNo(std::numeric_limits<qint64>::min())
            << "INV--9223372036854775808";
        QTest::newRow("largest number")
            << InvoiceController::formatInvoiceNo(std::numeric_limits<qint64>::max())
            << "INV-9223372036854775807";
        QTest::newRow("money") << InvoiceController::formatMoney(1500) << "₦ 1,500.00";
        QTest::newRow("money of a million")
            << InvoiceController::formatMoney(1e6) << "₦ 1,000,000.00";
        // The minus sign goes before the currency sign, not between it and the digits.
        QTest::newRow("negative money") << InvoiceController::formatMoney(-20) << "-₦ 20.00";
        QTest::newRow("date") << InvoiceController::formatBackendDate(u"2024-05-01"_s)
                              << "05/01/2024";
        QTest::newRow("blanks around")
            << InvoiceController::formatBackendDate(u" 2024-05-01 "_s) << "05/01/2024";
        // A date-time shows the day it begins with, as written (no conversion to local time).
        QTest::newRow("date-time")
            << InvoiceController::formatBackendDate(u"2024-03-05T10:20:00Z"_s) << "03/05/2024";
        QTest::newRow("date-time with microseconds")
            << InvoiceController::formatBackendDate(u"2024-03-05T00:00:00.000000Z"_s)
            << "03/05/2024";
        // This moment is 22:30 UTC, so converting it to a zone two hours ahead of UTC would show
        // 03/06/2024. The day is taken from the text instead.
        QTest::newRow("date-time late in the day with an offset")
            << InvoiceController::formatBackendDate(u"2024-03-05T23:30:00+01:00"_s) << "03/05/2024";
        QTest::newRow("date and time with a blank")
            << InvoiceController::formatBackendDate(u"2024-03-05 10:20:00"_s) << "03/05/2024";
        QTest::newRow("date-time with blanks around")
            << InvoiceController::formatBackendDate(u"  2024-03-05T10:20:00Z "_s) << "03/05/2024";
        // February 30 does not exist, so the text is returned whole, time included, rather than
        // rolled over to March 1 or cut to its date part.
        QTest::newRow("impossible day with a time stays")
            << InvoiceController::formatBackendDate(u"2024-02-30T10:00:00Z"_s)
            << "2024-02-30T10:00:00Z";
        QTest::newRow("short month with a time stays")
            << InvoiceController::formatBackendDate(u"2024-3-05T10:20:00Z"_s)
            << "2024-3-05T10:20:00Z";
        QTest::newRow("day first stays")
            << InvoiceController::formatBackendDate(u"05/03/2024"_s) << "05/03/2024";
        QTest::newRow("empty stays") << InvoiceController::formatBackendDate(QString()) << "";
        QTest::newRow("impossible day stays")
            << InvoiceController::formatBackendDate(u"2024-02-30"_s) << "2024-02-30";
        QTest::newRow("leap day") << InvoiceController::formatBackendDate(u"2024-02-29"_s)
                                  << "02/29/2024";
        QTest::newRow("no leap day stays")
            << InvoiceController::formatBackendDate(u"2023-02-29"_s) << "2023-02-29";
        // QDate has no year 0, so this is not a valid date although its shape is right.
        QTest::newRow("year 0 stays")
            << InvoiceController::formatBackendDate(u"0000-01-01"_s) << "0000-01-01";
        QTest::newRow("month 13 stays")
            << InvoiceController::formatBackendDate(u"2024-13-01"_s) << "2024-13-01";
        // The length and the hyphens fit the pattern, and a number parser that accepts a sign
        // would read "+024" as 24. Each of the four places must be a digit.
        QTest::newRow("signed year stays")
            << InvoiceController::formatBackendDate(u"+024-05-01"_s) << "+024-05-01";
        // Ten characters, like a proper date, but the second hyphen stands one place too early:
        // length alone is not enough.
        QTest::newRow("short month stays")
            << InvoiceController::formatBackendDate(u"2024-5-01x"_s) << "2024-5-01x";
        QTest::newRow("letter in the day stays")
            << InvoiceController::formatBackendDate(u"2024-05-0a"_s) << "2024-05-0a";
        // These are full-width digits, which Unicode also classes as decimal digits. Only 0 to 9
        // in ASCII are accepted, so a general Unicode digit test would not do here.
        QTest::newRow("other digits stay")
            << InvoiceController::formatBackendDate(u"\uFF12\uFF10\uFF12\uFF14-05-01"_s)
            << u"\uFF12\uFF10\uFF12\uFF14-05-01"_s;
    }
    void formats() {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }
};

}  // namespace tst_invoice_list_controller

// The .moc include that follows is required because the Q_OBJECT class is defined in a .cpp file:
// the code moc generates needs the class definition, so it has to be compiled as part of this same
// source.
OVRA_TEST_MAIN(tst_invoice_list_controller::TestInvoiceListController)
#include "tst_invoice_list_controller.moc"
