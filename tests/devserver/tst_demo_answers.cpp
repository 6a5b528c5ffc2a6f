/*
 * Starts a fresh local server in each test, calls its JSON routes over HTTP as a signed-in user
 * and checks that sales figures, customers and invoices agree with one another. A test starts the
 * server first and then builds an Api, which reads the server's address and gets a token in its
 * constructor. Where a test writes, it compares what it read before with what it reads after, so
 * the order of the calls matters. The Api object keeps the status of its last call, which the
 * tests read right after the write it belongs to.
 */
#include "dev_server.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>
#include <QtTest>

#include <cmath>

namespace tst_demo_answers {

using namespace Qt::Literals::StringLiterals;

namespace {

// The local server's JSON routes, called as one signed-in user of a demo business.
struct Api {
    // The token is issued straight from the server's state, so no sign-in route is called. The
    // e-mail address must belong to a user on record, because the user found is dereferenced at
    // once.
    Api(DevServer& server, const QString& email) : base(server.baseUrl()) {
        token = server.withState(
            [&email](DemoState& s) { return s.issueToken(s.userByEmail(email)->id()); });
    }

    // Waits for the reply, for 20 seconds at most, so a test reads as a plain sequence of steps.
    // The answer's code goes to `status`; without an HTTP answer that becomes 0, and a body that
    // isn't a JSON object gives an empty one.
    QJsonObject call(const QByteArray& method, const QString& path, const QJsonObject& body = {}) {
        QNetworkRequest request(QUrl(base + path));
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setRawHeader("Accept", "application/json");
        request.setHeader(QNetworkRequest::ContentTypeHeader, u"application/json"_s);
        QNetworkReply* reply = nam.sendCustomRequest(
            request, method, method == "GET" ? QByteArray() : QJsonDocument(body).toJson());
        waitUntil([reply] { return reply->isFinished(); }, 20000);
        status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }
    // The route decides which of these two fits: a "data" that is an array reads as an empty
    // object through data(), and one that is an object reads as an empty array through list().
    QJsonObject data(const QString& path) { return call("GET", path).value(u"data"_s).toObject(); }
    QJsonArray list(const QString& path) { return call("GET", path).value(u"data"_s).toArray(); }

