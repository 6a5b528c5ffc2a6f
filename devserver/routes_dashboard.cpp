// The dashboard's figures and charts, and the report requests.
#include "dev_server.h"
#include "route_helpers.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace DevRoutes;

namespace {

// ---- figures of a business ---------------------------------------------------------------------

// Every figure is worked out from the sales recorded (seeded or made at the till): only those
// whose status is "Success" count; a pending or failed sale took no money.

double cents(double amount) {
    // Scales to whole cents, rounds and scales back, so binary noise disappears: 0.1 + 0.2 is held
    // as 0.30000000000000004, becomes 30.000000000000004, rounds to 30 and returns as 0.3. Halves
    // round away from zero, for negative amounts too.
    return std::round(amount * 100.0) / 100.0;
}
QString moneyText(double amount) {
    // Always writes two decimals, so 5 becomes "5.00". The result goes into the JSON as a string,
    // whereas figures passed through cents() stay numbers.
    return QString::number(amount, 'f', 2);
}

// Stamps carry microseconds ("...:00.123000Z"); milliseconds are enough here.
QDateTime saleTime(const QJsonObject& entry) {
    // The first 23 characters run from the year to the third fraction digit, so
    // "2026-03-02T09:15:00.123000Z" is cut to "2026-03-02T09:15:00.123" and gets its Z back, which
    // makes the parsed time UTC. The cut relies on the stamp having at least three fraction
    // digits. Text that does not parse gives an invalid QDateTime.
    return QDateTime::fromString(entry.value(u"created_at"_s).toString().left(23) + u'Z',
                                 Qt::ISODateWithMs);
}

// The day the service counts a sale on: its UTC date.
QDate saleDay(const QJsonObject& entry) {
    // Yields an invalid date when the stamp could not be parsed.
    return saleTime(entry).toUTC().date();
}

QDate todayUtc() {
    // Must stay on the same calendar as saleDay(), or sales made around midnight would land in the
    // wrong slot of a series.
    return QDateTime::currentDateTimeUtc().date();
}

// One slot of a chart, or a running total when the label is left empty. add() fills it, and profit
// is derived on demand so that it cannot disagree with revenue and cost. Profit is negative when
// the cost exceeds the revenue.
struct Period {
    QString label;
    double revenue = 0;
    double cost = 0;
    qint64 transactions = 0;
    double profit() const { return cents(revenue - cost); }
};

// A sale reduced to what the series need, so that they never have to read JSON.
struct Sale {
    QDate day;
    double amount = 0;
    double cost = 0;
};

// The business's successful sales.
QList<Sale> salesOf(const DemoState& s, qint64 company) {
    QList<Sale> out;
    for (const QJsonValue& v : s.sales.transactions) {
        const QJsonObject t = v.toObject();
        // Entries of other businesses share the same list, so this check is what keeps one
        // company's takings out of another's figures.
        if (t.value(u"company_id"_s).toInteger() != company) continue;
        if (t.value(u"status"_s).toString() != u"Success"_s) continue;
        const QJsonValue amount = t.value(u"totalAmount"_s);
        // The amount may be stored as text or as a number, and both are accepted; text that is not
        // a number counts as 0. The cost is not part of the transaction but is looked up in a
        // separate table by the sale's id.
        out.append({saleDay(t),
                    amount.isString() ? amount.toString().toDouble() : amount.toDouble(),
                    s.sales.costs.value(t.value(u"id"_s).toInteger())});
    }
    return out;
}

// The ids of the business's successful sales.
QSet<qint64> successfulSales(const DemoState& s, qint64 company) {
    // Sold lines are matched to their sale through transaction_id, and this set lets the callers
    // drop lines whose sale did not succeed. It applies the same company and status tests as
    // salesOf(), so unit counts and revenue rest on the same sales.
    QSet<qint64> out;
    for (const QJsonValue& v : s.sales.transactions) {
        const QJsonObject t = v.toObject();
        if (t.value(u"company_id"_s).toInteger() == company &&
            t.value(u"status"_s).toString() == u"Success"_s)
            out.insert(t.value(u"id"_s).toInteger());
    }
    return out;
}

void add(Period& p, const Sale& sale) {
    // Rounding after each addition keeps floating-point error from building up over many sales.
    p.revenue = cents(p.revenue + sale.amount);
    p.cost = cents(p.cost + sale.cost);
    ++p.transactions;
}

// The last `days` days up to today, oldest first, labelled "Mon, 03 Mar".
QList<Period> dailySeries(const QList<Sale>& sales, QDate today, int days) {
    QList<Period> out;
    // Today is itself one of the days, hence the minus one: with today at 9 March and 7 days, the
    // series starts on 3 March.
    const QDate first = today.addDays(-(days - 1));
    // Every slot is created before any sale is added, so days without sales still appear, with
    // zeros. The C locale keeps the labels in English whatever the machine's settings.
    for (int i = 0; i < days; ++i)
        out.append(Period{QLocale::c().toString(first.addDays(i), u"ddd, dd MMM"_s)});
    for (const Sale& sale : sales) {
        // The distance from the first day is the slot's index: in a series starting on 3 March, a
        // sale of 5 March goes to slot 2. The bounds check drops sales older than the series or
        // dated after today.
        const qint64 at = first.daysTo(sale.day);
        if (at >= 0 && at < days) add(out[at], sale);
    }
    return out;
}

// The last `months` months up to this one, oldest first, labelled "Mar 2026".
QList<Period> monthlySeries(const QList<Sale>& sales, QDate today, int months) {
    QList<Period> out;
    // Working from the first of the month means addMonths() never has to shorten a date such as
    // the 31st. With today at 31 March 2026 and 12 months, the series starts on 1 April 2025.
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-(months - 1));
    for (int i = 0; i < months; ++i)
        out.append(Period{QLocale::c().toString(first.addMonths(i), u"MMM yyyy"_s)});
    for (const Sale& sale : sales) {
        // Counts whole months between the two dates. With a series starting in April 2025, a sale
        // in January 2026 gives 1 * 12 + 1 - 4 = 9, the tenth slot.
        const int at = (sale.day.year() - first.year()) * 12 + sale.day.month() - first.month();
        // A sale without a readable date belongs to no month and is left out.
        if (sale.day.isValid() && at >= 0 && at < months) add(out[at], sale);
    }
    return out;
}

