// Invoices: the list, one invoice, creation, deletion and recorded payments.
#include "dev_server.h"
#include "route_helpers.h"

#include <QDate>
#include <QDateTime>

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace DevRoutes;

namespace {

// Answers the invoice requests of the development server out of DemoState and fills that state
// with sample invoices at seeding. Each handler works within the signed-in user's company:
// findInvoice() turns an id from the path into an array position, and the writing handlers check
// the whole request before they change anything. Invoices are plain JSON objects in
// s.invoices.invoices, next to the counters that hand out invoice, line and payment ids. Created
// and seeded invoices share line() and lineProduct(), so their items look alike. seedInvoices()
// needs the catalogue and the companies to be in place, because it draws the lines from the one
// and loops over the other.
QString day(const QDate& d) { return d.toString(u"yyyy-MM-dd"_s); }

// A whole number sent as a number or as a text ("12").
std::optional<qint64> wholeNumberOrText(const QJsonValue& v) {
    // A JSON number is left to wholeNumber(); a text must hold nothing but an integer once
    // trimmed. So " 12 " gives 12, while "12.5", "" and a missing key give no value, which callers
    // can tell apart from 0.
    if (v.isDouble()) return wholeNumber(v);
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
    }
    return std::nullopt;
}

// The message goes out twice: at the top level and in a one-element list under the name of the
// refused field, so a client can show it beside that field.
DevResponse invalidField(const QString& field, const QString& message) {
    return DevResponse::json(422, QJsonObject{{u"message"_s, message},
                                              {u"errors"_s, QJsonObject{{field, QJsonArray{message}}}}});
}

// What the service answers for an id it does not hold.
DevResponse invoiceNotFound(const QString& id) {
    return DevResponse::json(404, QJsonObject{{u"message"_s, u"No query results for model [App\\Models\\Invoice] %1"_s.arg(id)}});
}

// Seeded invoice 8 carries companyId instead of company_id, so both spellings are read. company_id
// wins whenever the key is present, and 0 comes back when the chosen value is not a whole number.
qint64 companyOf(const QJsonObject& invoice) {
    const QJsonValue v = invoice.contains(u"company_id"_s) ? invoice.value(u"company_id"_s) : invoice.value(u"companyId"_s);
    return wholeNumberOrText(v).value_or(0);
}

// The position of invoice `id` of the company; -1 when it holds none.
qsizetype findInvoice(const DemoState& s, const QString& id, qint64 company) {
    bool ok = false;
    const qint64 wanted = id.toLongLong(&ok);
    // An id that is not a number matches nothing, so callers answer 404 for "abc" just as for an
    // unknown number.
    if (!ok) return -1;
    for (qsizetype i = 0; i < s.invoices.invoices.size(); ++i) {
        const QJsonObject invoice = s.invoices.invoices.at(i).toObject();
        // An invoice whose id cannot be read yields an empty optional, which equals no number and
        // is passed over. The company is part of the match, so another company's invoice looks the
        // same as one that does not exist.
        if (wholeNumberOrText(invoice.value(u"id"_s)) == wanted && companyOf(invoice) == company) return i;
    }
    return -1;
}

// A product of the company as an invoice line carries it; none when it holds no such product.
std::optional<QJsonObject> lineProduct(const DemoState& s, qint64 productId, qint64 company) {
    for (const QJsonValue& v : s.catalogue.products) {
        const QJsonObject p = v.toObject();
        // Both ids must match: a product id that belongs to another company counts as unknown, and
        // createInvoice() then refuses the item.
        if (p.value(u"id"_s).toInteger() == productId && p.value(u"company_id"_s).toInteger() == company)
            return QJsonObject{{u"id"_s, p.value(u"id"_s)},
                               {u"itemName"_s, p.value(u"itemName"_s)},
                               {u"category"_s, p.value(u"category"_s)},
                               {u"images"_s, p.value(u"images"_s)},
                               {u"unitPrice"_s, p.value(u"unitPrice"_s)}};
    }
    return std::nullopt;
}