    QNetworkAccessManager nam;
    QString base;
    QString token;
    // Overwritten by each call, also through data() and list(), so it has to be read before the
    // next request.
    int status = 0;
};

// Amounts may arrive as text or as a number: "1500.50" and 1500.5 both give 1500.5. A missing
// field, or text that isn't a number, gives 0.
double number(const QJsonValue& v) {
    return v.isString() ? v.toString().toDouble() : v.toDouble();
}

// Sums of amounts in binary floating point may differ in the last digits. Less than half a
// hundredth apart counts as equal: 10.00 and 10.004 match, 10.00 and 10.01 don't.
bool near(double a, double b) {
    return std::abs(a - b) < 0.005;
}

// The business's first product with stock, as listed.
QJsonObject someProduct(Api& api) {
    // More than five in stock leaves room for the three units the tests sell or invoice (one sale
    // of 3, or invoices of 2 and 1). With no such product the result is an empty object.
    for (const QJsonValue& v : api.list(u"/api/products"_s))
        if (v.toObject().value(u"quantity"_s).toInteger() > 5) return v.toObject();
    return {};
}

// Compares the exact name and gives an empty object when nobody matches, which the tests also use
// to show that a customer is not listed.
QJsonObject customerNamed(Api& api, const QString& name) {
    for (const QJsonValue& v : api.list(u"/api/customers"_s))
        if (v.toObject().value(u"name"_s).toString() == name) return v.toObject();
    return {};
}
}  // namespace

class TestDemoAnswers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The dashboard's figures are those of the sales recorded: at start they add up to the sales
    // the history lists, and a sale made at the till raises today's figures, the totals, the
    // day's and the month's points of the charts and the products sold, by what it took and what
    // its goods cost. A business that has sold nothing starts at zero.
    void figuresFollowTheSales_data() {
        QTest::addColumn<QString>("email");
        QTest::newRow("the demo shop") << DemoState::kAdminEmail;
        QTest::newRow("a business with no sales yet") << DemoState::kOtherAdminEmail;
    }
    void figuresFollowTheSales() {
        QFETCH(QString, email);
        DevServer server;
        QVERIFY(server.start());
        Api api(server, email);

        // At start: the totals are those of the successful sales the history lists.
        double listed = 0;
        qint64 successful = 0;
        for (const QJsonValue& v : api.list(u"/api/allTransaction"_s)) {
            const QJsonObject sale = v.toObject();
            // Sales with another status stay in the history but count towards neither the revenue
            // nor the number of transactions.
            if (sale.value(u"status"_s).toString() != u"Success"_s) continue;
            listed += number(sale.value(u"totalAmount"_s));
            ++successful;
        }
        const QJsonObject before = api.data(u"/api/statistics"_s);
        QCOMPARE(before.value(u"overall"_s).toObject().value(u"totalTransactions"_s).toInteger(),
                 successful);
        QVERIFY(
            near(number(before.value(u"financial"_s).toObject().value(u"totalRevenue"_s)), listed));
        QVERIFY(near(number(before.value(u"overall"_s).toObject().value(u"totalAmountSold"_s)),
                     listed));
        double charted = 0;
        for (const QJsonValue& v : api.data(u"/api/sales-metrics?period=monthly&limit=12"_s)
                                       .value(u"chartData"_s)
                                       .toArray())
            charted += number(v.toObject().value(u"totalAmount"_s));
        QVERIFY2(near(charted, listed), "the sales are all within the last twelve months");

        // Picks the newest point of a chart, where a sale made now must show up.
        const auto lastPoint = [&api](const QString& path) {
            return api.data(path).value(u"chartData"_s).toArray().last().toObject();
        };
        const QJsonObject dayBefore = lastPoint(u"/api/revenue-metrics?period=daily&limit=30"_s);
        const QJsonObject monthBefore = lastPoint(u"/api/sales-metrics?period=monthly&limit=12"_s);
        const QJsonArray topBefore =
            api.data(u"/api/statistics/top-products"_s).value(u"chartData"_s).toArray();

        const QJsonObject product = someProduct(api);
        QVERIFY(!product.isEmpty());
        const double price = number(product.value(u"unitPrice"_s));
        const double cost = number(product.value(u"purchasePrice"_s));
        // For example, three units at a price of 1500 that cost 1000 each must raise the revenue
        // by 4500 and the profit by 4500 - 3000 = 1500.
        const double total = 3 * price;
        api.call("POST", u"/api/createTransaction"_s,
                 QJsonObject{
                     {u"totalAmount"_s, total},
                     {u"paymentMethod"_s, u"cash"_s},
                     {u"items"_s, QJsonArray{QJsonObject{{u"product_id"_s, product.value(u"id"_s)},
                                                         {u"quantity"_s, 3},
                                                         {u"unit_price"_s, price}}}}});
        QCOMPARE(api.status, 201);

        const QJsonObject after = api.data(u"/api/statistics"_s);
        const auto figure = [](const QJsonObject& stats, const char* group, const char* key) {
            return number(stats.value(QLatin1String(group)).toObject().value(QLatin1String(key)));
        };
        QVERIFY(near(figure(after, "daily", "totalAmountSold"),
                     figure(before, "daily", "totalAmountSold") + total));
        QCOMPARE(figure(after, "daily", "totalTransactions"),
                 figure(before, "daily", "totalTransactions") + 1);
        QCOMPARE(figure(after, "overall", "totalTransactions"),
                 figure(before, "overall", "totalTransactions") + 1);
        QVERIFY(near(figure(after, "financial", "totalRevenue"),
                     figure(before, "financial", "totalRevenue") + total));
        QVERIFY(near(figure(after, "financial", "totalProfit"),
                     figure(before, "financial", "totalProfit") + total - 3 * cost));

        const QJsonObject dayAfter = lastPoint(u"/api/revenue-metrics?period=daily&limit=30"_s);
        QVERIFY(near(number(dayAfter.value(u"revenue"_s)),
                     number(dayBefore.value(u"revenue"_s)) + total));
        QVERIFY(near(number(dayAfter.value(u"profit"_s)),
                     number(dayBefore.value(u"profit"_s)) + total - 3 * cost));
        const QJsonObject monthAfter = lastPoint(u"/api/sales-metrics?period=monthly&limit=12"_s);
        QCOMPARE(monthAfter.value(u"transactionCount"_s).toInteger(),
                 monthBefore.value(u"transactionCount"_s).toInteger() + 1);
        QVERIFY(near(number(monthAfter.value(u"totalAmount"_s)),
                     number(monthBefore.value(u"totalAmount"_s)) + total));

        // Finds the product by its name and gives 0 when the chart doesn't hold it. The zero is
        // written as a qint64 because both returns of the lambda must have the same type.
        const auto unitsOf = [&product](const QJsonArray& chart) {
            for (const QJsonValue& v : chart)
                if (v.toObject().value(u"productName"_s) == product.value(u"itemName"_s))
                    return v.toObject().value(u"unitSold"_s).toInteger();
            return qint64(0);
        };
        const QJsonArray topAfter =
            api.data(u"/api/statistics/top-products"_s).value(u"chartData"_s).toArray();
        // A chart that was empty must now show the product with 3 units, and one that already had
        // it must show 3 more. If it held only other products nothing is compared, as three units
        // need not earn a place among the top ones.
        if (topBefore.isEmpty())
            QCOMPARE(unitsOf(topAfter), qint64(3));
        else if (unitsOf(topBefore) > 0)
            QCOMPARE(unitsOf(topAfter), unitsOf(topBefore) + 3);
    }