// Keeps the order of the list. An entry without a numeric company_id reads as company 0.
QJsonArray companyEntries(const QJsonArray& list, qint64 company) {
    QJsonArray out;
    for (const QJsonValue& v : list)
        if (v.toObject().value(u"company_id"_s).toInteger() == company) out.append(v);
    return out;
}

DevResponse invalidDashboardField(const QString& field, const QString& message) {
    // The message appears twice: once at the top level and once in a list under the field's name.
    return DevResponse::json(422,
                             QJsonObject{{u"status"_s, u"error"_s},
                                         {u"message"_s, message},
                                         {u"errors"_s, QJsonObject{{field, QJsonArray{message}}}}});
}

// ---- GET /api/statistics -----------------------------------------------------------------------

DevResponse statistics(const DevRequest& r, DemoState& s) {
    // Each handler begins this way: the user is resolved from the request, and the company comes
    // from that user and never from a parameter, so a caller cannot ask for another business's
    // figures.
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    const qint64 company = user->companyId();
    const QList<Sale> sales = salesOf(s, company);
    Period overall;
    for (const Sale& sale : sales) add(overall, sale);
    // A series of one day has exactly one slot, today's, so first() always has something to
    // return.
    const Period day = dailySeries(sales, todayUtc(), 1).first();
    const double revenue = overall.revenue;
    const double profit = overall.profit();
    const qint64 transactions = overall.transactions;

    qint64 products = 0;
    qint64 low = 0;
    qint64 out = 0;
    QHash<qint64, QJsonObject> byId;
    for (const QJsonValue& v : companyEntries(s.catalogue.products, company)) {
        const QJsonObject p = v.toObject();
        byId.insert(p.value(u"id"_s).toInteger(), p);
        ++products;
        const qint64 quantity = p.value(u"quantity"_s).toInteger();
        // The two counts do not overlap, because an empty shelf is tested first. With a minLevel
        // of 5, a quantity of 0 is out of stock, 5 is low and 6 is neither.
        if (quantity < 1)
            ++out;
        else if (quantity <= p.value(u"minLevel"_s).toInteger())
            ++low;
    }

    // The best seller by units, from the recorded sales.
    QHash<qint64, qint64> units;
    const QSet<qint64> successful = successfulSales(s, company);
    for (const QJsonValue& v : companyEntries(s.sales.soldLines, company)) {
        const QJsonObject line = v.toObject();
        if (!successful.contains(line.value(u"transaction_id"_s).toInteger())) continue;
        units[line.value(u"product_id"_s).toInteger()] += line.value(u"quantity"_s).toInteger();
    }
    QJsonObject top;
    qint64 bestId = 0;
    // A bestId of 0 means that nothing has been chosen yet. QHash iterates in no fixed order, so
    // ties go to the lower id to keep the answer the same between calls: with 7 sold 4 times, 3
    // sold 4 times and 9 sold twice, product 3 wins whichever comes first.
    for (auto it = units.cbegin(); it != units.cend(); ++it)
        if (it.value() > units.value(bestId) ||
            (it.value() == units.value(bestId) && it.key() < bestId) || bestId == 0)
            bestId = it.key();
    if (bestId != 0) {
        // If the product is no longer in the catalogue, this is an empty object: the id and the
        // units are still reported, with an empty name and image.
        const QJsonObject p = byId.value(bestId);
        const QJsonArray images = p.value(u"images"_s).toArray();
        top = QJsonObject{{u"id"_s, bestId},
                          {u"name"_s, p.value(u"itemName"_s).toString()},
                          {u"totalSold"_s, QString::number(units.value(bestId))},
                          {u"image"_s, images.isEmpty() ? QString() : images.first().toString()}};
    }

    // The amounts under daily and overall are two-decimal strings, while those under financial are
    // numbers. topProduct is null when the business has sold nothing.
    const QJsonObject data{
        {u"daily"_s, QJsonObject{{u"totalAmountSold"_s, moneyText(day.revenue)},
                                 {u"totalTransactions"_s, day.transactions}}},
        {u"overall"_s, QJsonObject{{u"totalAmountSold"_s, moneyText(revenue)},
                                   {u"totalTransactions"_s, transactions}}},
        {u"products"_s, QJsonObject{{u"totalProducts"_s, products},
                                    {u"lowStockCount"_s, low},
                                    {u"outOfStockCount"_s, out}}},
        {u"financial"_s,
         QJsonObject{{u"totalRevenue"_s, cents(revenue)}, {u"totalProfit"_s, cents(profit)}}},
        {u"topProduct"_s, top.isEmpty() ? QJsonValue() : QJsonValue(top)},
    };
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

// ---- GET /api/revenue-metrics, GET /api/sales-metrics ------------------------------------------

// The points of the period asked for: "daily" gives the last `limit` days (30 unless given),
// "monthly" the last twelve months (fewer when the limit is lower).
std::optional<QList<Period>> seriesFor(const DevRequest& r, const DemoState& s, qint64 company,
                                       QString& period, DevResponse& refusal) {
    // Results leave by three ways: the series is returned, the period name is written to `period`
    // for the reply, and on failure nullopt is returned with `refusal` filled in. Callers must
    // check the result before using the series.
    period = r.query.value(u"period"_s, u"daily"_s);
    bool ok = true;
    // toInt() clears `ok` for text that is not a whole number, so "abc" is refused like a number
    // out of range. An absent limit skips the parsing and leaves `ok` true.
    const int limit = r.query.contains(u"limit"_s) ? r.query.value(u"limit"_s).toInt(&ok) : 30;
    // The limit is checked before the period, so a request with both wrong hears about the limit.
    // The lower bound also guarantees a series of at least one slot.
    if (!ok || limit < 1 || limit > 365) {
        refusal =
            invalidDashboardField(u"limit"_s, u"The limit field must be between 1 and 365."_s);
        return std::nullopt;
    }
    const QDate today = todayUtc();
    if (period == u"daily"_s) return dailySeries(salesOf(s, company), today, limit);
    // The cap turns the default of 30 into 12 months, as it does any larger limit; a limit of 3
    // gives 3 months.
    if (period == u"monthly"_s)
        return monthlySeries(salesOf(s, company), today, std::min(limit, 12));
    refusal = invalidDashboardField(u"period"_s, u"The selected period is invalid."_s);
    return std::nullopt;
}

// Turns the series into chart points and sums them in the same pass, so the summary covers exactly
// the periods on the chart.
DevResponse revenueMetrics(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    QString period;
    DevResponse refusal;
    const auto series = seriesFor(r, s, user->companyId(), period, refusal);
    if (!series) return refusal;
    QJsonArray points;
    double revenue = 0, cost = 0, profit = 0;
    for (const Period& p : *series) {
        points.append(QJsonObject{{u"period"_s, p.label},
                                  {u"revenue"_s, p.revenue},
                                  {u"cost"_s, p.cost},
                                  {u"profit"_s, p.profit()}});
        revenue += p.revenue;
        cost += p.cost;
        profit += p.profit();
    }
    // The average is taken over all the periods, including those without sales: a profit of 90
    // made on 3 days of a 30-day series averages 3, not 30. The test for zero only guards the
    // division.
    const qint64 count = series->size();
    const QJsonObject summary{{u"totalRevenue"_s, cents(revenue)},
                              {u"totalCost"_s, cents(cost)},
                              {u"totalProfit"_s, cents(profit)},
                              {u"averageProfit"_s, count ? cents(profit / double(count)) : 0.0},
                              {u"periodCount"_s, count}};
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"data"_s, QJsonObject{{u"period"_s, period},
                                                                      {u"chartData"_s, points},
                                                                      {u"summary"_s, summary}}}});
}