// Takes the next line id from the store, so each call uses one up. The product object is embedded
// whole, which keeps the name and price as they were when the invoice was made. linesTotal() reads
// unit_price back as a JSON string, so a change to how it is written here must be matched there.
QJsonObject line(DemoInvoices& store, qint64 invoiceId, qint64 company, const QJsonObject& product, qint64 quantity,
                 double unitPrice, const QString& at) {
    return QJsonObject{{u"id"_s, store.nextLineId++},
                       {u"company_id"_s, company},
                       {u"invoice_id"_s, invoiceId},
                       {u"product_id"_s, product.value(u"id"_s)},
                       {u"quantity"_s, quantity},
                       {u"unit_price"_s, money(unitPrice)},
                       {u"created_at"_s, at},
                       {u"updated_at"_s, at},
                       {u"product"_s, product}};
}

// ---- handlers ----------------------------------------------------------------------------------

DevResponse listInvoices(const DevRequest&, DemoState& s, const DemoUser& user) {
    QJsonArray data;
    // Invoices come out in stored order, and each is passed on in whatever key form it was stored,
    // without being normalised.
    for (const QJsonValue& v : s.invoices.invoices)
        if (companyOf(v.toObject()) == user.companyId()) data.append(v);
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

DevResponse invoiceDetails(const DevRequest& r, DemoState& s, const DemoUser& user) {
    // The first route parameter is the path segment captured by the pattern in
    // installInvoiceRoutes(). The position found is only good until the invoice array changes, so
    // it is used at once and not kept.
    const qsizetype at = findInvoice(s, r.params.value(0), user.companyId());
    if (at < 0) return invoiceNotFound(r.params.value(0));
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, s.invoices.invoices.at(at)}});
}

DevResponse deleteInvoice(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findInvoice(s, r.params.value(0), user.companyId());
    if (at < 0) return invoiceNotFound(r.params.value(0));
    // Removing an entry shifts the positions of the later ones. The id counter stays as it is, so
    // the deleted id is not handed out again, and payment records of the invoice remain in
    // s.invoices.payments.
    s.invoices.invoices.removeAt(at);
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"message"_s, u"Invoice deleted successfully"_s}});
}

