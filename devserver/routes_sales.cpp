// Sales recorded at the point of sale and the transaction history.
#include "dev_server.h"
#include "route_helpers.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;
using namespace DevRoutes;

namespace {

// ---- recording a sale (POST /api/createTransaction) ---------------------------------------------

QString saleStamp() {
    return QDateTime::currentDateTimeUtc().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz'000Z'"_s);
}

QString saleStockStatus(qint64 quantity, qint64 minLevel) {
    if (quantity < 1) return u"Out of Stock"_s;
    if (quantity > minLevel) return u"In-Stock"_s;
    return u"Low Stock"_s;
}

DevResponse saleInvalid(const QString& field, const QString& message) {
    return DevResponse::json(422,
                             QJsonObject{{u"status"_s, u"error"_s},
                                         {u"message"_s, message},
                                         {u"errors"_s, QJsonObject{{field, QJsonArray{message}}}}});
}

// Stores the sale and its lines and lowers the stock of the products sold. The answer carries
// the transaction with its lines under "data".
DevResponse createTransaction(const DevRequest& r, DemoState& s) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    const QJsonObject body = r.json();
    const qint64 company = user->companyId();

    const QJsonValue total = body.value(u"totalAmount"_s);
    if (!total.isDouble() || !std::isfinite(total.toDouble()) || total.toDouble() < 0)
        return saleInvalid(u"totalAmount"_s, u"The total amount field must be a number."_s);
    const QString method = body.value(u"paymentMethod"_s).toString();
    if (method != u"cash"_s && method != u"pos"_s && method != u"transfer"_s)
        return saleInvalid(u"paymentMethod"_s, u"The selected payment method is invalid."_s);
    const QJsonValue itemsValue = body.value(u"items"_s);
    if (!itemsValue.isArray() || itemsValue.toArray().isEmpty())
        return saleInvalid(u"items"_s, u"The items field is required."_s);

    // Check every line before changing anything.
    struct Line {
        qsizetype productAt;
        qint64 quantity;
        double unitPrice;
    };
    QList<Line> lines;
    QHash<qsizetype, qint64> soldPerProduct;
    for (const QJsonValue& v : itemsValue.toArray()) {
        const QJsonObject item = v.toObject();
        const auto productId = wholeNumber(item.value(u"product_id"_s));
        const auto quantity = wholeNumber(item.value(u"quantity"_s));
        const QJsonValue price = item.value(u"unit_price"_s);
        if (!v.isObject() || !productId || !quantity || *quantity < 1 || !price.isDouble() ||
            price.toDouble() < 0)
            return saleInvalid(
                u"items"_s,
                u"Each item needs a product_id, a quantity of at least 1 and a unit_price."_s);
        qsizetype at = -1;
        for (qsizetype i = 0; i < s.catalogue.products.size(); ++i) {
            const QJsonObject p = s.catalogue.products.at(i).toObject();
            if (p.value(u"id"_s).toInteger() == *productId &&
                p.value(u"company_id"_s).toInteger() == company) {
                at = i;
                break;
            }
        }
        if (at < 0)
            return saleInvalid(u"items"_s,
                               u"The selected product %1 is invalid."_s.arg(*productId));
        lines.append(Line{at, *quantity, price.toDouble()});
        soldPerProduct[at] += *quantity;
    }

    const QString now = saleStamp();
    const qint64 transactionId = s.sales.nextTransactionId++;
    QJsonArray soldLines;
    qint64 units = 0;
    double cost = 0;
    for (const Line& line : lines) {
        const QJsonObject p = s.catalogue.products.at(line.productAt).toObject();
        cost += double(line.quantity) * p.value(u"purchasePrice"_s).toString().toDouble();
        const QJsonObject sold{
            {u"id"_s, s.sales.nextLineId++},
            {u"company_id"_s, company},
            {u"transaction_id"_s, transactionId},
            {u"product_id"_s, p.value(u"id"_s)},
            {u"quantity"_s, line.quantity},
            {u"unit_price"_s, money(line.unitPrice)},
            {u"created_at"_s, now},
            {u"updated_at"_s, now},
            {u"product"_s, QJsonObject{{u"id"_s, p.value(u"id"_s)},
                                       {u"itemName"_s, p.value(u"itemName"_s)},
                                       {u"category"_s, p.value(u"category"_s)},
                                       {u"images"_s, p.value(u"images"_s)}}},
        };
        s.sales.soldLines.append(sold);
        soldLines.append(sold);
        units += line.quantity;
    }
    // Stock goes down by what was sold; the shop may sell what it has not counted in yet, so
    // it stops at zero.
    for (auto it = soldPerProduct.cbegin(); it != soldPerProduct.cend(); ++it) {
        QJsonObject p = s.catalogue.products.at(it.key()).toObject();
        const qint64 left = qMax<qint64>(0, p.value(u"quantity"_s).toInteger() - it.value());
        p.insert(u"quantity"_s, left);
        p.insert(u"productStatus"_s, saleStockStatus(left, p.value(u"minLevel"_s).toInteger()));
        p.insert(u"updated_at"_s, now);
        s.catalogue.products.replace(it.key(), p);
    }

