/*
 * Works the new-invoice form through its controller, from choosing products to the server's
 * answer, including the date picker and the success dialog. Tests of the form begin with
 * startForm, which waits for invoices and products before opening it, and then add lines by
 * selecting a product, raising the quantity and adding. Creation is checked from both ends: the
 * requests in the server's log, and the controller's fields, flags and messages. Tests that must
 * act while a call is suspended keep its task and run the event loop until it ends.
 */
#include "invoice_test_fixture.h"

#include "controllers/inventory/inventory_controller.h"
#include "custom/widgets/date_picker_dialog.h"
#include "helpers/money_format.h"
#include "platform/auth_text_controller.h"
#include "platform/widgets/dialog_host.h"
#include "support/lasting_message.h"
#include "support/test_main.h"
#include "utils/ordered_json.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QUrlQuery>
#include <QtTest>

namespace tst_invoice_form_controller {

using namespace Qt::Literals::StringLiterals;
using namespace InvoiceFixture;

namespace {
// The form controller with the invoice list and the demo products loaded; none when they did not
// load (the test stops there instead of going on without them).
InvoiceController* startForm(TestEnv& env) {
    // This wait covers the invoice list only; the products come from the inventory controller,
    // which has its own loading flag. The check for a non-empty list also rules out an inventory
    // that is idle but holds nothing.
    InvoiceController* c = start(env);
    if (!waitUntil([c] {
            return !c->isLoading() && !c->inventory()->isLoading() && !c->products().isEmpty();
        }))
        return nullptr;
    // Comes after the loads because the form shows the next invoice number, which follows from the
    // invoices in the list.
    c->goToAddInvoice();
    return c;
}

Product nthProduct(InvoiceController* c, int n) { return c->products().at(n); }

// The blanks around the default name and the phone number let a test see trimming: "  Ada & Co  "
// has to reach the server as "Ada & Co", with the ampersand unchanged.
void fillCustomer(InvoiceController* c, const QString& name = u"  Ada & Co  "_s) {
    c->customerNameCtrl()->setText(name);
    c->customerPhoneCtrl()->setText(u" +2348000000001 "_s);
    c->customerEmailCtrl()->setText(u"ada@co.test"_s);
}

// A real number as the request writes it.
QString real(double value) {
    // Five characters, the brace, the quoted x and the colon, are cut from the front and the
    // closing brace from the end, so {"x":250.5} leaves 250.5. Going through OrderedJson keeps the
    // expected text in step with the way that class writes reals.
    const QByteArray json = OrderedJson::Object().insertReal(u"x"_s, value).toJson();  // {"x":…}
    return QString::fromLatin1(json.mid(5).chopped(1));
}

// Counts up from 1, the quantity the form has at the start and again after each addition: for 3 it
// presses "more" twice. A quantity below 1 still adds one unit.
void addLine(InvoiceController* c, const Product& p, int quantity) {
    c->selectProduct(p.id);
    for (int i = 1; i < quantity; ++i) c->incQty();
    c->addItemFromInputs();
}
}  // namespace

class TestInvoiceFormController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. The opener reports success without opening
    // anything, so no test can start a mail program, and an opener set by one test is replaced
    // before the next.
    void init() { MailLink::setOpenerForTests([](const QUrl&) { return true; }); }