DevResponse createInvoice(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const QJsonObject body = r.json();
    const qint64 company = user.companyId();
    // A missing or unreadable company_id gives an empty optional, which differs from any number
    // and so is refused like a wrong one.
    if (wholeNumberOrText(body.value(u"company_id"_s)) != company)
        return invalidField(u"company_id"_s, u"The selected company id is invalid."_s);
    const QString customer = body.value(u"customerName"_s).toString().trimmed();
    if (customer.isEmpty()) return invalidField(u"customerName"_s, u"The customer name field is required."_s);
    QDate dates[2];
    const QString dateKeys[2] = {u"issueDate"_s, u"dueDate"_s};
    // Both dates go through the same check in turn, so the answer names the first bad key: with
    // both wrong, the client hears about issueDate.
    for (int i = 0; i < 2; ++i) {
        dates[i] = QDate::fromString(body.value(dateKeys[i]).toString(), u"yyyy-MM-dd"_s);
        if (!dates[i].isValid())
            return invalidField(dateKeys[i], u"The %1 is not a valid date."_s.arg(dateKeys[i]));
    }
    const QJsonArray items = body.value(u"items"_s).toArray();
    if (items.isEmpty()) return invalidField(u"items"_s, u"The items field is required."_s);

    // Holds a checked item until all the others have passed. Line ids are drawn only afterwards,
    // so a refused request uses up no ids and leaves no trace in the store.
    struct Line {
        QJsonObject product;
        qint64 quantity;
        double unitPrice;
    };
    QList<Line> lines;
    double total = 0;
    for (const QJsonValue& v : items) {
        const QJsonObject item = v.toObject();
        const auto productId = wholeNumberOrText(item.value(u"product_id"_s));
        const auto quantity = wholeNumberOrText(item.value(u"quantity"_s));
        const QJsonValue price = item.value(u"unit_price"_s);
        // The order matters: quantity is dereferenced only after the test that it has a value. Ids
        // and quantities may come as texts, but the price must be a JSON number; a price of 0 is
        // accepted.
        if (!productId || !quantity || *quantity < 1 || !price.isDouble() || price.toDouble() < 0)
            return invalidField(u"items"_s, u"Each item needs a product_id, a quantity of at least 1 and a unit_price."_s);
        // The product supplies the embedded description only. The price charged is the one in the
        // request, which may differ from the product's own unitPrice.
        const auto product = lineProduct(s, *productId, company);
        if (!product) return invalidField(u"items"_s, u"The selected product %1 is invalid."_s.arg(*productId));
        lines.append(Line{*product, *quantity, price.toDouble()});
        total += double(*quantity) * price.toDouble();
    }

    const QString now = stamp(QDateTime::currentDateTimeUtc());
    // From here on nothing can be refused, so this is the first change to the state. The id is
    // needed before the lines are built, because each line stores it as invoice_id.
    const qint64 id = s.invoices.nextInvoiceId++;
    QJsonArray storedLines;
    for (const Line& l : lines) storedLines.append(line(s.invoices, id, company, l.product, l.quantity, l.unitPrice, now));
    // amountPaid becomes 0 when it is missing or sent as a text. The total is rounded to two
    // decimals: 3 units at 0.333 add up to 0.999 and are stored as 1.
    const QJsonObject invoice{
        {u"id"_s, id},
        {u"company_id"_s, company},
        {u"customerName"_s, customer},
        {u"customerPhoneNumber"_s, body.value(u"customerPhoneNumber"_s).toString().trimmed()},
        {u"customerEmail"_s, body.value(u"customerEmail"_s).toString().trimmed()},
        {u"issueDate"_s, day(dates[0])},
        {u"dueDate"_s, day(dates[1])},
        {u"amountPaid"_s, body.value(u"amountPaid"_s).toDouble()},
        {u"totalAmount"_s, std::round(total * 100) / 100},
        {u"discountRate"_s, 0},
        {u"taxRate"_s, 0},
        {u"created_at"_s, now},
        {u"updated_at"_s, now},
        {u"items"_s, storedLines},
    };
    s.invoices.invoices.append(invoice);
    return DevResponse::json(201, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Invoice created successfully"_s},
                                              {u"invoice"_s, invoice}});
}

// The payment form sends the invoice's new amount paid (it starts from what was paid before),
// so the amount replaces the stored one.
DevResponse createRecord(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findInvoice(s, r.params.value(0), user.companyId());
    if (at < 0) return invoiceNotFound(r.params.value(0));
    const QJsonObject body = r.json();
    if (wholeNumberOrText(body.value(u"company_id"_s)) != user.companyId())
        return invalidField(u"company_id"_s, u"The selected company id is invalid."_s);
    const QJsonValue amount = body.value(u"amountPaid"_s);
    // NaN is not "less than or equal to 0", so the finite test is needed to refuse it. Unlike the
    // amountPaid of createInvoice(), 0 is refused here.
    if (!amount.isDouble() || !std::isfinite(amount.toDouble()) || amount.toDouble() <= 0)
        return invalidField(u"amountPaid"_s, u"The amount paid must be greater than 0."_s);
    // The comparison is case-sensitive, so "cash" is refused. createTransaction() for sales uses
    // its own list, in lower case and without a card entry.
    static const QStringList kMethods{u"Cash"_s, u"Transfer"_s, u"POS"_s, u"Card"_s};
    const QString method = body.value(u"paymentMethod"_s).toString();
    if (!kMethods.contains(method)) return invalidField(u"paymentMethod"_s, u"The selected payment method is invalid."_s);
    const QString date = body.value(u"paymentDate"_s).toString();
    // The text is parsed only to check it; the record keeps the date exactly as the client sent
    // it.
    if (!QDateTime::fromString(date, Qt::ISODateWithMs).isValid())
        return invalidField(u"paymentDate"_s, u"The payment date is not a valid date."_s);

    // This is a copy of the stored object. The edits below take effect only through the replace()
    // further down, and the position is still right there because nothing in between changes the
    // array.
    QJsonObject invoice = s.invoices.invoices.at(at).toObject();
    // Other spellings of the amount are dropped before the new one goes in. Otherwise seeded
    // invoice 8 would keep its amount_paid of "250.50" beside the new amountPaid, and a reader
    // could pick the old figure.
    for (const QString& key : {u"paidAmount"_s, u"paid_amount"_s, u"amount_paid"_s}) invoice.remove(key);
    invoice.insert(u"amountPaid"_s, amount.toDouble());
    invoice.insert(u"updated_at"_s, stamp(QDateTime::currentDateTimeUtc()));
    s.invoices.invoices.replace(at, invoice);
    // The record holds the new paid amount as sent, not the difference. If 1000 was paid and the
    // client sends 1500, the record says 1500, so adding up the records of one invoice does not
    // give what was paid.
    const QJsonObject record{{u"id"_s, s.invoices.nextPaymentId++},
                             {u"invoice_id"_s, invoice.value(u"id"_s)},
                             {u"company_id"_s, user.companyId()},
                             {u"amountPaid"_s, amount.toDouble()},
                             {u"paymentMethod"_s, method},
                             {u"paymentDate"_s, date}};
    s.invoices.payments.append(record);
    return DevResponse::json(201, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Payment recorded successfully"_s},
                                              {u"data"_s, record}});
}