    const QJsonObject stored{
        {u"id"_s, transactionId},
        {u"company_id"_s, company},
        {u"totalAmount"_s, money(total.toDouble())},
        {u"paymentMethod"_s, method},
        {u"status"_s, u"Success"_s},
        {u"cashier_name"_s, user->json.value(u"full_name"_s).toString()},
        {u"total_quantity"_s, units},
        {u"created_at"_s, now},
        {u"updated_at"_s, now},
    };
    s.sales.transactions.append(stored);
    s.sales.costs.insert(transactionId, cost);
    QJsonObject answer = stored;
    answer.insert(u"items"_s, soldLines);
    return DevResponse::json(201, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Transaction created successfully"_s},
                                              {u"data"_s, answer}});
}

// ---- the history (GET /api/allTransaction, GET /api/allTransProduct) ---------------------------

// The entries of `list` that belong to the signed-in user's business, oldest first.
DevResponse companyList(const DevRequest& r, DemoState& s, const QJsonArray& list) {
    const DemoUser* user = s.userFor(r);
    if (!user) return DevResponse::unauthorized();
    QJsonArray data;
    for (const QJsonValue& v : list)
        if (v.toObject().value(u"company_id"_s).toInteger() == user->companyId()) data.append(v);
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

DevResponse listTransactions(const DevRequest& r, DemoState& s) {
    return companyList(r, s, s.sales.transactions);
}
DevResponse listSoldLines(const DevRequest& r, DemoState& s) {
    return companyList(r, s, s.sales.soldLines);
}

// A small fixed-seed generator, so that the demo history is the same at every start.
class SeedRandom {
public:
    quint32 next() {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(m_state >> 33);
    }
    int below(int n) { return int(next() % quint32(n)); }

private:
    quint64 m_state = 0x5EED5A1E5ULL;
};

}  // namespace

namespace {

// One seeded sale of the demo business: its lines (product at a shelf index, quantity, unit
// price; a price of 0 is the product's own) at `when`.
struct SeedSaleLine {
    qsizetype product = 0;
    qint64 quantity = 0;
    double unitPrice = 0;
};

void seedSale(DemoState& state, const QList<SeedSaleLine>& lines, const QDateTime& when,
              const QString& method, const QString& status, const QString& cashier) {
    const QJsonArray& products = state.catalogue.products;
    DemoSales& sales = state.sales;
    const QString at = stamp(when);
    const qint64 transactionId = sales.nextTransactionId++;
    double total = 0;
    double cost = 0;
    qint64 units = 0;
    for (const SeedSaleLine& line : lines) {
        const QJsonObject p = products.at(line.product).toObject();
        const double unitPrice =
            line.unitPrice > 0 ? line.unitPrice : p.value(u"unitPrice"_s).toString().toDouble();
        total += unitPrice * double(line.quantity);
        cost += p.value(u"purchasePrice"_s).toString().toDouble() * double(line.quantity);
        units += line.quantity;
        sales.soldLines.append(QJsonObject{
            {u"id"_s, sales.nextLineId++},
            {u"company_id"_s, DemoState::kDemoCompanyId},
            {u"transaction_id"_s, transactionId},
            {u"product_id"_s, p.value(u"id"_s)},
            {u"quantity"_s, line.quantity},
            {u"unit_price"_s, money(unitPrice)},
            {u"created_at"_s, at},
            {u"updated_at"_s, at},
            {u"product"_s, QJsonObject{{u"id"_s, p.value(u"id"_s)},
                                       {u"itemName"_s, p.value(u"itemName"_s)},
                                       {u"category"_s, p.value(u"category"_s)},
                                       {u"images"_s, p.value(u"images"_s)}}},
        });
    }
    sales.transactions.append(QJsonObject{
        {u"id"_s, transactionId},
        {u"company_id"_s, DemoState::kDemoCompanyId},
        {u"totalAmount"_s, money(total)},
        {u"paymentMethod"_s, method},
        {u"status"_s, status},
        {u"cashier_name"_s, cashier},
        {u"total_quantity"_s, units},
        {u"created_at"_s, at},
        {u"updated_at"_s, at},
    });
    sales.costs.insert(transactionId, cost);
}

double priceAt(const QJsonArray& products, qsizetype at, const char* key) {
    return products.at(at).toObject().value(QLatin1String(key)).toString().toDouble();
}

}  // namespace

