/*
 * Feeds small JSON answers to the readers of the dashboard records and compares what comes back
 * with a short text written beside each case. A `_data` slot fills a table, and Qt Test then runs
 * the slot of the same name once per row, where QFETCH takes the columns by name. Several runners
 * fold the fields of interest into one string split by `|`, so a good reading and a refusal,
 * signalled by an AppError, go through the same QCOMPARE. The rows fix where a wrong type refuses
 * the answer and where it quietly becomes 0, which differs from field to field.
 */
#include "models/revenue_metrics_model.h"
#include "models/sales_metrics_model.h"
#include "models/statistics_model.h"
#include "models/top_products_model.h"
#include "models/top_selling_category_model.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonDocument>
#include <QtTest>

namespace tst_dashboard_models {

using namespace Qt::Literals::StringLiterals;

namespace {
// Text that is not valid JSON, or whose top level is not an object, comes out as an empty object,
// because object() gives an empty one in both cases. A typing slip in a row therefore shows up as
// an answer without members, not as a parse failure.
QJsonObject parse(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// The reading of `json` by `read`, or "unreadable" when the rules refuse it.
template <class F>
QString outcome(F read) {
    // The parsing has to happen inside `read`: an exception thrown while the argument is being
    // built would miss this try. Only AppError counts as a refusal, so a reader that throws
    // something else does not pass as "unreadable".
    try {
        return read();
    } catch (const AppError&) {
        return u"unreadable"_s;
    }
}
}  // namespace

// The class has no data members, so a row depends on nothing left behind by another row or slot.
class TestDashboardModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each record of the statistics: counts must be whole numbers, names texts; amounts sold keep
    // the text form of what was sent; the money totals are read leniently; a record that is not an
    // object refuses the whole answer.
    void statistics_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("read");  // daily sold|overall count|revenue|profit|low|top name