// Follows the same path as revenueMetrics(), including its refusals, but reports the number of
// sales in place of cost and profit.
DevResponse salesMetrics(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    QString period;
    DevResponse refusal;
    const auto series = seriesFor(r, s, user->companyId(), period, refusal);
    if (!series) return refusal;
    QJsonArray points;
    double amount = 0;
    qint64 transactions = 0;
    for (const Period& p : *series) {
        points.append(QJsonObject{{u"period"_s, p.label},
                                  {u"totalAmount"_s, p.revenue},
                                  {u"transactionCount"_s, p.transactions}});
        amount += p.revenue;
        transactions += p.transactions;
    }
    // averageAmount is the amount per period, not per transaction: 10 sales worth 300 in all over
    // 30 days give 10, not 30.
    const qint64 count = series->size();
    const QJsonObject summary{{u"totalAmount"_s, cents(amount)},
                              {u"totalTransactions"_s, transactions},
                              {u"averageAmount"_s, count ? cents(amount / double(count)) : 0.0},
                              {u"periodCount"_s, count}};
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"data"_s, QJsonObject{{u"period"_s, period},
                                                                      {u"chartData"_s, points},
                                                                      {u"summary"_s, summary}}}});
}

// ---- GET /api/statistics/top-categories-by-income, GET /api/statistics/top-products ------------