// Several hundred sales of the demo products over the last four months, at shop hours, by the
// demo staff; a few are pending or failed. Among them, three days ago, a wholesale order that
// makes the best day of the month (a profit above 750,000 naira), and six days before it a
// clearance below cost that makes that day a loss. Their times are stamped in UTC. The
// dashboard's figures are worked out from these sales, like those of every later sale.
void seedSales(DemoState& state) {
    constexpr int kSales = 360;
    constexpr int kDays = 120;
    const QJsonArray& products = state.catalogue.products;
    const qsizetype shelf = qMin<qsizetype>(products.size(), 60);
    if (shelf == 0) return;
    QStringList cashiers;
    for (const DemoUser& user : std::as_const(state.users))
        if (user.companyId() == DemoState::kDemoCompanyId)
            cashiers.append(user.json.value(u"full_name"_s).toString());
    if (cashiers.isEmpty()) cashiers.append(QString());

    static const QString kMethods[] = {u"cash"_s, u"cash"_s, u"pos"_s, u"transfer"_s};
    SeedRandom random;
    const QDate today = QDate::currentDate();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int n = 0; n < kSales; ++n) {
        // Spread evenly from the oldest day to today, busier in the afternoon.
        const int daysAgo = kDays - 1 - (n * kDays) / kSales;
        const QTime at(8 + random.below(12), random.below(60), random.below(60));
        QDateTime when(today.addDays(-daysAgo), at, Qt::UTC);
        if (when > now) when = now.addSecs(-60 * (kSales - n));

        QList<SeedSaleLine> lines;
        const int lineCount = 1 + random.below(4);
        for (int l = 0; l < lineCount; ++l) {
            const qsizetype product = random.below(int(shelf));
            lines.append(SeedSaleLine{product, 1 + random.below(l == 0 ? 5 : 3), 0});
        }
        const int roll = random.below(100);
        const QString status = roll < 4 ? u"Failed"_s : roll < 9 ? u"Pending"_s : u"Success"_s;
        const QString method = kMethods[random.below(4)];
        seedSale(state, lines, when, method, status,
                 cashiers.at(random.below(int(cashiers.size()))));
    }

    // The dearest product of the shelf, for the wholesale order and the clearance.
    qsizetype dearest = 0;
    for (qsizetype i = 1; i < shelf; ++i)
        if (priceAt(products, i, "unitPrice") > priceAt(products, dearest, "unitPrice"))
            dearest = i;
    const double price = priceAt(products, dearest, "unitPrice");
    const double purchase = priceAt(products, dearest, "purchasePrice");
    if (price <= purchase) return;
    const QString manager = cashiers.first();
    // Enough units for a profit of 900,000 at the product's own price.
    const qint64 wholesale = qint64(std::ceil(900000.0 / (price - purchase)));
    seedSale(state, {SeedSaleLine{dearest, wholesale, 0}},
             QDateTime(today.addDays(-3), QTime(11, 15), Qt::UTC), u"transfer"_s, u"Success"_s,
             manager);
    // Old stock sold at 40 % of what it cost: a loss of 200,000, more than the day's other
    // sales make.
    const qint64 clearance = qint64(std::ceil(200000.0 / (purchase * 0.6)));
    seedSale(state, {SeedSaleLine{dearest, clearance, std::round(purchase * 0.4)}},
             QDateTime(today.addDays(-9), QTime(16, 40), Qt::UTC), u"cash"_s, u"Success"_s,
             manager);
}

void installSalesRoutes(DevServer& server) {
    server.route(u"POST"_s, u"/api/createTransaction"_s, createTransaction);
    server.route(u"GET"_s, u"/api/allTransaction"_s, listTransactions);
    server.route(u"GET"_s, u"/api/allTransProduct"_s, listSoldLines);
}