// ---- demo data ---------------------------------------------------------------------------------

// The products of a company that invoices draw their lines from.
QList<QJsonObject> shelfOf(const DemoState& s, qint64 company, qsizetype most) {
    QList<QJsonObject> shelf;
    for (const QJsonValue& v : s.catalogue.products) {
        const QJsonObject p = v.toObject();
        if (p.value(u"company_id"_s).toInteger() != company) continue;
        // Going through lineProduct() cuts the product down to the same keys that createInvoice()
        // embeds, so seeded and created lines have one shape.
        if (auto product = lineProduct(s, p.value(u"id"_s).toInteger(), company)) shelf.append(*product);
        // The limit is tested after each append, so the shelf ends with the first `most` products
        // in catalogue order, or fewer when the company has fewer.
        if (shelf.size() >= most) break;
    }
    return shelf;
}

// The catalogue price is read as a text; a price held as a JSON number would come out as 0.
double priceOf(const QJsonObject& product) { return product.value(u"unitPrice"_s).toString().toDouble(); }

// Describes a line without naming a real product, so the samples work with whatever the catalogue
// holds.
struct SeedLine {
    int product;  // index on the shelf
    qint64 quantity;
    double unitPrice;  // 0: the product's price
};

// One demo invoice in the common camelCase form; `extra` adds or overrides keys.
QJsonObject seedInvoice(DemoState& s, qint64 id, qint64 company, const QList<QJsonObject>& shelf, const QString& customer,
                        const QString& phone, const QString& email, const QDate& issued, const QString& due,
                        const QList<SeedLine>& lines, double paid, const QJsonObject& extra = {}) {
    // One time, 09:30 UTC on the issue date, is used for the invoice and all its lines, so seeded
    // records look as if they were made on that day.
    const QString at = stamp(QDateTime(issued, QTime(9, 30), Qt::UTC));
    QJsonArray items;
    for (const SeedLine& l : lines) {
        // The index wraps around a short shelf: on a shelf of 5, index 7 takes product 2. The
        // shelf must not be empty, since the remainder would divide by zero; both seeding
        // functions see to that before they call.
        const QJsonObject& product = shelf.at(l.product % shelf.size());
        items.append(line(s.invoices, id, company, product, l.quantity, l.unitPrice > 0 ? l.unitPrice : priceOf(product), at));
    }
    // This base form has no total and no status. A sample that needs one gets it through `extra`
    // or a later insert.
    QJsonObject invoice{{u"id"_s, id},
                        {u"company_id"_s, company},
                        {u"customerName"_s, customer},
                        {u"customerPhoneNumber"_s, phone},
                        {u"customerEmail"_s, email},
                        {u"issueDate"_s, day(issued)},
                        {u"dueDate"_s, due},
                        {u"amountPaid"_s, paid},
                        {u"discountRate"_s, 0},
                        {u"taxRate"_s, 0},
                        {u"created_at"_s, at},
                        {u"updated_at"_s, at},
                        {u"items"_s, items}};
    // Applied last, so that a key in `extra` replaces the value set above.
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) invoice.insert(it.key(), it.value());
    return invoice;
}