    void productChoiceAndQuantity() {
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        // The number is padded with zeros to five digits.
        QCOMPARE(c->invoiceNoCtrl()->text(), u"INV-00023"_s);
        QCOMPARE(c->unitPriceCtrl()->text(), u"0.00"_s);
        QVERIFY(!c->canAddProduct());
        const Product p = nthProduct(c, 0);
        c->selectProduct(p.id);
        QCOMPARE(c->selectedProductId(), std::optional<QString>(p.id));
        // The field holds a plain number with two decimals, without currency sign or grouping.
        QCOMPARE(c->unitPriceCtrl()->text(), QString::number(p.unitPrice, 'f', 2));
        QVERIFY(c->canAddProduct());
        c->decQty();
        QCOMPARE(c->quantity(), 1);  // never below 1
        for (int i = 0; i < 250; ++i) c->incQty();
        QCOMPARE(c->quantity(), 251);  // no upper bound, no stock check
        // An id no product has: the price stays, nothing can be added.
        c->resetProductInputs();
        c->selectProduct(u"999999"_s);
        QCOMPARE(c->unitPriceCtrl()->text(), u"0.00"_s);
        QVERIFY(!c->canAddProduct());
        // Called although canAddProduct() is false: adding makes its own checks and does not rely
        // on a disabled button.
        c->addItemFromInputs();
        QCOMPARE(Snackbar::latestMessage(), u"Please select a product"_s);
        QVERIFY(c->items().isEmpty());
    }

    // One line per product: a second addition adds its quantity at the new price, in place.
    void sameProductTwiceAndRemoval() {
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        const Product a = nthProduct(c, 0), b = nthProduct(c, 1);
        addLine(c, a, 2);
        addLine(c, b, 1);
        // An addition puts the quantity back to 1 and clears the selection, so the next line has
        // to select its product again.
        QCOMPARE(c->quantity(), 1);
        QVERIFY(!c->selectedProductId());
        c->selectProduct(a.id);
        // The typed price has a sign, a blank and a grouping comma; it has to be read as 1000 and
        // takes the place of the product's stored price.
        c->unitPriceCtrl()->setText(u"₦ 1,000.00"_s);
        c->incQty();
        c->incQty();
        c->addItemFromInputs();
        QCOMPARE(c->items().size(), 2);
        QCOMPARE(c->items().at(0).productId, a.id.toLongLong());
        // The first addition gave 2 units and the second 3, the starting 1 plus two presses. All 5
        // are then charged at the new price, which gives the 5000 in the subtotal below.
        QCOMPARE(c->items().at(0).quantity, 5);
        QCOMPARE(c->items().at(0).unitPrice, 1000.0);
        QCOMPARE(c->subTotal(), 5000.0 + b.unitPrice);
        QCOMPARE(c->total(), c->subTotal());
        QCOMPARE(c->tax(), 0.0);
        QCOMPARE(c->discount(), 0.0);
        // Lines are keyed by the whole-number product id, while the product itself holds its id as
        // text.
        c->removeItem(a.id.toLongLong());
        QCOMPARE(c->items().size(), 1);
        QCOMPARE(c->subTotal(), b.unitPrice);
    }