struct ProductSales {
    // Units come from the quantities on the lines. The value is left unrounded here, so that
    // rounding happens once, in the reply.
    qint64 units = 0;
    double value = 0;
};

// What each product of the business sold in the recorded sales since `from` (all of them when
// invalid).
QHash<qint64, ProductSales> salesByProduct(const DemoState& s, qint64 company,
                                           const QDateTime& from = {}) {
    QHash<qint64, ProductSales> out;
    // A line is counted only if its sale succeeded, which has to be looked up through the sale's
    // id.
    const QSet<qint64> successful = successfulSales(s, company);
    for (const QJsonValue& v : companyEntries(s.sales.soldLines, company)) {
        const QJsonObject line = v.toObject();
        if (!successful.contains(line.value(u"transaction_id"_s).toInteger())) continue;
        // The time compared is the line's own created_at, not that of its transaction.
        if (from.isValid() && saleTime(line) < from) continue;
        // The first line of a product creates its entry with zeros, so a product absent from the
        // result has no line that passed the filters. Both callers rely on this to leave unsold
        // products out.
        ProductSales& sold = out[line.value(u"product_id"_s).toInteger()];
        const qint64 quantity = line.value(u"quantity"_s).toInteger();
        sold.units += quantity;
        // The price is read as text only, because QJsonValue::toString() returns an empty string
        // for a number. It is the price on the line, so later changes to the catalogue do not
        // alter past income.
        sold.value += double(quantity) * line.value(u"unit_price"_s).toString().toDouble();
    }
    return out;
}