    // The demo's own invoices name customers on record by their e-mail address, so the customers
    // list holds each person once: no name and no e-mail address twice.
    void everyCustomerListedOnce_data() {
        QTest::addColumn<QString>("email");
        QTest::newRow("the demo shop") << DemoState::kAdminEmail;
        QTest::newRow("the second business") << DemoState::kOtherAdminEmail;
    }
    void everyCustomerListedOnce() {
        QFETCH(QString, email);
        DevServer server;
        QVERIFY(server.start());
        Api api(server, email);
        const QJsonArray customers = api.list(u"/api/customers"_s);
        // An empty list would pass the loop below without checking anything.
        QVERIFY(!customers.isEmpty());
        QSet<QString> names;
        QSet<QString> emails;
        for (const QJsonValue& v : customers) {
            const QJsonObject c = v.toObject();
            // Case and spacing are levelled first, so names that differ only in capitals or in
            // doubled spaces count as the same. Missing names and addresses may repeat, since an
            // empty value isn't compared.
            const QString name = c.value(u"name"_s).toString().simplified().toLower();
            const QString mail = c.value(u"email"_s).toString().trimmed().toLower();
            QVERIFY2(name.isEmpty() || !names.contains(name), qPrintable(name));
            QVERIFY2(mail.isEmpty() || !emails.contains(mail), qPrintable(mail));
            names.insert(name);
            emails.insert(mail);
        }
    }

    // What the demo invoices come to is the sum of their lines where they carry no total: each
    // customer they name has that much either spent or still to pay, and the one on record whose
    // invoice was paid in full has it added to what he spent.
    void invoiceCustomersCarryWhatTheirInvoicesComeTo() {
        DevServer server;
        QVERIFY(server.start());
        Api api(server, DemoState::kAdminEmail);
        qsizetype fromInvoices = 0;
        for (const QJsonValue& v : api.list(u"/api/customers"_s)) {
            const QJsonObject c = v.toObject();
            if (c.value(u"id"_s).toInteger() < 1000000) continue;
            ++fromInvoices;
            QVERIFY2(number(c.value(u"total_spent"_s)) + number(c.value(u"outstanding"_s)) > 0,
                     qPrintable(c.value(u"name"_s).toString()));
        }
        QVERIFY(fromInvoices > 0);
        double paid = 0;
        for (const QJsonValue& v : api.list(u"/api/invoice"_s)) {
            const QJsonObject invoice = v.toObject();
            if (invoice.value(u"customerName"_s).toString() == u"Chinedu Okeke"_s)
                paid += number(invoice.value(u"amountPaid"_s));
        }
        // Without a payment the comparison below would hold even if invoices were left out of what
        // was spent.
        QVERIFY(paid > 0);
        // 245000.5 is what must remain once the invoice payments are taken off: payments of 1000
        // would have to give 246000.5.
        QVERIFY(near(number(customerNamed(api, u"Chinedu Okeke"_s).value(u"total_spent"_s)),
                     245000.5 + paid));
    }