// Adds quantity times unit price over the items and leaves out tax, discount and any stored total.
// For invoice 12 that is 2 × 300 + 1 × 300 = 900.
double linesTotal(const QJsonObject& invoice) {
    double sum = 0;
    for (const QJsonValue& v : invoice.value(u"items"_s).toArray()) {
        const QJsonObject l = v.toObject();
        sum += double(l.value(u"quantity"_s).toInteger()) * l.value(u"unit_price"_s).toString().toDouble();
    }
    return sum;
}

void seedFirstCompany(DemoState& s, qint64 company) {
    const QList<QJsonObject> shelf = shelfOf(s, company, 12);
    if (shelf.isEmpty()) return;
    const QDate today = QDate::currentDate();
    DemoInvoices& store = s.invoices;
    // The samples use fixed ids, so the counter is pushed past each one: after id 22 it is at
    // least 23. Without this, createInvoice() would hand out ids that are already taken.
    auto add = [&](QJsonObject invoice) {
        store.invoices.append(invoice);
        store.nextInvoiceId = qMax(store.nextInvoiceId, invoice.value(u"id"_s).toInteger() + 1);
    };
    // The amount can be worked out only once the invoice is built, because a seed price of 0 turns
    // into the product's price inside seedInvoice().
    auto paidInFull = [&](QJsonObject invoice) {
        invoice.insert(u"amountPaid"_s, linesTotal(invoice));
        return invoice;
    };
    const QString none;

    add(paidInFull(seedInvoice(s, 1, company, shelf, u"Chinedu Okeke"_s, u"+2348031112233"_s, u"chinedu.okeke@example.ng"_s,
                               today.addDays(-150), day(today.addDays(-120)), {{0, 2, 0}, {1, 1, 0}}, 0)));
    add(seedInvoice(s, 2, company, shelf, u"Funmilayo Adeyemi"_s, u"+2348025557788"_s, u"funmi@adeyemi.test"_s,
                    today.addDays(-100), day(today.addDays(-70)), {{2, 3, 0}}, 0));
    // The due date has passed and nothing is paid, yet the explicit status says cancelled, so a
    // client that judged by dates and amounts alone would call it overdue.
    add(seedInvoice(s, 3, company, shelf, u"Ibrahim Musa"_s, u"+2348099990001"_s, u"ibrahim.musa@example.test"_s,
                    today.addDays(-90), day(today.addDays(-60)), {{3, 1, 0}}, 0, {{u"status"_s, u"cancelled"_s}}));
    add(seedInvoice(s, 4, company, shelf, u"Grace Eze"_s, u"+2348061234567"_s, u"grace.eze@example.test"_s,
                    today.addDays(-10), day(today.addDays(20)), {{4, 2, 0}, {5, 4, 0}}, 0));
    // Due today, the boundary between open and overdue.
    add(seedInvoice(s, 5, company, shelf, u"Tobi Lawal"_s, u"+2348077654321"_s, u"tobi.lawal@example.test"_s,
                    today.addDays(-30), day(today), {{6, 1, 0}}, 0));
    // The dueDate key is there but holds no date.
    add(seedInvoice(s, 6, company, shelf, u"Ngozi Umeh"_s, u"+2348023456789"_s, u"ngozi.umeh@example.test"_s,
                    today.addDays(-25), none, {{7, 5, 0}}, 0));
    // The server's own total is below what the lines add up to (a negotiated price).
    add(seedInvoice(s, 7, company, shelf, u"Emeka Nwosu"_s, u"+2348035550000"_s, u"emeka.nwosu@example.ng"_s,
                    today.addDays(-40), day(today.addDays(5)), {{0, 2, 1500}}, 0, {{u"totalAmount"_s, 2500}}));
    // An older export: snake_case keys and amounts written as texts.
    {
        QJsonObject invoice = seedInvoice(s, 8, company, shelf, QString(), QString(), QString(), today.addDays(-55), none,
                                          {{1, 2, 500}}, 0);
        // The camelCase keys must go before the older ones are added; left in, the blank
        // customerName would stand beside customer_name, and a client might read the blank one.
        for (const QString& key : {u"customerName"_s, u"customerPhoneNumber"_s, u"customerEmail"_s, u"issueDate"_s,
                                   u"dueDate"_s, u"amountPaid"_s, u"discountRate"_s, u"taxRate"_s, u"company_id"_s})
            invoice.remove(key);
        // companyOf() falls back to this key. With neither spelling present it would return 0, and
        // the invoice would drop out of the company's list.
        invoice.insert(u"companyId"_s, company);
        invoice.insert(u"customer_name"_s, u"Halima Sule"_s);
        invoice.insert(u"customer_phone_number"_s, u"+2348051239876"_s);
        invoice.insert(u"customer_email"_s, u"halima.sule@example.test"_s);
        invoice.insert(u"issue_date"_s, day(today.addDays(-55)));
        invoice.insert(u"due_date"_s, day(today.addDays(-5)));
        // The figures agree with the line above, 2 × 500 = 1000.00, of which 250.50 is paid, hence
        // the partial status.
        invoice.insert(u"amount_paid"_s, u"250.50"_s);
        invoice.insert(u"total_amount"_s, u"1000.00"_s);
        invoice.insert(u"payment_status"_s, u"partial"_s);
        add(invoice);
    }
    add(seedInvoice(s, 9, company, shelf, u"Kelechi Obi"_s, QString(), u"kelechi.obi@example.test"_s,
                    today.addDays(-20), day(today.addDays(10)), {{8, 1, 0}}, 0));
    // The email is made of spaces only, which a client has to treat as no address.
    add(seedInvoice(s, 10, company, shelf, u"Yusuf Danjuma"_s, u"+2348014443322"_s, u"   "_s,
                    today.addDays(-18), day(today.addDays(-3)), {{9, 2, 0}}, 0));
    // The ampersands in the name and the email show whether a client escapes them when it puts
    // them into markup or a link.
    add(seedInvoice(s, 11, company, shelf, u"Bello & Sons Stores"_s, u"+2348090001111"_s, u"sales&ops@bellosons.test"_s,
                    today.addDays(-15), day(today.addDays(15)), {{10, 6, 0}}, 1000));
    // Fixed dates and prices make this sample independent of the current day and the catalogue:
    // 900 in total, 400 paid, 500 open.
    add(seedInvoice(s, 12, company, shelf, u"Amaka Obi"_s, u"+2348012340012"_s, u"amaka.obi@example.test"_s,
                    QDate(2024, 5, 1), u"2024-05-31"_s, {{0, 2, 300}, {1, 1, 300}}, 400));
    // Nothing is recorded as paid, but the status says so in capitals with spaces around it, so a
    // client has to trim it and ignore case to recognise it.
    add(seedInvoice(s, 13, company, shelf, u"Segun Afolabi"_s, u"+2348020202020"_s, u"segun.afolabi@example.ng"_s,
                    today.addDays(-130), day(today.addDays(-100)), {{11, 1, 0}}, 0, {{u"status"_s, u" PAID "_s}}));
    // Paid more than the total: the balance shows below zero.
    {
        QJsonObject invoice = seedInvoice(s, 14, company, shelf, u"Patience Etim"_s, u"+2348087776655"_s,
                                          u"patience.etim@example.test"_s, today.addDays(-70), day(today.addDays(-40)),
                                          {{2, 1, 0}}, 0);
        // Set after building, since the overpayment of 20 is measured from the catalogue price of
        // the line.
        invoice.insert(u"amountPaid"_s, linesTotal(invoice) + 20);
        add(invoice);
    }
    // With tax and a discount.
    add(seedInvoice(s, 15, company, shelf, u"Olumide Bakare"_s, u"+2348043219876"_s, u"olumide.bakare@example.test"_s,
                    today.addDays(-60), day(today.addDays(-30)), {{3, 2, 0}, {4, 1, 0}}, 5000,
                    {{u"taxRate"_s, 0.075}, {u"discountRate"_s, 0.05}}));
    add(paidInFull(seedInvoice(s, 16, company, shelf, u"Zainab Abubakar"_s, u"+2348065432109"_s,
                               u"zainab.abubakar@example.test"_s, today.addDays(-45), day(today.addDays(-15)),
                               {{5, 3, 0}}, 0)));
    add(seedInvoice(s, 17, company, shelf, u"Chioma Nnaji"_s, u"+2348011122233"_s, u"chioma.nnaji@example.test"_s,
                    today.addDays(-8), day(today.addDays(22)), {{6, 2, 0}, {7, 1, 0}}, 0));
    add(seedInvoice(s, 18, company, shelf, u"Adebayo Ogunleye"_s, u"+2348033344455"_s,
                    u"adebayo.ogunleye@example.test"_s, today.addDays(-120), day(today.addDays(-90)), {{8, 4, 0}}, 0));
    add(seedInvoice(s, 19, company, shelf, u"Nkechi Agu"_s, u"+2348044455566"_s, u"nkechi.agu@example.test"_s,
                    today.addDays(-5), day(today.addDays(25)), {{9, 1, 0}, {10, 1, 0}}, 1500));
    add(paidInFull(seedInvoice(s, 20, company, shelf, u"Musa Garba"_s, u"+2348055566677"_s, u"musa.garba@example.test"_s,
                               today.addDays(-3), day(today.addDays(27)), {{11, 2, 0}}, 0)));
    add(seedInvoice(s, 21, company, shelf, u"Blessing Okon"_s, u"+2348066677788"_s, u"blessing.okon@example.test"_s,
                    today.addDays(-1), day(today.addDays(29)), {{0, 1, 0}, {2, 2, 0}}, 0));
    // Part paid and past its due date at once, so two conditions for a status apply to the same
    // invoice.
    add(seedInvoice(s, 22, company, shelf, u"Uche Ibe"_s, u"+2348077788899"_s, u"uche.ibe@example.test"_s,
                    today.addDays(-80), day(today.addDays(-50)), {{4, 3, 0}}, 2000));

    if (!s.options.largeCatalogue) return;
    // A shop with years of invoices, for the benchmarks.
    static const char* const kNames[] = {"Ada",   "Bola",  "Chidi", "Dayo",  "Efe",   "Femi", "Gbenga",
                                         "Hauwa", "Ifeoma", "Jide", "Kemi",  "Lanre", "Mariam", "Nnamdi"};
    static const char* const kFamilies[] = {"Okafor", "Balogun", "Eze", "Adeleke", "Nwachukwu", "Ibrahim", "Okoro"};
    for (int n = 0; n < 10000; ++n) {
        // Read afresh in each round, because add() moves the counter on after storing the invoice.
        const qint64 id = store.nextInvoiceId;
        // Issue dates run from today back to 899 days ago and then start again.
        const QDate issued = today.addDays(-(n % 900));
        // Dividing by 3 first makes the family name change at another pace. With 14 first names
        // and 7 family names, a plain n % 7 would tie each first name to a single family name. For
        // n = 44 the indices are 2 and 0, giving "Chidi Okafor".
        const QString name = u"%1 %2"_s.arg(QString::fromLatin1(kNames[n % std::size(kNames)]),
                                           QString::fromLatin1(kFamilies[(n / 3) % std::size(kFamilies)]));
        QList<SeedLine> lines{{n % 12, 1 + n % 4, 0}};
        if (n % 3 == 0) lines.append({(n + 5) % 12, 2, 0});
        QJsonObject invoice = seedInvoice(s, id, company, shelf, name, u"+23480%1"_s.arg(20000000 + n),
                                          u"customer%1@example.test"_s.arg(n), issued, day(issued.addDays(30)), lines, 0);
        const double total = linesTotal(invoice);
        // Of every four invoices one is paid in full, one to about a third, and two not at all; a
        // total of 1000 gives a part payment of 333.
        if (n % 4 == 1) invoice.insert(u"amountPaid"_s, total);
        if (n % 4 == 2) invoice.insert(u"amountPaid"_s, std::round(total / 3));
        // Cancels 200 of the 10,000. Half of them are also paid in full: n = 7 has nothing paid,
        // while n = 57 has its whole total paid.
        if (n % 50 == 7) invoice.insert(u"status"_s, u"cancelled"_s);
        add(invoice);
    }
}