DevResponse topCategories(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    const qint64 company = user->companyId();
    // The window slides with the clock: it opens 30 days before this very moment, not at midnight.
    const QDateTime from = QDateTime::currentDateTimeUtc().addDays(-30);
    const QHash<qint64, ProductSales> sold = salesByProduct(s, company, from);
    QHash<QString, double> income;
    // Lines carry only a product id, so the category comes from the catalogue as it stands now.
    // Sales of a product that is no longer listed add to no category.
    for (const QJsonValue& v : companyEntries(s.catalogue.products, company)) {
        const QJsonObject p = v.toObject();
        const auto it = sold.constFind(p.value(u"id"_s).toInteger());
        if (it != sold.constEnd()) income[p.value(u"category"_s).toString()] += it->value;
    }
    QList<QPair<QString, double>> ranked;
    for (auto it = income.cbegin(); it != income.cend(); ++it)
        ranked.append({it.key(), it.value()});
    // Highest income first, then by name. The second key matters because the pairs come out of a
    // QHash in no fixed order, and without it equal categories could swap places between calls.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    QJsonArray chart;
    // At most six categories are shown, and fewer when fewer had sales. Income is rounded to whole
    // units only after the ranking, so 1249.5 is sent as 1250 but still ranks below 1249.9.
    for (qsizetype i = 0; i < std::min<qsizetype>(6, ranked.size()); ++i)
        chart.append(QJsonObject{{u"categoryName"_s, ranked.at(i).first},
                                 {u"income"_s, qint64(std::round(ranked.at(i).second))}});
    return DevResponse::json(
        200, QJsonObject{
                 {u"status"_s, u"success"_s},
                 {u"data"_s, QJsonObject{{u"periodLabel"_s, u"Last 30 days"_s},
                                         {u"month"_s, QDate::currentDate().toString(u"yyyy-MM"_s)},
                                         {u"chartData"_s, chart}}}});
}