    void addingRefusals() {
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        // A product whose id is not a whole number above 0.
        Product odd = nthProduct(c, 0);
        odd.id = u"SKU-1"_s;
        // A valid price, so that the id is the only reason left for the refusal.
        odd.unitPrice = 50;
        // Stored under its changed id, this is an additional product; the one it was copied from
        // stays in the list.
        c->inventory()->upsertProduct(odd);
        c->selectProduct(u"SKU-1"_s);
        c->addItemFromInputs();
        QCOMPARE(Snackbar::latestTitle(), u"Product"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Invalid product id"_s);
        // A unit price that is not above 0.
        c->selectProduct(nthProduct(c, 1).id);
        c->unitPriceCtrl()->setText(u"0"_s);
        // A zero price blocks the button as well as the addition itself.
        QVERIFY(!c->canAddProduct());
        c->addItemFromInputs();
        QCOMPARE(Snackbar::latestTitle(), u"Unit Price"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Enter a valid unit price"_s);
        QVERIFY(c->items().isEmpty());
    }

    // A line is added only while its amount and the invoice's total stay amounts the money
    // format writes exactly to the kobo (a product stored with a larger price included).
    void lineAmountsTheMoneyFormatCanShow_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1e300") << 1e300 << 1 << false;
        // Far smaller than the row above, yet still too large: the limit lies well below what a
        // double can hold.
        QTest::newRow("1e13") << 1e13 << 1 << false;
        QTest::newRow("the largest") << 999999999999.99 << 1 << true;
        QTest::newRow("a kobo") << 0.01 << 1 << true;
        // The unit price alone is accepted, as the row "the largest" shows; the line amount of
        // 1999999999999.98 is what exceeds the limit.
        QTest::newRow("twice the largest") << 999999999999.99 << 2 << false;
        // A line of 0.01 times 1000 comes to 10.00, so neither a tiny price nor a high quantity is
        // refused in itself.
        QTest::newRow("a kobo, many times") << 0.01 << 1000 << true;
    }
    void lineAmountsTheMoneyFormatCanShow() {
        QFETCH(double, price);
        QFETCH(int, quantity);
        QFETCH(bool, accepted);
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        Product product = nthProduct(c, 0);
        product.unitPrice = price;
        // The product keeps its id, so this changes the price of the stored one. The price then
        // reaches the form through the selection, as it would for a user, and not through typing.
        c->inventory()->upsertProduct(product);
        c->selectProduct(product.id);
        for (int i = 1; i < quantity; ++i) c->incQty();
        // Removes earlier messages, so that the empty message checked after an accepted line
        // speaks for this addition alone.
        Snackbar::clearAll();
        c->addItemFromInputs();
        if (!accepted) {
            QCOMPARE(Snackbar::latestTitle(), u"Unit Price"_s);
            QCOMPARE(Snackbar::latestMessage(), u"Enter a valid unit price"_s);
            QVERIFY(c->items().isEmpty());
            return;
        }
        QCOMPARE(Snackbar::latestMessage(), QString());
        QCOMPARE(c->items().size(), 1);
        // Exact equality: the price has gone through the text field and back, and even
        // 999999999999.99 must come out as the same double.
        QCOMPARE(c->items().first().unitPrice, price);
        QCOMPARE(c->subTotal(), price * quantity);
        // The same product once more may not carry the total past the largest amount.
        c->selectProduct(product.id);
        c->addItemFromInputs();
        // For 0.01 times 1000 the sum becomes 10.01 and the quantity 1001. For the largest price a
        // second unit would pass the limit, so the line has to stay at 1 instead of being dropped
        // or cut.
        const bool twiceFits = price * (quantity + 1) <= MoneyFormat::kLargestAmount;
        QCOMPARE(c->items().first().quantity, twiceFits ? quantity + 1 : quantity);
    }

    void moneyParsing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("formatted") << "₦ 1,500.00" << 1500.0;
        QTest::newRow("plain") << "250.50" << 250.5;
        QTest::newRow("sign without a blank") << "₦1,500.50" << 1500.5;
        QTest::newRow("empty") << "" << 0.0;
        // The naira sign, commas and blanks are dropped, and what is left must be a number. Other
        // text gives 0, which the form then refuses as a unit price.
        QTest::newRow("a currency code is not removed") << "NGN 500" << 0.0;
        QTest::newRow("words") << "five" << 0.0;
    }
    void moneyParsing() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(InvoiceController::parseMoney(text), value);
    }

    // The checks run in order and only the first problem is told.
    void validation_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("due");
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // The name is blanks only, which counts as missing. The lines are missing too, but the
        // customer check comes first and is the one reported.
        QTest::newRow("no name and no lines") << "   " << true << false << "Customer" << "Customer name is required";
        QTest::newRow("no due date") << "Ada" << false << true << "Dates" << "Issue date and due date are required";
        // Two problems again: the dates are reported before the products.
        QTest::newRow("no due date and no lines") << "Ada" << false << false << "Dates"
                                                  << "Issue date and due date are required";
        QTest::newRow("no lines") << "Ada" << true << false << "Products" << "Add at least one product";
    }
    void validation() {
        QFETCH(QString, name);
        QFETCH(bool, due);
        QFETCH(bool, lines);
        QFETCH(QString, title);
        QFETCH(QString, message);
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        c->customerNameCtrl()->setText(name);
        // Only the due date varies; the issue date stays as the opened form set it.
        if (due) c->setDueDate(QDate(2026, 2, 4));
        if (lines) addLine(c, nthProduct(c, 0), 1);
        QVERIFY(!awaitTask(c->createInvoice()));
        QCOMPARE(Snackbar::latestTitle(), title);
        QCOMPARE(Snackbar::latestMessage(), message);
        // A refusal by the form has to happen before anything is sent.
        QVERIFY(requestsTo(env, u"POST"_s, u"/api/createInvoice"_s).isEmpty());
        QVERIFY(!c->isLoading());
    }

    // The request on the server's log; a second press while it runs sends nothing; the form is
    // emptied and the list reloaded.
    void createsOnceAndResets() {
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        fillCustomer(c);
        c->setDueDate(QDate(2026, 2, 4));
        const Product a = nthProduct(c, 0), b = nthProduct(c, 1);
        addLine(c, a, 2);
        addLine(c, b, 1);
        // The test leaves the issue date alone, so the request has to carry today's date.
        const QString issued = QDate::currentDate().toString(Qt::ISODate);

        bool first = false, done = false;
        auto run = [&]() -> QCoro::Task<void> {
            first = co_await c->createInvoice();
            done = true;
        };
        // The task runs at once to its first suspension, so isCreating() is already true on the
        // next line, before any answer could arrive.
        auto task = run();
        QVERIFY(c->isCreating());
        // The second call has to end with false by itself. Waiting for it runs the event loop, so
        // the first call may move on meanwhile; its end is awaited separately.
        QVERIFY(!awaitTask(c->createInvoice()));  // the double press
        QVERIFY(waitUntil([&] { return done; }));
        QVERIFY(first);
        const auto sent = requestsTo(env, u"POST"_s, u"/api/createInvoice"_s);
        QCOMPARE(sent.size(), 1);
        const double total = 2 * a.unitPrice + b.unitPrice;
        // Compared byte for byte, so the order of the keys counts, as do product ids written as
        // strings, whole quantities and the 0.0 of the amount paid. All six values go into one
        // arg() call, which fills the places in a single pass and does not look for place markers
        // in the inserted text.
        QCOMPARE(sent.first().body,
                 (u"{\"company_id\":1,\"customerName\":\"Ada & Co\",\"customerPhoneNumber\":\"+2348000000001\","
                  "\"customerEmail\":\"ada@co.test\",\"issueDate\":\"%1\",\"dueDate\":\"2026-02-04\",\"amountPaid\":0.0,"
                  "\"totalAmount\":%2,\"items\":[{\"product_id\":\"%3\",\"quantity\":2,\"unit_price\":%4},"
                  "{\"product_id\":\"%5\",\"quantity\":1,\"unit_price\":%6}]}"_s)
                     .arg(issued, real(total), a.id, real(a.unitPrice), b.id, real(b.unitPrice))
                     .toUtf8());
        // The demo list plus the new invoice, which shows that the list was read again after the
        // creation.
        QCOMPARE(c->allInvoices().size(), 23);
        // The emptied form shows the number the next invoice gets, from the reloaded list (which
        // holds the new invoice).
        qint64 highest = 0;
        // Searches for the highest id, so the check does not depend on the order of the list.
        for (const Invoicemodel& invoice : c->allInvoices())
            highest = std::max(highest, invoice.id);
        QCOMPARE(c->invoiceNoCtrl()->text(), InvoiceController::formatInvoiceNo(highest + 1));
        QVERIFY(c->customerNameCtrl()->text().isEmpty());
        QVERIFY(c->customerEmailCtrl()->text().isEmpty());
        QVERIFY(c->items().isEmpty());
        // The reset treats the two dates differently: the due date becomes empty, the issue date
        // goes back to today.
        QVERIFY(!c->dueDate());
        QCOMPARE(c->issueDate(), std::optional<QDate>(QDate::currentDate()));
        QVERIFY(!c->isLoading());
        QVERIFY(!c->isCreating());
    }

    void failedCreationKeepsTheForm() {
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        fillCustomer(c, u"Ada"_s);
        c->setDueDate(QDate(2026, 2, 4));
        addLine(c, nthProduct(c, 0), 3);
        // A definite refusal with an error for one field. The field's own message has to reach the
        // user instead of a general one.
        env.server()->override(
            u"POST"_s, u"/api/createInvoice"_s,
            raw(422, R"({"errors":{"dueDate":["The due date must be after the issue date."]}})"));
        QVERIFY(!awaitTask(c->createInvoice()));
        QCOMPARE(Snackbar::latestTitle(), u"Error"_s);
        QCOMPARE(Snackbar::latestMessage(), u"The due date must be after the issue date."_s);
        // Everything typed is still there, so the user can correct the date and send again.
        QCOMPARE(c->customerNameCtrl()->text(), u"Ada"_s);
        QCOMPARE(c->dueDate(), std::optional<QDate>(QDate(2026, 2, 4)));
        QCOMPARE(c->items().size(), 1);
        QVERIFY(!c->isLoading());
        QVERIFY(!c->isCreating());
    }

    // The server creates the invoice and the connection drops before its answer: one request,
    // the list read again before the form is free, the form kept; the next press sends one more.
    void creationWithUnknownOutcome() {
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        fillCustomer(c, u"Ada"_s);
        c->setDueDate(QDate(2026, 2, 4));
        addLine(c, nthProduct(c, 0), 3);
        env.server()->answerNothing(u"POST"_s, u"/api/createInvoice"_s);
        // Request counts start from here. The log is not cleared again, so the later count of 2
        // includes this first attempt.
        env.server()->clearLog();
        qsizetype listedWhenFree = -1;
        // Records the length of the list the first time the form reports a change while no
        // creation is running; -1 means not seen yet, and later signals are ignored. A form set
        // free before the reload would record 22 instead of 23.
        connect(c, &InvoiceController::formChanged, c, [&] {
            if (!c->isCreating() && listedWhenFree < 0) listedWhenFree = c->allInvoices().size();
        });
        QVERIFY(!awaitTask(c->createInvoice()));

        QCOMPARE(requestsTo(env, u"POST"_s, u"/api/createInvoice"_s).size(), 1);
        QCOMPARE(lastingMessage(),
                 u"No answer came through; the invoice may have been created. The invoice "
                 "list was reloaded: check it before trying again."_s);
        // Leaves no dialog open, so the single one awaited below can only be the question about
        // sending again.
        DialogHost::closeAll();
        QCOMPARE(listedWhenFree, 23);  // read again before the form was free: it holds the new one
        QCOMPARE(c->customerNameCtrl()->text(), u"Ada"_s);
        QCOMPARE(c->items().size(), 1);
        QVERIFY(!c->isLoading());

        // The same form again is asked about first; only "Create again" sends it.
        env.server()->clearOverrides();
        // The task is kept without waiting for it: it stays suspended on the question until the
        // button is clicked further down.
        auto again = c->createInvoice();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        // Still the first request only; nothing is sent while the question is open.
        QCOMPARE(requestsTo(env, u"POST"_s, u"/api/createInvoice"_s).size(), 1);
        auto* createAgain =
            DialogHost::topContent()->findChild<QAbstractButton*>(u"confirmDialogConfirm"_s);
        QCOMPARE(createAgain->text(), InvoiceController::createQuestion().sendAnyway);
        createAgain->click();
        // A QCoro task can be moved but not copied, so it is handed over here.
        QVERIFY(awaitTask(std::move(again)));
        QCOMPARE(requestsTo(env, u"POST"_s, u"/api/createInvoice"_s).size(), 2);
    }

    // The success dialog: "Share Invoice" closes it and only says "Sharing invoice...": no mail
    // draft or other program opens and the emptied form stays. "Done" opens the list.
    void successDialogSharesAndReturns() {
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        QList<QUrl> opened;
        // Takes the place of the opener from init() and records the links, so that an empty list
        // proves that sharing opened none.
        MailLink::setOpenerForTests([&](const QUrl& link) {
            opened.append(link);
            return true;
        });
        // Remembered to show that "Share Invoice" does not navigate.
        const QString route = Navigator::instance().currentRoute();
        fillCustomer(c, u"Ada"_s);
        c->setDueDate(QDate(2026, 2, 4));
        const Product a = nthProduct(c, 0);
        addLine(c, a, 2);
        // This task ends while the success dialog is still open, which is why the dialog is looked
        // up and clicked afterwards.
        awaitTask(c->createInvoiceAndShowResult());
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        auto* share = DialogHost::topContent()->findChild<QAbstractButton*>(u"successDialogPrimary"_s);
        QVERIFY(share);
        QCOMPARE(share->text(), u"Share Invoice"_s);
        share->click();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        QCOMPARE(Snackbar::latestTitle(), u"Share"_s);
        QCOMPARE(Snackbar::latestMessage(), u"Sharing invoice..."_s);
        QVERIFY(opened.isEmpty());
        QCOMPARE(Navigator::instance().currentRoute(), route);
        // The form was emptied by the creation; sharing neither restores the sent invoice nor
        // fills in anything.
        QVERIFY(c->customerNameCtrl()->text().isEmpty());
        QVERIFY(c->items().isEmpty());

        // Next invoice, then "Done".
        fillCustomer(c, u"Bola"_s);
        c->setDueDate(QDate(2026, 3, 1));
        // The earlier line went with the reset, so this invoice again starts from an empty list of
        // items.
        addLine(c, a, 1);
        awaitTask(c->createInvoiceAndShowResult());
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        DialogHost::topContent()->findChild<QAbstractButton*>(u"successDialogSecondary"_s)->click();
        QVERIFY(waitUntil([] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
        QCOMPARE(DialogHost::openCount(), 0);
    }

    // The due date through the real picker: opened on the due date, else the issue date.
    void pickDueDate() {
        TestEnv env(true);
        InvoiceController* c = startForm(env);
        QVERIFY(c);
        bool done = false;
        auto pick = [&]() -> QCoro::Task<void> {
            co_await c->pickDueDate();
            done = true;
        };
        auto first = pick();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        auto* dialog = qobject_cast<DatePickerDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        // No due date is set yet, so the picker falls back to the issue date, which is today in a
        // new form.
        QCOMPARE(dialog->calendar()->selectedDate(), QDate::currentDate());
        QCOMPARE(dialog->calendar()->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(dialog->calendar()->maximumDate(), QDate(2100, 1, 1));
        // Lies within the range checked above; the calendar would move a date outside it to the
        // nearest limit.
        dialog->calendar()->setSelectedDate(QDate(2030, 7, 9));
        dialog->findChild<QPushButton*>(u"datePickerOk"_s)->click();
        QVERIFY(waitUntil([&] { return done; }));
        QCOMPARE(c->dueDate(), std::optional<QDate>(QDate(2030, 7, 9)));

        // Reset before the second run, otherwise the wait for its end would succeed at once with
        // the value left by the first.
        done = false;
        auto second = pick();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        dialog = qobject_cast<DatePickerDialog*>(DialogHost::topContent());
        QCOMPARE(dialog->calendar()->selectedDate(), QDate(2030, 7, 9));
        dialog->findChild<QPushButton*>(u"datePickerCancel"_s)->click();
        QVERIFY(waitUntil([&] { return done; }));
        // Cancelling keeps the date chosen earlier and does not clear it.
        QCOMPARE(c->dueDate(), std::optional<QDate>(QDate(2030, 7, 9)));
    }
};

}  // namespace tst_invoice_form_controller

OVRA_TEST_MAIN(tst_invoice_form_controller::TestInvoiceFormController)
#include "tst_invoice_form_controller.moc"