// Another business's own invoices, never shown to the first.
void seedOtherCompany(DemoState& s, qint64 company) {
    QList<QJsonObject> shelf = shelfOf(s, company, 6);
    if (shelf.isEmpty()) {
        // A business without products yet bills for its services.
        const char* const services[] = {"Consulting hour", "Delivery", "Installation"};
        // These ids belong to no catalogue entry made here; the services exist only inside the
        // invoice lines that embed them.
        qint64 id = 900001;
        for (const char* name : services)
            shelf.append(QJsonObject{{u"id"_s, id++},
                                     {u"itemName"_s, QString::fromLatin1(name)},
                                     {u"category"_s, u"Services"_s},
                                     {u"images"_s, QJsonArray()},
                                     {u"unitPrice"_s, u"15000.00"_s}});
    }
    const QDate today = QDate::currentDate();
    // Both day counts are measured from today, not from each other: 40 and -10 mean issued 40 days
    // ago and due 10 days ago. paidShare is the paid part of the total, from 0 to 1.
    const struct {
        const char* name;
        int daysAgo;
        int dueIn;
        double paidShare;
    } seeds[] = {{"Tanaka Trading", 12, 18, 0}, {"Hiro Foods", 40, -10, 0}, {"Sakura Textiles", 65, -35, 1},
                 {"Kenji Motors", 3, 27, 0.5}, {"Yuki Crafts", 90, -60, 0}};
    int n = 0;
    for (const auto& seed : seeds) {
        // Takes the next free id, so this has to run after seedFirstCompany(), whose ids 1 to 22
        // are fixed and would otherwise be given out twice.
        const qint64 id = s.invoices.nextInvoiceId++;
        // n picks the product, sets the quantity to n + 1 and keeps phone and email distinct. On
        // the shelf of three services, n = 3 wraps to the first one: 4 × 15000 = 60000, of which
        // the share of 0.5 gives 30000 paid.
        QJsonObject invoice = seedInvoice(s, id, company, shelf, QString::fromLatin1(seed.name), u"+8190%1"_s.arg(1000000 + n),
                                          u"billing%1@other.test"_s.arg(n), today.addDays(-seed.daysAgo),
                                          day(today.addDays(seed.dueIn)), {{n, 1 + n, 0}}, 0);
        invoice.insert(u"amountPaid"_s, std::round(linesTotal(invoice) * seed.paidShare));
        s.invoices.invoices.append(invoice);
        ++n;
    }
}

}  // namespace