DevResponse topProducts(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    const qint64 company = user->companyId();
    // With no start time given, the whole recorded history counts, unlike the 30 days used for
    // categories.
    const QHash<qint64, ProductSales> sold = salesByProduct(s, company);
    struct Row {
        QJsonObject product;
        ProductSales sales;
    };
    QList<Row> rows;
    for (const QJsonValue& v : companyEntries(s.catalogue.products, company)) {
        const QJsonObject p = v.toObject();
        const auto it = sold.constFind(p.value(u"id"_s).toInteger());
        // Only products that are both in the catalogue and sold get a row.
        if (it != sold.constEnd()) rows.append({p, *it});
    }
    // Ranks by money taken rather than by units: 2 units at 50 come before 9 units at 10. Equal
    // values are ordered by the lower id.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.sales.value != b.sales.value
                   ? a.sales.value > b.sales.value
                   : a.product.value(u"id"_s).toInteger() < b.product.value(u"id"_s).toInteger();
    });
    QJsonArray chart;
    // Stops after eight rows. Units and value come from the sales, while the stock level and its
    // minimum are the catalogue's current ones, so the chart sets past sales against present
    // stock.
    for (qsizetype i = 0; i < std::min<qsizetype>(8, rows.size()); ++i) {
        const Row& row = rows.at(i);
        chart.append(QJsonObject{{u"productName"_s, row.product.value(u"itemName"_s)},
                                 {u"unitSold"_s, row.sales.units},
                                 {u"salesValue"_s, cents(row.sales.value)},
                                 {u"stockLevel"_s, row.product.value(u"quantity"_s).toInteger()},
                                 {u"minLevel"_s, row.product.value(u"minLevel"_s).toInteger()}});
    }
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"data"_s, QJsonObject{{u"chartData"_s, chart}}}});
}

// ---- POST /api/reports/generate ----------------------------------------------------------------

// The field errors of a request, written in the order the fields were checked.
class FieldErrors {
public:
    // Keeps the first error of each field and ignores later ones, so the order of the checks
    // decides which message a field shows.
    void add(const QString& field, const QString& message) {
        for (const auto& [name, text] : std::as_const(m_errors))
            if (name == field) return;
        m_errors.append({field, message});
    }
    bool any() const { return !m_errors.isEmpty(); }
    DevResponse response() const {
        // The JSON is assembled by hand because QJsonObject sorts its keys, which would lose the
        // order of the checks.
        QByteArray errors = "{";
        for (qsizetype i = 0; i < m_errors.size(); ++i) {
            if (i) errors += ',';
            // Wrapping the text in an array lets Qt do the quoting and escaping. The brackets are
            // then cut off: ["email"] becomes "email", quotes included.
            errors += QJsonDocument(QJsonArray{m_errors.at(i).first})
                          .toJson(QJsonDocument::Compact)
                          .mid(1)
                          .chopped(1);
            // Here the brackets stay, since each field maps to a list of messages.
            errors +=
                ':' +
                QJsonDocument(QJsonArray{m_errors.at(i).second}).toJson(QJsonDocument::Compact);
        }
        errors += '}';
        // The top-level message is that of the first error added. first() needs a non-empty list,
        // so call response() only when any() is true.
        const QByteArray message =
            QJsonDocument(QJsonArray{m_errors.first().second}).toJson(QJsonDocument::Compact);
        return DevResponse::raw(422,
                                R"({"status":"error","message":)" + message.mid(1).chopped(1) +
                                    R"(,"errors":)" + errors + '}',
                                u"application/json"_s);
    }

private:
    // A list of pairs rather than a map, because the order of insertion has to survive into the
    // reply.
    QList<QPair<QString, QString>> m_errors;
};