    // A customer an invoice names is listed under the business's customers: once per customer
    // (by e-mail address, else by name), with its invoices' count, what was paid on them, what is
    // left to pay and the latest issue date; a payment moves money from owed to spent, and the
    // customer can be reminded. Another business never sees it.
    void customersFollowTheInvoices_data() {
        QTest::addColumn<QString>("email");
        QTest::newRow("with an e-mail address") << u"ada.obi@example.test"_s;
        QTest::newRow("without one") << QString();
    }
    void customersFollowTheInvoices() {
        QFETCH(QString, email);
        DevServer server;
        QVERIFY(server.start());
        Api api(server, DemoState::kAdminEmail);
        const qsizetype listedBefore = api.list(u"/api/customers"_s).size();
        // The name must be new, so that what is read later comes only from the invoices made here.
        QVERIFY(customerNamed(api, u"Ada Obi"_s).isEmpty());

        const QJsonObject product = someProduct(api);
        const double price = number(product.value(u"unitPrice"_s));
        // Creates an invoice with one line for the chosen product and returns the new invoice's
        // id, or 0 if the answer holds none. The result of the request is left in api.status.
        const auto invoice = [&](qint64 quantity, double paid, const QString& issued) {
            const QJsonObject answer = api.call(
                "POST", u"/api/createInvoice"_s,
                QJsonObject{
                    {u"company_id"_s, DemoState::kDemoCompanyId},
                    {u"customerName"_s, u"Ada Obi"_s},
                    {u"customerEmail"_s, email},
                    {u"customerPhoneNumber"_s, u"+2348000000001"_s},
                    {u"issueDate"_s, issued},
                    {u"dueDate"_s, u"2030-01-31"_s},
                    {u"amountPaid"_s, paid},
                    {u"items"_s, QJsonArray{QJsonObject{{u"product_id"_s, product.value(u"id"_s)},
                                                        {u"quantity"_s, quantity},
                                                        {u"unit_price"_s, price}}}}});
            return answer.value(u"invoice"_s).toObject().value(u"id"_s).toInteger();
        };
        invoice(2, 500, u"2029-12-01"_s);
        QCOMPARE(api.status, 201);
        QCOMPARE(api.list(u"/api/customers"_s).size(), listedBefore + 1);
        QJsonObject ada = customerNamed(api, u"Ada Obi"_s);
        QCOMPARE(ada.value(u"email"_s).toString(), email);
        QCOMPARE(ada.value(u"total_orders"_s).toInteger(), 1);
        QVERIFY(near(number(ada.value(u"total_spent"_s)), 500));
        // With a price of 1500, two units come to 3000 and 2500 is left after the 500 paid.
        QVERIFY(near(number(ada.value(u"outstanding"_s)), 2 * price - 500));
        QCOMPARE(ada.value(u"last_purchase"_s).toString(), u"2029-12-01"_s);
        QCOMPARE(ada.value(u"status"_s).toString(), u"Active"_s);
        const qint64 id = ada.value(u"id"_s).toInteger();

        const qint64 second = invoice(1, 0, u"2029-12-20"_s);
        QCOMPARE(api.list(u"/api/customers"_s).size(), listedBefore + 1);
        ada = customerNamed(api, u"Ada Obi"_s);
        // The same id shows that the second invoice was added to the customer already listed and
        // didn't make a new one.
        QCOMPARE(ada.value(u"id"_s).toInteger(), id);
        QCOMPARE(ada.value(u"total_orders"_s).toInteger(), 2);
        // The unpaid second invoice adds its full price: 3 * 1500 - 500 = 4000 for a price of
        // 1500.
        QVERIFY(near(number(ada.value(u"outstanding"_s)), 3 * price - 500));
        QCOMPARE(ada.value(u"last_purchase"_s).toString(), u"2029-12-20"_s);

        // Pays the second invoice in full. At a price of 1500 the amount spent goes from 500 to
        // 2000 and the amount owed from 4000 to 2500, which is the rest of the first invoice.
        api.call("POST", u"/api/createRecord/%1"_s.arg(second),
                 QJsonObject{{u"company_id"_s, DemoState::kDemoCompanyId},
                             {u"amountPaid"_s, price},
                             {u"paymentMethod"_s, u"Cash"_s},
                             {u"paymentDate"_s, u"2029-12-21T10:00:00.000Z"_s}});
        QCOMPARE(api.status, 201);
        ada = customerNamed(api, u"Ada Obi"_s);
        QVERIFY(near(number(ada.value(u"total_spent"_s)), 500 + price));
        QVERIFY(near(number(ada.value(u"outstanding"_s)), 2 * price - 500));

        api.call("POST", u"/api/customers/%1/send-reminder"_s.arg(id),
                 QJsonObject{{u"message"_s, u"Hello"_s}});
        // A reminder to a customer with no e-mail address is refused with 422.
        QCOMPARE(api.status, email.isEmpty() ? 422 : 200);

        // A second Api on the same server carries its own token, so this reads the other
        // business's list while the server already holds the new customer.
        Api other(server, DemoState::kOtherAdminEmail);
        QVERIFY(customerNamed(other, u"Ada Obi"_s).isEmpty());
    }
};

}  // namespace tst_demo_answers

OVRA_TEST_GUILESS_MAIN(tst_demo_answers::TestDemoAnswers)
#include "tst_demo_answers.moc"