        // The amount sold is held as a text, yet its default is "0" and not an empty text. The top
        // product's name does default to an empty text, hence the bare `|` at the end.
        QTest::newRow("all records missing") << QByteArray("{}") << u"0|0|0|0|0|"_s;
        QTest::newRow("records null")
            << QByteArray(R"({"daily":null,"overall":null,"financial":null})") << u"0|0|0|0|0|"_s;
        // The profit needs eight significant digits, -1500000.5, to show that the half is kept.
        // The runner asks for 12 digits; the usual six would print -1.5e+06.
        QTest::newRow("full")
            << QByteArray(R"({"daily":{"totalAmountSold":"1500.50","totalTransactions":3},
            "overall":{"totalTransactions":12},"financial":{"totalRevenue":2500000,"totalProfit":-1500000.5},
            "products":{"lowStockCount":4},"topProduct":{"name":"Rice","totalSold":9}})")
            << u"1500.50|12|2500000|-1500000.5|4|Rice"_s;
        QTest::newRow("amount sold as a number keeps its text")
            << QByteArray(R"({"daily":{"totalAmountSold":15.5}})") << u"15.5|0|0|0|0|"_s;
        QTest::newRow("amount sold whole number")
            << QByteArray(R"({"daily":{"totalAmountSold":1200}})") << u"1200|0|0|0|0|"_s;
        // Whether a count is whole is decided by its value, not its spelling: 12.0 reads as 12,
        // while 12.5 in the next row is refused instead of being rounded or cut.
        QTest::newRow("count as an integral decimal")
            << QByteArray(R"({"overall":{"totalTransactions":12.0}})") << u"0|12|0|0|0|"_s;
        QTest::newRow("count as a fraction")
            << QByteArray(R"({"overall":{"totalTransactions":12.5}})") << u"unreadable"_s;
        QTest::newRow("count as a text")
            << QByteArray(R"({"overall":{"totalTransactions":"12"}})") << u"unreadable"_s;
        // A flag is not taken as 0 or 1, so `true` refuses the answer.
        QTest::newRow("count as a flag")
            << QByteArray(R"({"products":{"lowStockCount":true}})") << u"unreadable"_s;
        // Money totals follow another rule than counts. Digits inside a text are accepted here,
        // although "12" sent as a count is refused, and a total that cannot be read becomes 0
        // without an error.
        QTest::newRow("revenue as a text of digits")
            << QByteArray(R"({"financial":{"totalRevenue":"2500000"}})") << u"0|0|2500000|0|0|"_s;
        QTest::newRow("revenue as letters")
            << QByteArray(R"({"financial":{"totalRevenue":"lots"}})") << u"0|0|0|0|0|"_s;
        QTest::newRow("profit as a flag")
            << QByteArray(R"({"financial":{"totalProfit":true}})") << u"0|0|0|0|0|"_s;
        QTest::newRow("record not an object") << QByteArray(R"({"daily":[1]})") << u"unreadable"_s;
        // The lenient reading covers the values inside the financial record, not the record
        // itself: a text in its place is refused just like the list in the row above.
        QTest::newRow("record a text") << QByteArray(R"({"financial":"none"})") << u"unreadable"_s;
        QTest::newRow("top product name a number")
            << QByteArray(R"({"topProduct":{"name":5}})") << u"unreadable"_s;
        QTest::newRow("top product image null")
            << QByteArray(R"({"topProduct":{"name":"Soap","image":null}})") << u"0|0|0|0|0|Soap"_s;
    }
    void statistics() {
        QFETCH(QByteArray, json);
        QFETCH(QString, read);
        // The reading sits in a lambda so that `outcome` can run it within its try. The fields are
        // joined in the order noted at the `read` column, and a new field has to be added to the
        // rows as well.
        QCOMPARE(outcome([&] {
                     const Statistics s = Statistics::fromJson(parse(json));
                     return QStringList{s.daily.totalAmountSold,
                                        QString::number(s.overall.totalTransactions),
                                        QString::number(s.financial.totalRevenue, 'g', 12),
                                        QString::number(s.financial.totalProfit, 'g', 12),
                                        QString::number(s.products.lowStockCount),
                                        s.topProduct.name}
                         .join(u'|');
                 }),
                 read);
    }

    // The records write themselves back under the same keys; reading that gives the same values.
    void statisticsWriteBack() {
        // Some values are sent in another type than the one they are written back in: the amount
        // sold goes in as a number, the revenue as a text and the units sold as a number.
        const Statistics s =
            Statistics::fromJson(parse(R"({"daily":{"totalAmountSold":950,"totalTransactions":2},
            "financial":{"totalRevenue":"10.5"},"topProduct":{"id":7,"name":"Oil","totalSold":3,"image":"a.png"}})"));
        const QJsonObject json = s.toJson();
        // The type is compared as well as the value, since QJsonValue("950") and QJsonValue(950)
        // are not equal. The amount is written as a text, the revenue as a number.
        QCOMPARE(json.value("daily"_L1).toObject().value("totalAmountSold"_L1),
                 QJsonValue(u"950"_s));
        QCOMPARE(json.value("financial"_L1).toObject().value("totalRevenue"_L1), QJsonValue(10.5));
        QCOMPARE(json.value("topProduct"_L1).toObject().value("totalSold"_L1), QJsonValue(u"3"_s));
        // The written object differs from the one first read, for example `totalSold` is now "3"
        // and no longer 3, so this second reading shows that the reader accepts the writer's own
        // forms.
        const Statistics again = Statistics::fromJson(json);
        QCOMPARE(again.topProduct.id, 7);
        QCOMPARE(again.daily.totalTransactions, 2);
    }

    // The metrics answers are strict: amounts must be numbers, labels texts, the points a list of
    // objects; missing or null values take the empty value.
    void metrics_data() {
        // Each JSON text goes to both the revenue and the sales reader, so a row has two expected
        // columns and its points carry members for both: `profit` is printed for revenue,
        // `totalAmount` for sales.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>(
            "revenue");  // "<points>|<first profit>|<period count>" or "unreadable"
        QTest::addColumn<QString>("sales");

        QTest::newRow("empty object") << QByteArray("{}") << u"0||0"_s << u"0||0"_s;
        QTest::newRow("null points")
            << QByteArray(R"({"chartData":null,"summary":null})") << u"0||0"_s << u"0||0"_s;
        // The second point has only a label. It still counts as a point, which gives the leading
        // 2, and its missing amounts do not refuse the answer.
        QTest::newRow("points")
            << QByteArray(
                   R"({"period":"daily","chartData":[{"period":"Mon, 03 Mar","revenue":900000,
            "profit":250000.5,"totalAmount":12.25,"transactionCount":4},{"period":"Tue"}],"summary":{"periodCount":2}})")
            << u"2|250000.5|2"_s << u"2|12.25|2"_s;
        QTest::newRow("whole count sent as 2.0")
            << QByteArray(R"({"summary":{"periodCount":2.0}})") << u"0||2"_s << u"0||2"_s;
        // Both amounts are texts so that each of the two readers meets the wrong type. The
        // statistics accept a revenue written this way; the chart points do not.
        QTest::newRow("amount as a text")
            << QByteArray(R"({"chartData":[{"revenue":"900000","totalAmount":"5"}]})")
            << u"unreadable"_s << u"unreadable"_s;
        QTest::newRow("count as a fraction") << QByteArray(R"({"summary":{"periodCount":2.5}})")
                                             << u"unreadable"_s << u"unreadable"_s;
        QTest::newRow("label a number")
            << QByteArray(R"({"chartData":[{"period":3}]})") << u"unreadable"_s << u"unreadable"_s;
        QTest::newRow("points not a list") << QByteArray(R"({"chartData":{"period":"Mon"}})")
                                           << u"unreadable"_s << u"unreadable"_s;
        QTest::newRow("a point not an object")
            << QByteArray(R"({"chartData":[1]})") << u"unreadable"_s << u"unreadable"_s;
        // An empty list is not taken for an empty record: `[]` is refused, while null or a missing
        // summary gives a period count of 0.
        QTest::newRow("summary a list")
            << QByteArray(R"({"summary":[]})") << u"unreadable"_s << u"unreadable"_s;
    }
    void metrics() {
        QFETCH(QByteArray, json);
        QFETCH(QString, revenue);
        QFETCH(QString, sales);
        QCOMPARE(outcome([&] {
                     const RevenueMetrics m = RevenueMetrics::fromJson(parse(json));
                     // Each arg() fills the lowest-numbered marker left, so the calls must stay in
                     // the order of the text. The isEmpty() test guards first(), which needs at
                     // least one point; with none the middle part stays empty, which differs from
                     // an amount of 0.
                     return u"%1|%2|%3"_s.arg(m.chartData.size())
                         .arg(m.chartData.isEmpty()
                                  ? QString()
                                  : QString::number(m.chartData.first().profit, 'g', 12))
                         .arg(m.summary.periodCount);
                 }),
                 revenue);
        QCOMPARE(outcome([&] {
                     const SalesMetrics m = SalesMetrics::fromJson(parse(json));
                     return u"%1|%2|%3"_s.arg(m.chartData.size())
                         .arg(m.chartData.isEmpty()
                                  ? QString()
                                  : QString::number(m.chartData.first().totalAmount, 'g', 12))
                         .arg(m.summary.periodCount);
                 }),
                 sales);
    }

    // Incomes and product counts are whole numbers: whole numbers read as that value (250000.0
    // included), texts only when they hold an optional sign and decimal digits; anything else
    // reads as 0.
    void lenientCounts_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("read");
        // The expected values are cast because Qt Test wants the stored type to match the column:
        // a bare 0 is an int, not a qint64.
        QTest::newRow("whole number") << QByteArray("250000") << qint64(250000);
        QTest::newRow("integral decimal") << QByteArray("250000.0") << qint64(250000);
        QTest::newRow("text of digits") << QByteArray(R"("15")") << qint64(15);
        // Texts are judged by their characters, numbers by their value: "4.0" gives 0, although
        // the number 250000.0 above gives 250000.
        QTest::newRow("text of an integral decimal") << QByteArray(R"("4.0")") << qint64(0);
        QTest::newRow("text with an exponent") << QByteArray(R"("1e3")") << qint64(0);
        QTest::newRow("negative text") << QByteArray(R"("-3")") << qint64(-3);
        QTest::newRow("text with a plus") << QByteArray(R"("+7")") << qint64(7);
        // A fraction becomes 0 as a whole; it is not cut down to 15.
        QTest::newRow("fraction") << QByteArray("15.5") << qint64(0);
        QTest::newRow("text of a fraction") << QByteArray(R"("15.5")") << qint64(0);
        QTest::newRow("letters") << QByteArray(R"("many")") << qint64(0);
        QTest::newRow("flag") << QByteArray("true") << qint64(0);
        QTest::newRow("null") << QByteArray("null") << qint64(0);
        QTest::newRow("list") << QByteArray("[1]") << qint64(0);
    }
    void lenientCounts() {
        QFETCH(QByteArray, value);
        QFETCH(qint64, read);
        // The value is pasted into the JSON as it stands, so a row that means a text must bring
        // its own quotes: `"15"` gives `{"income":"15","stockLevel":"15",...}`. One object serves
        // both readers, each taking its own keys.
        const QJsonObject item = parse(R"({"income":)" + value + R"(,"stockLevel":)" + value +
                                       R"(,"unitSold":)" + value + R"(,"minLevel":)" + value + "}");
        QCOMPARE(TopSellingCategoryChartItem::fromJson(item).income, read);
        const TopProductChartItem product = TopProductChartItem::fromJson(item);
        QCOMPARE(product.stockLevel, read);
        QCOMPARE(product.unitSold, read);
        QCOMPARE(product.minLevel, read);
    }

    // The category answer: names and labels in their text form; "data" and "chartData" may be
    // missing or null; other shapes refuse the answer. "status" is not looked at.
    void topCategories_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("read");  // "<label>|<names>" or "unreadable"
        // An error status without data is read as an empty answer and is not refused, so the
        // reader alone does not tell a caller that the request failed.
        QTest::newRow("no data") << QByteArray(R"({"status":"error"})") << u"|"_s;
        QTest::newRow("null data") << QByteArray(R"({"data":null})") << u"|"_s;
        QTest::newRow("null chart")
            << QByteArray(R"({"data":{"periodLabel":"March","chartData":null}})") << u"March|"_s;
        // Numbers become texts here, 2026 as the label and 7 as the name, unlike the chart labels
        // of the metrics, where a number is refused.
        QTest::newRow("label a number")
            << QByteArray(R"({"data":{"periodLabel":2026,"chartData":[{"categoryName":7}]}})")
            << u"2026|7"_s;
        // B stays before A: the entries are not sorted by name.
        QTest::newRow("in the server's order")
            << QByteArray(R"({"data":{"chartData":[{"categoryName":"B"},{"categoryName":"A"}]}})")
            << u"|B,A"_s;
        QTest::newRow("data a list") << QByteArray(R"({"data":[]})") << u"unreadable"_s;
        QTest::newRow("chart an object")
            << QByteArray(R"({"data":{"chartData":{}}})") << u"unreadable"_s;
        QTest::newRow("an entry a text")
            << QByteArray(R"({"data":{"chartData":["Food"]}})") << u"unreadable"_s;
    }
    void topCategories() {
        QFETCH(QByteArray, json);
        QFETCH(QString, read);
        QCOMPARE(outcome([&] {
                     const TopSellingCategoryResponse r =
                         TopSellingCategoryResponse::fromJson(parse(json));
                     QStringList names;
                     for (const auto& item : r.data.chartData) names << item.categoryName;
                     return r.data.periodLabel + u'|' + names.join(u',');
                 }),
                 read);
    }

    // The products answer: the list under "data"."chartData"; the sales value must be a number.
    void topProducts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("read");  // "<names>|<first value>" or "unreadable"
        QTest::newRow("no data") << QByteArray("{}") << u"|"_s;
        QTest::newRow("data without chart") << QByteArray(R"({"data":{}})") << u"|"_s;
        // The name 42 is turned into a text. The second row has no sales value and is still
        // accepted; only the first row's value is printed, with enough digits to keep the .6.
        QTest::newRow("rows")
            << QByteArray(
                   R"({"data":{"chartData":[{"productName":"Rice","salesValue":1234567.6},{"productName":42}]}})")
            << u"Rice,42|1234567.6"_s;
        // Null takes the value 0, while the text "100" in the next row is refused although it
        // holds only digits.
        QTest::newRow("value null")
            << QByteArray(R"({"data":{"chartData":[{"productName":"Rice","salesValue":null}]}})")
            << u"Rice|0"_s;
        QTest::newRow("value a text")
            << QByteArray(R"({"data":{"chartData":[{"salesValue":"100"}]}})") << u"unreadable"_s;
        QTest::newRow("data a text") << QByteArray(R"({"data":"none"})") << u"unreadable"_s;
    }
    void topProducts() {
        QFETCH(QByteArray, json);
        QFETCH(QString, read);
        QCOMPARE(outcome([&] {
                     const TopProductsResponse r = TopProductsResponse::fromJson(parse(json));
                     QStringList names;
                     for (const auto& item : r.chartData) names << item.productName;
                     // Without rows nothing follows the `|`, so an empty list can be told from a
                     // first row whose value is 0.
                     return names.join(u',') + u'|' +
                            (r.chartData.isEmpty()
                                 ? QString()
                                 : QString::number(r.chartData.first().salesValue, 'g', 12));
                 }),
                 read);
    }
};

}  // namespace tst_dashboard_models

// A class with Q_OBJECT that is declared in a source file needs its moc output included in that
// same file, below the class.
OVRA_TEST_GUILESS_MAIN(tst_dashboard_models::TestDashboardModels)
#include "tst_dashboard_models.moc"