DevResponse generateReport(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    const QJsonObject body = r.json();
    // Returns nothing when the key is missing or holds something other than a string, so a number
    // is treated like an absent field. Trimming turns a value of blanks into an empty one, which
    // the checks below also report as required.
    const auto text = [&body](const QString& key) {
        const QJsonValue v = body.value(key);
        return v.isString() ? std::optional<QString>(v.toString().trimmed()) : std::nullopt;
    };
    // All the checks run before anything is answered, so the caller learns of every faulty field
    // at once.
    FieldErrors errors;

    static const QRegularExpression emailForm(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    const auto email = text(u"email"_s);
    if (!email || email->isEmpty())
        errors.add(u"email"_s, u"The email field is required."_s);
    else if (!emailForm.match(*email).hasMatch())
        errors.add(u"email"_s, u"The email field must be a valid email address."_s);

    const auto type = text(u"report_type"_s);
    if (!type || type->isEmpty())
        errors.add(u"report_type"_s, u"The report type field is required."_s);
    else if (*type != u"transactions"_s && *type != u"invoices"_s && *type != u"products"_s)
        errors.add(u"report_type"_s, u"The selected report type is invalid."_s);

    // Records its own error and then returns an invalid date, which tells the comparisons below to
    // skip that value. An impossible day such as 2026-02-30 gets the format message.
    const auto dateOf = [&](const QString& key, const QString& name) -> QDate {
        const auto value = text(key);
        if (!value || value->isEmpty()) {
            errors.add(key, u"The %1 field is required."_s.arg(name));
            return {};
        }
        const QDate day = QDate::fromString(*value, u"yyyy-MM-dd"_s);
        if (!day.isValid())
            errors.add(key, u"The %1 field must match the format Y-m-d."_s.arg(name));
        return day;
    };
    const QDate from = dateOf(u"date_from"_s, u"date from"_s);
    const QDate to = dateOf(u"date_to"_s, u"date to"_s);
    // Compared only when both dates could be read, so that a missing date does not also raise an
    // ordering error. Equal dates are allowed and give a report of one day.
    if (from.isValid() && to.isValid() && to < from)
        errors.add(u"date_to"_s,
                   u"The date to field must be a date after or equal to date from."_s);
    // This check comes after the ordering one, so when both fail the top-level message is the one
    // about date_to.
    if (from.isValid() && from > QDate::currentDate())
        errors.add(u"date_from"_s,
                   u"The date from field must be a date before or equal to today."_s);

    const auto method = text(u"payment_method"_s);
    if (!method || method->isEmpty())
        errors.add(u"payment_method"_s, u"The payment method field is required."_s);
    else if (*method != u"all"_s && *method != u"transfer"_s && *method != u"cash"_s &&
             *method != u"card"_s)
        errors.add(u"payment_method"_s, u"The selected payment method is invalid."_s);

    // Past this point email, type and method are known to hold values and both dates are valid,
    // which is what makes the dereferences below legitimate. Nothing has been stored for a refused
    // request.
    if (errors.any()) return errors.response();

    // The request is only recorded here; this handler neither builds nor sends a report. The
    // values kept are the trimmed ones.
    s.dashboard.generatedReports.append(
        QJsonObject{{u"company_id"_s, user->companyId()},
                    {u"requested_by"_s, user->id()},
                    {u"email"_s, *email},
                    {u"report_type"_s, *type},
                    {u"date_from"_s, from.toString(u"yyyy-MM-dd"_s)},
                    {u"date_to"_s, to.toString(u"yyyy-MM-dd"_s)},
                    {u"payment_method"_s, *method},
                    {u"requested_at"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
    return DevResponse::json(
        200,
        QJsonObject{{u"status"_s, u"success"_s},
                    {u"message"_s, u"Your %1 report is on its way to %2."_s.arg(*type, *email)}});
}

}  // namespace

// The handlers are local to this unit, so this function is the only way to reach them. They share
// one signature, taking the request and the state and returning a response, and a new one must
// follow it to be registered here.
void installDashboardRoutes(DevServer& server) {
    server.route(u"GET"_s, u"/api/statistics"_s, statistics);
    server.route(u"GET"_s, u"/api/revenue-metrics"_s, revenueMetrics);
    server.route(u"GET"_s, u"/api/sales-metrics"_s, salesMetrics);
    server.route(u"GET"_s, u"/api/statistics/top-categories-by-income"_s, topCategories);
    server.route(u"GET"_s, u"/api/statistics/top-products"_s, topProducts);
    server.route(u"POST"_s, u"/api/reports/generate"_s, generateReport);
}