// About twenty invoices of the demo business over several months in every status and in the
// key forms the client must read, the invoices of any other seeded business, and with the large
// catalogue 10,000 more for the benchmarks.
void seedInvoices(DemoState& state) {
    // The demo business goes first because its samples have fixed ids; the loop then skips it and
    // numbers the other companies' invoices from the counter it left.
    seedFirstCompany(state, DemoState::kDemoCompanyId);
    for (const QJsonValue& v : std::as_const(state.companies)) {
        const qint64 company = v.toObject().value(u"id"_s).toInteger();
        if (company != DemoState::kDemoCompanyId) seedOtherCompany(state, company);
    }
}

void installInvoiceRoutes(DevServer& server) {
    // signedIn() supplies the user that the handlers take as their third argument, so they do not
    // look it up themselves. A new handler that relies on user.companyId() has to be wrapped in
    // the same way.
    server.route(u"GET"_s, u"/api/invoice"_s, signedIn(listInvoices));
    // The group matches one path segment without a slash and reaches the handler as
    // r.params.value(0). It accepts any text, so findInvoice() is what rejects an id that is not a
    // number.
    server.route(u"GET"_s, u"/api/invoiceDetails/([^/]+)"_s, signedIn(invoiceDetails));
    server.route(u"DELETE"_s, u"/api/deleteInvoice/([^/]+)"_s, signedIn(deleteInvoice));
    server.route(u"POST"_s, u"/api/createInvoice"_s, signedIn(createInvoice));
    server.route(u"POST"_s, u"/api/createRecord/([^/]+)"_s, signedIn(createRecord));
}
