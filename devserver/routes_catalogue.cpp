// Product categories, products and their images.
#include "dev_server.h"
#include "route_helpers.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegularExpression>

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace DevRoutes;

namespace {

// ---- demo data ---------------------------------------------------------------------------------

struct SeedCategory {
    // Products refer to their category by this text, not by an id, so it also serves as the link
    // between the two lists.
    const char* name;
    int icon;  // Material Icons code point, 0 for none
    // An empty text is sent as null, which gives clients a category without a description.
    const char* description;
    // Becomes the category's "status", "active" or "inactive".
    bool active;
};

// Code points of the Material Icons font.
const SeedCategory kSeedCategories[] = {
    {"Beverages", 0xe544, "Soft drinks, juices and water", true},
    {"Groceries", 0xf1cc, "Rice, pasta, flour and other staples", true},
    {"Snacks", 0xe57a, "Biscuits, chips and small chops", true},
    {"Electronics", 0xe30a, "Computers and accessories", true},
    {"Phones & Accessories", 0xe325, "Phones, chargers and screen guards", true},
    {"Home Appliances", 0xe333, "Fans, kettles, irons and microwaves", true},
    {"Kitchenware", 0xeb47, "Pots, pans and food containers", true},
    {"Furniture", 0xefed, "Chairs and tables", false},
    {"Fashion", 0xf19e, "Fabrics, clothes, shoes and bags", true},
    {"Beauty & Cosmetics", 0xe3ae, "", true},
    {"Books & Stationery", 0xe865, "Paper, exercise books and pens", true},
    {"Sports", 0xea2f, "Balls, ropes and mats", true},
    {"Toys & Games", 0xe332, "Board games and toys", true},
    {"Pet Supplies", 0xe91d, "Food and care for pets", false},
    {"Health & Pharmacy", 0xe1d5, "Over-the-counter medicine and care", true},
    {"Cleaning Supplies", 0xf0ff, "Detergents, bleach and mops", true},
    {"Gift Items", 0, "Wrapped gifts and hampers", true},
};

// A row gives the fixed part of a demo product; seedProduct derives stock, barcode, vendor and the
// rest from the row's position.
struct SeedProduct {
    const char* name;
    // Moving or inserting a category shifts these indexes. Index 4, for example, means "Phones &
    // Accessories" because that is the fifth row of the table.
    int category;  // index into kSeedCategories
    double price;
};

// The order matters: a row's position decides its stock level, picture, vendor and barcode, so
// inserting a row changes those values for the rows after it.
const SeedProduct kSeedProducts[] = {
    {"Coca-Cola 50cl", 0, 300},
    {"Fanta Orange 50cl", 0, 300},
    {"Eva Table Water 75cl", 0, 200},
    {"Chivita Orange Juice 1L", 0, 1800},
    {"Malta Guinness Can", 0, 450},
    {"Mama Gold Rice 10kg", 1, 14500},
    {"Golden Penny Spaghetti 500g", 1, 1100},
    {"Honeywell Semovita 1kg", 1, 1600},
    {"Dangote Sugar 500g", 1, 900},
    {"Peak Milk Powder 400g", 1, 3800},
    {"Gala Sausage Roll", 2, 200},
    {"Digestive Biscuits 400g", 2, 1500},
    {"Pringles Original 165g", 2, 3200},
    {"Plantain Chips 100g", 2, 500},
    {"Kuli Kuli 250g", 2, 700},
    {"Oraimo Power Bank 20000mAh", 3, 18500},
    {"HP 24-inch Monitor", 3, 145000},
    {"Logitech Wireless Mouse", 3, 9500},
    {"SanDisk 64GB Flash Drive", 3, 6500},
    {"Tecno Spark 20", 4, 125000},
    {"Infinix Hot 40i", 4, 118000},
    {"USB-C Fast Charger 25W", 4, 7500},
    {"Tempered Glass Screen Guard", 4, 1500},
    {"Binatone Standing Fan 18-inch", 5, 38000},
    {"Nexus 20L Microwave", 5, 72000},
    {"Philips Steam Iron", 5, 26500},
    {"Midea Electric Kettle 1.7L", 5, 15500},
    {"Non-stick Frying Pan 28cm", 6, 12500},
    {"Stainless Steel Pot Set", 6, 42000},
    {"Glass Food Containers (5 pieces)", 6, 9800},
    {"Plastic Garden Chair", 7, 8500},
    {"Folding Study Table", 7, 28000},
    {"Office Swivel Chair", 7, 65000},
    {"Ankara Print Fabric (6 yards)", 8, 15000},
    {"Men's Leather Sandals", 8, 18000},
    {"Cotton Polo Shirt", 8, 8500},
    {"Ladies' Handbag", 8, 22000},
    {"Nivea Body Lotion 400ml", 9, 4800},
    {"Shea Butter 250g", 9, 2500},
    {"Black Soap 200g", 9, 1200},
    {"Matte Lipstick", 9, 3500},
    {"A4 Paper Ream 80gsm", 10, 6500},
    {"Exercise Books (pack of 12)", 10, 3600},
    {"Ballpoint Pens (box of 50)", 10, 4500},
    {"Football Size 5", 11, 14000},
    {"Skipping Rope", 11, 2500},
    {"Yoga Mat 6mm", 11, 9000},
    {"Ludo Board Game", 12, 3000},
    {"Remote Control Car", 12, 16500},
    {"Building Blocks (120 pieces)", 12, 11000},
    {"Dry Dog Food 3kg", 13, 12000},
    {"Cat Litter 5kg", 13, 7500},
    {"Paracetamol 500mg (10 tablets)", 14, 400},
    {"Vitamin C 1000mg (30 tablets)", 14, 3500},
    {"Hand Sanitizer 500ml", 14, 2200},
    {"Digital Thermometer", 14, 4500},
    {"Hypo Bleach 1L", 15, 1200},
    {"Morning Fresh Dishwash 500ml", 15, 1400},
    {"Ariel Detergent 900g", 15, 3300},
    {"Mop and Bucket Set", 15, 14500},
};
// 60 rows at present. The number serves three purposes: it wraps product numbers back to the
// table, bounds the numbers of the drawn pictures, and is the size of the normal demo catalogue.
constexpr int kDemoImageCount = int(std::size(kSeedProducts));

const char* const kVendors[] = {"Adeola Distributors", "Kano Traders Ltd", "Eastgate Wholesale", "Lekki Supplies",
                                "Bright Star Imports", "Onitsha Main Market Stores"};

// The form in which category names are compared, so " Snacks" and "snacks" are the same category.
// The duplicate check, the product counts and the renaming all depend on using this same key.
QString nameKey(const QString& name) { return name.trimmed().toLower(); }

// With a minimum of 5, a quantity of 0 is "Out of Stock", 1 to 5 is "Low Stock" and 6 is
// "In-Stock". Stock equal to the minimum is still low. Zero is tested first, or it would be
// reported as low.
QString stockStatus(qint64 quantity, qint64 minLevel) {
    if (quantity < 1) return u"Out of Stock"_s;
    if (quantity > minLevel) return u"In-Stock"_s;
    return u"Low Stock"_s;
}

// Picture numbers start at 1 and repeat: products 0 and 60 both get demo-1.png. Nothing is stored
// under this path; storedImage draws the picture when it is requested.
QString demoImagePath(qint64 n) { return u"storage/products/demo-%1.png"_s.arg(n % kDemoImageCount + 1); }

// A small picture drawn from its number: shapes only, so no font or display is needed.
QByteArray renderDemoImage(int n) {
    QImage image(96, 96, QImage::Format_ARGB32);
    // The hue moves 47 degrees per number and wraps at 360, the range fromHsv accepts: number 10
    // gives 470, so 110. The shape adds 160 degrees before wrapping, which sets it apart from its
    // background.
    image.fill(QColor::fromHsv((n * 47) % 360, 70, 240));
    {
        // The painter lives in its own block so that it has finished with the image before save()
        // reads it.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromHsv((n * 47 + 160) % 360, 170, 170));
        switch (n % 3) {
            case 0:
                p.drawEllipse(22, 22, 52, 52);
                break;
            case 1:
                p.drawRoundedRect(22, 22, 52, 52, 10, 10);
                break;
            default:
                p.drawPolygon(QPolygon({QPoint(48, 18), QPoint(78, 74), QPoint(18, 74)}));
                break;
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name from which it could be derived.
    image.save(&buffer, "PNG");
    return bytes;
}

// Builds product `n` from its number alone, so each start gives the same stock, prices and
// barcodes; just the times differ. It takes an id from the catalogue but does not append the
// product: the caller does that, and the order of its calls sets the order of the ids.
QJsonObject seedProduct(DemoCatalogue& c, qint64 n, const QDateTime& created) {
    const SeedProduct& seed = kSeedProducts[n % kDemoImageCount];
    const SeedCategory& category = kSeedCategories[seed.category];
    // The first pass through the table keeps the plain names and prices. Later passes are marked
    // by batch: product 60 is "Coca-Cola 50cl (batch 1)".
    const bool demo = n < kDemoImageCount;
    // Cycles through 5, 7, 9 and 11. The smallest is 5, so the "minLevel - 2" case below gives at
    // least 3 and stays low stock rather than none.
    const qint64 minLevel = 5 + (n % 4) * 2;
    qint64 quantity = 0;
    // Spreads the products over the three stock states and both sides of the limit. Product 1 has
    // minimum 7 and stock 7, which is low; product 3 has minimum 11 and stock 12, which is in
    // stock; product 0 has none.
    switch (n % 6) {
        case 0: quantity = 0; break;
        case 1: quantity = minLevel; break;
        case 2: quantity = minLevel - 2; break;
        case 3: quantity = minLevel + 1; break;
        case 4: quantity = minLevel * 3; break;
        default: quantity = 40 + n % 50; break;
    }
    // Batches cost up to 30% more than the table's price. Product 60 has 60 % 7 = 4, so a factor
    // of 1.2, and its 300 becomes 360.
    const double price = seed.price * (demo ? 1.0 : 1.0 + double(n % 7) / 20.0);
    const QString createdText = stamp(created);
    QJsonArray images;
    // One product in thirteen, starting with number 12, has no picture, so clients also meet an
    // empty list.
    if (n % 13 != 12) images.append(demoImagePath(n));
    // The id is taken once and before the object is built. In that object the barcode is 615
    // followed by ten digits: product 1 gives 4000000000 + 104729, so "6154000104729". Some
    // vendors and descriptions are null on purpose of the arithmetic, and "isActive" is the number
    // 0 or 1, the form toggleProduct expects.
    const qint64 id = c.nextProductId++;
    return QJsonObject{
        {u"id"_s, id},
        {u"itemName"_s, demo ? QString::fromUtf8(seed.name)
                             : u"%1 (batch %2)"_s.arg(QString::fromUtf8(seed.name)).arg(n / kDemoImageCount)},
        {u"category"_s, QString::fromUtf8(category.name)},
        {u"images"_s, images},
        {u"unitPrice"_s, money(price)},
        {u"purchasePrice"_s, money(std::round(price * 0.78))},
        {u"barcode"_s, u"615%1"_s.arg(4000000000LL + n * 104729LL, 10, 10, QLatin1Char('0'))},
        {u"vendor"_s, n % 10 == 7 ? QJsonValue() : QJsonValue(QString::fromUtf8(kVendors[n % std::size(kVendors)]))},
        {u"description"_s, n % 8 == 5 ? QJsonValue() : QJsonValue(u"%1 from our %2 shelf."_s.arg(
                                                                         QString::fromUtf8(seed.name),
                                                                         QString::fromUtf8(category.name).toLower()))},
        {u"productStatus"_s, stockStatus(quantity, minLevel)},
        {u"company_id"_s, DemoState::kDemoCompanyId},
        {u"barcodeImageUrl"_s, QJsonValue()},
        {u"minLevel"_s, minLevel},
        {u"quantity"_s, quantity},
        {u"created_at"_s, createdText},
        {u"updated_at"_s, createdText},
        {u"isActive"_s, n % 9 == 4 ? 0 : 1},
        {u"history"_s, QJsonArray{QJsonObject{{u"action"_s, u"created"_s},
                                              {u"quantityChanged"_s, quantity},
                                              {u"finalQuantity"_s, quantity},
                                              {u"timestamp"_s, createdText}}}},
    };
}

// ---- request helpers ---------------------------------------------------------------------------

// The fields of a request, sent as JSON or as multipart text fields.
class Input {
public:
    // The content type decides once which source the other methods read. It is compared by its
    // start, because a multipart header goes on with the boundary. A multipart body is not parsed
    // as JSON.
    explicit Input(const DevRequest& r)
        : m_multipart(r.header(u"content-type"_s).startsWith("multipart/form-data"_L1, Qt::CaseInsensitive)),
          m_json(m_multipart ? QJsonObject() : r.json()),
          m_fields(r.formFields) {}

    // A JSON field holding null counts as present here. Use isNullOrMissing where null should be
    // treated like an absent field.
    bool has(const QString& name) const { return m_multipart ? m_fields.contains(name) : m_json.contains(name); }
    // An absent multipart field gives Undefined, as an absent JSON key does, so callers need not
    // know how the request was sent. Multipart values are texts, which is why number() and whole()
    // also parse text.
    QJsonValue value(const QString& name) const {
        if (!m_multipart) return m_json.value(name);
        return m_fields.contains(name) ? QJsonValue(m_fields.value(name)) : QJsonValue(QJsonValue::Undefined);
    }
    // A JSON number is written with up to 15 significant digits. A barcode sent as the number
    // 6154000104729 keeps its digits; the default precision of 6 would turn it into an exponent
    // form. Null, booleans, arrays and objects give an empty text.
    QString text(const QString& name) const {
        const QJsonValue v = value(name);
        if (v.isString()) return v.toString();
        if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
        return {};
    }
    std::optional<double> number(const QString& name) const {
        const QJsonValue v = value(name);
        if (v.isDouble()) return v.toDouble();
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
    }
    // The number 12.0 and the text " 12 " both give 12. The number 12.5 falls through to the text
    // branch, where a JSON number reads as an empty text, so the result is none; the text "12.5"
    // fails as well.
    std::optional<qint64> whole(const QString& name) const {
        const QJsonValue v = value(name);
        if (v.isDouble() && std::trunc(v.toDouble()) == v.toDouble()) return qint64(v.toDouble());
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    // An empty multipart field is neither null nor missing: it is an empty text, and the caller's
    // own check has to deal with it.
    bool isNullOrMissing(const QString& name) const {
        const QJsonValue v = value(name);
        return v.isNull() || v.isUndefined();
    }

private:
    // Must stay the first member. Members are initialised in the order of their declaration, and
    // the initialiser of m_json reads this one.
    bool m_multipart;
    QJsonObject m_json;
    QMap<QString, QString> m_fields;
};

// 422 with Laravel's shape: the first message, and every message under its field.
class Invalid {
public:
    // Keeps the first message for a field and ignores later ones. The first message of the whole
    // request becomes the headline of the answer, so the order of the checks decides what the user
    // sees first.
    void add(const QString& field, const QString& message) {
        if (!m_errors.contains(field)) m_errors.insert(field, QJsonArray{message});
        if (m_first.isEmpty()) m_first = message;
    }
    bool any() const { return !m_errors.isEmpty(); }
    // `statusKey` is the key that carries the word "error": the category handlers pass "success"
    // and the product handlers pass "status".
    DevResponse response(const QString& statusKey) const {
        return DevResponse::json(422, QJsonObject{{statusKey, u"error"_s}, {u"message"_s, m_first}, {u"errors"_s, m_errors}});
    }

private:
    QJsonObject m_errors;
    // Kept apart because a QJsonObject orders its keys by name, so the message added first could
    // not be found in m_errors afterwards.
    QString m_first;
};

// The word "success" goes out under both "success" and "status", as text and not as a boolean.
DevResponse categoryAnswer(int status, const QString& message, const QJsonObject& category) {
    return DevResponse::json(status, QJsonObject{{u"success"_s, u"success"_s},
                                                 {u"status"_s, u"success"_s},
                                                 {u"message"_s, message},
                                                 {u"category"_s, category}});
}

DevResponse categoryNotFound() {
    return DevResponse::json(404, QJsonObject{{u"success"_s, u"error"_s}, {u"message"_s, u"Category not found."_s}});
}

DevResponse productNotFound() { return DevResponse::error(404, u"Product not found."_s); }

// Compares ids as text, so a route parameter such as "abc" or "07" matches nothing and needs no
// parsing. An entry of another company gives -1 too, and the caller answers 404 as if it did not
// exist. The index holds until the list gains or loses entries before it.
qsizetype findById(const QJsonArray& list, const QString& id, qint64 companyId) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject o = list.at(i).toObject();
        if (QString::number(o.value(u"id"_s).toInteger()) == id && o.value(u"company_id"_s).toInteger() == companyId)
            return i;
    }
    return -1;
}

// `except` is a position to pass over. updateCategory gives the category's own place, or saving it
// with its name unchanged would count as a duplicate. The default of -1 matches no position.
qsizetype findCategoryByName(const QJsonArray& list, const QString& name, qint64 companyId, qsizetype except = -1) {
    const QString key = nameKey(name);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject o = list.at(i).toObject();
        if (i != except && o.value(u"company_id"_s).toInteger() == companyId &&
            nameKey(o.value(u"name"_s).toString()) == key)
            return i;
    }
    return -1;
}

// Goes through the whole product list on each call, since products are tied to a category by name.
// The company is compared as well: two businesses may use the same category name.
QJsonArray productsOf(const DemoCatalogue& c, qint64 companyId, const QString& categoryName) {
    const QString key = nameKey(categoryName);
    QJsonArray out;
    for (const QJsonValue& v : c.products) {
        const QJsonObject p = v.toObject();
        if (p.value(u"company_id"_s).toInteger() == companyId && nameKey(p.value(u"category"_s).toString()) == key)
            out.append(p);
    }
    return out;
}

// Works on its own copy, so the count goes into the answer and not into the stored category, where
// it would become outdated with the next product.
QJsonObject withCount(QJsonObject category, qint64 count) {
    category.insert(u"products_count"_s, count);
    return category;
}

// Looks products up by the name in `category`. After a rename it must therefore be called once the
// products carry the new name, or the count would miss them.
QJsonObject categoryOut(const DemoCatalogue& c, const QJsonObject& category) {
    return withCount(category, productsOf(c, category.value(u"company_id"_s).toInteger(),
                                          category.value(u"name"_s).toString())
                                   .size());
}

// "name", "description" and the icon of a create or update; adds to `invalid` what is wrong.
void readCategoryFields(const Input& in, QJsonObject& category, Invalid& invalid) {
    // Each field is written whether or not the request has it, so an update that leaves out the
    // description clears it. Values are also written when they are invalid; callers pass a new
    // object or a copy and drop it when `invalid` holds anything.
    const QString name = in.text(u"name"_s).trimmed();
    if (name.isEmpty()) invalid.add(u"name"_s, u"The name field is required."_s);
    else if (name.size() > 100) invalid.add(u"name"_s, u"The name field must not be greater than 100 characters."_s);
    category.insert(u"name"_s, name);
    const QString description = in.text(u"description"_s).trimmed();
    category.insert(u"description"_s, description.isEmpty() ? QJsonValue() : QJsonValue(description));
    // The code point and its font belong together and are cleared together, whatever font the
    // request names.
    if (in.isNullOrMissing(u"iconCodePoint"_s)) {
        category.insert(u"iconCodePoint"_s, QJsonValue());
        category.insert(u"iconFontFamily"_s, QJsonValue());
        return;
    }
    const auto codePoint = in.whole(u"iconCodePoint"_s);
    // 0x10FFFF is the last Unicode code point. The test for none comes first, since the value may
    // be read only when there is one.
    if (!codePoint || *codePoint < 0 || *codePoint > 0x10FFFF) {
        invalid.add(u"iconCodePoint"_s, u"The icon code point field must be an integer."_s);
        return;
    }
    category.insert(u"iconCodePoint"_s, *codePoint);
    // A code point without a font is taken to belong to the Material Icons font, like the seeded
    // ones.
    const QString family = in.text(u"iconFontFamily"_s).trimmed();
    category.insert(u"iconFontFamily"_s, family.isEmpty() ? u"MaterialIcons"_s : family);
}

// Checks the uploaded "images[]" parts; returns their stored paths once all are accepted.
QStringList storeImages(const DevRequest& r, DemoCatalogue& c, Invalid& invalid) {
    // Holds pointers into r.files, which stays unchanged and outlives this list, so the contents
    // are not copied for the checks.
    QList<const DevRequest::File*> images;
    for (const DevRequest::File& f : r.files)
        if (f.field == "images[]"_L1 || f.field == "images"_L1) images.append(&f);
    // Counts pictures, not file parts: the first picture is "images.0" even when another file
    // precedes it in the request. The checks run over the whole list, so one answer names each
    // rejected picture.
    for (qsizetype i = 0; i < images.size(); ++i) {
        // The type is judged by the end of the file name, in lower case, so "Photo.JPG" passes.
        // The size limit is 2048 * 1024 = 2097152 bytes; a file of exactly that size is accepted.
        const QString ext = images[i]->filename.section(u'.', -1).toLower();
        const QString field = u"images.%1"_s.arg(i);
        if (ext != "jpg"_L1 && ext != "jpeg"_L1 && ext != "png"_L1)
            invalid.add(field, u"The %1 field must be a file of type: jpg, jpeg, png."_s.arg(field));
        else if (images[i]->content.size() > 2048 * 1024)
            invalid.add(field, u"The %1 field must not be greater than 2048 kilobytes."_s.arg(field));
    }
    // Nothing is stored unless the whole set has passed, so a refused request leaves no files and
    // uses no upload numbers.
    if (invalid.any()) return {};
    QStringList paths;
    for (const DevRequest::File* f : images) {
        // The counter keeps equal names apart: at 5, two files called "a.png" become "5-a.png" and
        // "6-a.png". The leading number also keeps an upload from taking the name of a drawn demo
        // picture, and the cleaned name has no slash, which the image route requires.
        const QString path = u"storage/products/%1-%2"_s.arg(c.nextUploadId++).arg(safeFileName(f->filename, u"image"_s));
        c.uploads.insert(path, f->content);
        paths.append(path);
    }
    return paths;
}

// The editable product fields present in the request, checked and written into `p`.
void readProductFields(const Input& in, const DemoCatalogue& c, qint64 companyId, QJsonObject& p, bool creating,
                       Invalid& invalid) {
    // Creating handles a field even when it is absent, to require it or to fill in a default;
    // updating leaves absent fields as they are in `p`. Like the category reader, this may leave
    // `p` half changed when it finds errors, so callers give it an object they can discard.
    if (creating || in.has(u"itemName"_s)) {
        const QString name = in.text(u"itemName"_s).trimmed();
        if (name.isEmpty()) invalid.add(u"itemName"_s, u"The item name field is required."_s);
        p.insert(u"itemName"_s, name);
    }
    for (const QString& key : {u"unitPrice"_s, u"purchasePrice"_s}) {
        if (!creating && !in.has(key)) continue;
        // The unit price is the one amount that a new product must have. A missing purchase price
        // becomes "0.00" on creation, and a null amount in an update leaves the stored one
        // unchanged.
        const bool required = creating && key == "unitPrice"_L1;
        if (in.isNullOrMissing(key) && !required) {
            if (creating) p.insert(key, money(0));
            continue;
        }
        // A required price that is missing gets here too, yields no number and is reported.
        // Accepted amounts are stored as text: 250.5 becomes "250.50".
        const auto amount = in.number(key);
        if (!amount || *amount < 0)
            invalid.add(key, key == "unitPrice"_L1 ? u"The unit price field must be a number."_s
                                                   : u"The purchase price field must be a number."_s);
        else
            p.insert(key, money(*amount));
    }
    // Unlike the amounts, these two stay numbers, which the stock calculations read with
    // toInteger(). Without a value, a new product gets quantity 0 and minimum 1, while an update
    // keeps what is stored.
    for (const QString& key : {u"quantity"_s, u"minLevel"_s}) {
        if (!in.has(key) || in.isNullOrMissing(key)) {
            if (creating) p.insert(key, key == "quantity"_L1 ? 0 : 1);
            continue;
        }
        const auto n = in.whole(key);
        if (!n || *n < 0)
            invalid.add(key, key == "quantity"_L1 ? u"The quantity field must be at least 0."_s
                                                  : u"The min level field must be at least 0."_s);
        else
            p.insert(key, *n);
    }
    if (creating || in.has(u"category"_s)) {
        // An empty category is allowed. Otherwise the name must belong to a category of the same
        // company, compared through nameKey, and it is stored as it was typed: "snacks" is
        // accepted for "Snacks" and still matches in later lookups.
        const QString category = in.text(u"category"_s).trimmed();
        if (!category.isEmpty() && findCategoryByName(c.categories, category, companyId) < 0)
            invalid.add(u"category"_s, u"The selected category is invalid."_s);
        p.insert(u"category"_s, category);
    }
    if (creating || in.has(u"barcode"_s)) {
        // A barcode must be unique within the company. On an update `p` already has its id, so the
        // product does not collide with itself; on creation it has none and differs from each
        // stored product. A blank barcode becomes null and skips the check, so several products
        // can be without one.
        const QString barcode = in.text(u"barcode"_s).trimmed();
        if (!barcode.isEmpty()) {
            for (const QJsonValue& v : c.products) {
                const QJsonObject other = v.toObject();
                if (other.value(u"company_id"_s).toInteger() == companyId &&
                    other.value(u"id"_s) != p.value(u"id"_s) && other.value(u"barcode"_s).toString() == barcode) {
                    invalid.add(u"barcode"_s, u"The barcode has already been taken."_s);
                    break;
                }
            }
        }
        p.insert(u"barcode"_s, barcode.isEmpty() ? QJsonValue() : QJsonValue(barcode));
    }
    // A blank text is stored as null, on updates as well, so sending an empty field is the way to
    // clear it.
    for (const QString& key : {u"vendor"_s, u"description"_s, u"productStatus"_s}) {
        if (!creating && !in.has(key)) continue;
        const QString value = in.text(key).trimmed();
        p.insert(key, value.isEmpty() ? QJsonValue() : QJsonValue(value));
    }
    // Runs last because it needs the quantity and minimum settled above. A new product without a
    // status, quantity or minimum has 0 against 1 and becomes "Out of Stock". An update that sends
    // a blank status has it worked out afresh in the same way.
    if (p.value(u"productStatus"_s).isNull())
        p.insert(u"productStatus"_s,
                 stockStatus(p.value(u"quantity"_s).toInteger(), p.value(u"minLevel"_s).toInteger()));
}

// ---- handlers ----------------------------------------------------------------------------------

using Handler = DevServer::Handler;

// Counts the products in one pass, keyed by nameKey, instead of calling productsOf for each
// category. With 20,000 products and the 17 seeded categories that means 20,000 objects read
// rather than 340,000. A category without products is absent from the table, and value() then
// gives 0.
DevResponse listCategories(const DevRequest&, DemoState& s, const DemoUser& user) {
    const qint64 company = user.companyId();
    QHash<QString, qint64> counts;
    for (const QJsonValue& v : s.catalogue.products) {
        const QJsonObject p = v.toObject();
        if (p.value(u"company_id"_s).toInteger() == company) ++counts[nameKey(p.value(u"category"_s).toString())];
    }
    QJsonArray out;
    for (const QJsonValue& v : s.catalogue.categories) {
        const QJsonObject c = v.toObject();
        if (c.value(u"company_id"_s).toInteger() == company)
            out.append(withCount(c, counts.value(nameKey(c.value(u"name"_s).toString()))));
    }
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"success"_s, u"success"_s}, {u"category"_s, out}});
}

// Sends the products themselves along with their number. Both come from the same list, so they
// agree.
DevResponse categoryDetail(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findById(s.catalogue.categories, r.params.value(0), user.companyId());
    if (at < 0) return categoryNotFound();
    QJsonObject c = s.catalogue.categories.at(at).toObject();
    const QJsonArray products = productsOf(s.catalogue, user.companyId(), c.value(u"name"_s).toString());
    c = withCount(c, products.size());
    c.insert(u"products"_s, products);
    return categoryAnswer(200, u"Category retrieved successfully"_s, c);
}

DevResponse createCategory(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const Input in(r);
    QJsonObject c;
    Invalid invalid;
    readCategoryFields(in, c, invalid);
    // The duplicate check waits for valid fields, so an empty name gets the "required" message
    // alone. Names are compared within the company; another business may have the same one.
    if (!invalid.any() && findCategoryByName(s.catalogue.categories, c.value(u"name"_s).toString(), user.companyId()) >= 0)
        invalid.add(u"name"_s, u"The name has already been taken."_s);
    if (invalid.any()) return invalid.response(u"success"_s);
    const QString at = nowStamp();
    // The id is taken after the checks, so a refused request does not use one up.
    c.insert(u"id"_s, s.catalogue.nextCategoryId++);
    c.insert(u"status"_s, u"active"_s);
    c.insert(u"company_id"_s, user.companyId());
    c.insert(u"created_at"_s, at);
    c.insert(u"updated_at"_s, at);
    s.catalogue.categories.append(c);
    return categoryAnswer(201, u"Category created successfully"_s, withCount(c, 0));
}

DevResponse updateCategory(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findById(s.catalogue.categories, r.params.value(0), user.companyId());
    if (at < 0) return categoryNotFound();
    QJsonObject c = s.catalogue.categories.at(at).toObject();
    // Must be read before readCategoryFields overwrites the name: it is the key by which the
    // products are found below.
    const QString oldName = c.value(u"name"_s).toString();
    Invalid invalid;
    readCategoryFields(Input(r), c, invalid);
    if (!invalid.any() &&
        findCategoryByName(s.catalogue.categories, c.value(u"name"_s).toString(), user.companyId(), at) >= 0)
        invalid.add(u"name"_s, u"The name has already been taken."_s);
    if (invalid.any()) return invalid.response(u"success"_s);
    c.insert(u"updated_at"_s, nowStamp());
    s.catalogue.categories.replace(at, c);
    // Products name their category: a renamed category keeps its products.
    const QString newName = c.value(u"name"_s).toString();
    // Compares the exact spelling, so a change from "snacks" to "Snacks" is also carried over to
    // the products, although both have the same key.
    if (newName != oldName) {
        for (qsizetype i = 0; i < s.catalogue.products.size(); ++i) {
            QJsonObject p = s.catalogue.products.at(i).toObject();
            // The company test keeps the products of another business with an equally named
            // category out of the rename.
            if (p.value(u"company_id"_s).toInteger() == user.companyId() &&
                nameKey(p.value(u"category"_s).toString()) == nameKey(oldName)) {
                p.insert(u"category"_s, newName);
                s.catalogue.products.replace(i, p);
            }
        }
    }
    return categoryAnswer(200, u"Category updated successfully"_s, categoryOut(s.catalogue, c));
}

// Sets the status the request asks for and does not flip it, so sending the same request twice
// gives the same result. toggleProduct, in contrast, flips.
DevResponse toggleCategory(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findById(s.catalogue.categories, r.params.value(0), user.companyId());
    if (at < 0) return categoryNotFound();
    const QJsonValue wanted = r.json().value(u"status"_s);
    // Stays empty for a missing value, for null and for a text that is not recognised, and each of
    // these is answered with 422. The text "0" means inactive, the number 2 means active, and
    // "paused" is refused.
    std::optional<bool> active;
    if (wanted.isBool()) active = wanted.toBool();
    else if (wanted.isDouble()) active = wanted.toDouble() != 0;
    else if (wanted.isString()) {
        const QString t = nameKey(wanted.toString());
        if (t == "active"_L1 || t == "true"_L1 || t == "1"_L1) active = true;
        if (t == "inactive"_L1 || t == "false"_L1 || t == "0"_L1) active = false;
    }
    if (!active) {
        Invalid invalid;
        invalid.add(u"status"_s, u"The status field is required."_s);
        return invalid.response(u"success"_s);
    }
    QJsonObject c = s.catalogue.categories.at(at).toObject();
    c.insert(u"status"_s, *active ? u"active"_s : u"inactive"_s);
    c.insert(u"updated_at"_s, nowStamp());
    s.catalogue.categories.replace(at, c);
    return categoryAnswer(200, u"Category status updated successfully"_s, categoryOut(s.catalogue, c));
}

// Removes the category alone. Its products keep the name as text, so a new category of that name
// would count them again.
DevResponse deleteCategory(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findById(s.catalogue.categories, r.params.value(0), user.companyId());
    if (at < 0) return categoryNotFound();
    s.catalogue.categories.removeAt(at);
    return DevResponse::json(200, QJsonObject{{u"success"_s, u"success"_s}, {u"message"_s, u"Category deleted successfully"_s}});
}

// Products are appended as they are created, and updates replace them in place, so walking the
// list backwards gives the order without sorting by time.
DevResponse listProducts(const DevRequest&, DemoState& s, const DemoUser& user) {
    QJsonArray out;
    // Newest first.
    for (qsizetype i = s.catalogue.products.size() - 1; i >= 0; --i) {
        const QJsonValue p = s.catalogue.products.at(i);
        if (p.toObject().value(u"company_id"_s).toInteger() == user.companyId()) out.append(p);
    }
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, out}});
}

DevResponse productDetail(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findById(s.catalogue.products, r.params.value(0), user.companyId());
    if (at < 0) return productNotFound();
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, s.catalogue.products.at(at)}});
}

// The request body is not read: 1 becomes 0, and any other stored value becomes 1. The value stays
// a number, as in the seeded products.
DevResponse toggleProduct(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findById(s.catalogue.products, r.params.value(0), user.companyId());
    if (at < 0) return productNotFound();
    QJsonObject p = s.catalogue.products.at(at).toObject();
    p.insert(u"isActive"_s, p.value(u"isActive"_s).toInteger() == 1 ? 0 : 1);
    p.insert(u"updated_at"_s, nowStamp());
    s.catalogue.products.replace(at, p);
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Product status updated successfully"_s},
                                              {u"data"_s, p}});
}

DevResponse deleteProduct(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findById(s.catalogue.products, r.params.value(0), user.companyId());
    if (at < 0) return productNotFound();
    // The files go first, because the product holds the paths that lead to them. A seeded picture
    // has no entry in `uploads`, and remove() then does nothing.
    for (const QJsonValue& image : s.catalogue.products.at(at).toObject().value(u"images"_s).toArray())
        s.catalogue.uploads.remove(image.toString());
    s.catalogue.products.removeAt(at);
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"message"_s, u"Product deleted successfully"_s}});
}

// The fields are checked before the pictures, since storeImages writes to the catalogue as soon as
// it finds nothing wrong. A product refused for its price thus leaves no files behind.
DevResponse createProduct(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const Input in(r);
    QJsonObject p;
    Invalid invalid;
    readProductFields(in, s.catalogue, user.companyId(), p, /*creating=*/true, invalid);
    const QStringList images = invalid.any() ? QStringList() : storeImages(r, s.catalogue, invalid);
    // Tested again because storeImages may have added errors of its own.
    if (invalid.any()) return invalid.response(u"status"_s);
    const QString at = nowStamp();
    // Read after the defaults were filled in, so an omitted quantity starts the history with 0.
    const qint64 quantity = p.value(u"quantity"_s).toInteger();
    p.insert(u"id"_s, s.catalogue.nextProductId++);
    p.insert(u"images"_s, QJsonArray::fromStringList(images));
    p.insert(u"company_id"_s, user.companyId());
    p.insert(u"barcodeImageUrl"_s, QJsonValue());
    p.insert(u"created_at"_s, at);
    p.insert(u"updated_at"_s, at);
    p.insert(u"isActive"_s, 1);
    p.insert(u"history"_s, QJsonArray{QJsonObject{{u"action"_s, u"created"_s},
                                                  {u"quantityChanged"_s, quantity},
                                                  {u"finalQuantity"_s, quantity},
                                                  {u"timestamp"_s, at}}});
    s.catalogue.products.append(p);
    return DevResponse::json(201, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Product created successfully"_s},
                                              {u"data"_s, p}});
}

// Works on a copy of the product and puts it back with one replace at the end. An answer of 422
// therefore leaves the stored product as it was.
DevResponse updateProduct(const DevRequest& r, DemoState& s, const DemoUser& user) {
    const qsizetype at = findById(s.catalogue.products, r.params.value(0), user.companyId());
    if (at < 0) return productNotFound();
    const Input in(r);
    QJsonObject p = s.catalogue.products.at(at).toObject();
    // Has to be read before readProductFields overwrites the quantity; the history entry below
    // depends on the difference.
    const qint64 before = p.value(u"quantity"_s).toInteger();
    Invalid invalid;
    readProductFields(in, s.catalogue, user.companyId(), p, /*creating=*/false, invalid);
    const QStringList images = invalid.any() ? QStringList() : storeImages(r, s.catalogue, invalid);
    if (invalid.any()) return invalid.response(u"status"_s);
    const QString stampNow = nowStamp();
    // The pictures sent with an update are the product's pictures from now on, as the service
    // keeps them: a replaced picture shows. The stored files of the ones replaced go.
    if (!images.isEmpty()) {
        // Reached when the request brought pictures; an update without any keeps the present ones.
        // The old files can be removed now because the new ones are already stored under their own
        // paths.
        for (const QJsonValue& image : p.value(u"images"_s).toArray())
            if (!images.contains(image.toString())) s.catalogue.uploads.remove(image.toString());
        p.insert(u"images"_s, QJsonArray::fromStringList(images));
    }
    const qint64 after = p.value(u"quantity"_s).toInteger();
    // A changed quantity adds a history entry and, unless the request names a status, a new
    // status. With stock 3 and minimum 5, sending 20 records "restock" with +17 and gives
    // "In-Stock"; sending 1 records "adjustment" with -2 and gives "Low Stock".
    if (after != before) {
        if (!in.has(u"productStatus"_s))
            p.insert(u"productStatus"_s, stockStatus(after, p.value(u"minLevel"_s).toInteger()));
        QJsonArray history = p.value(u"history"_s).toArray();
        history.append(QJsonObject{{u"action"_s, after > before ? u"restock"_s : u"adjustment"_s},
                                   {u"quantityChanged"_s, after - before},
                                   {u"finalQuantity"_s, after},
                                   {u"timestamp"_s, stampNow}});
        // toArray() returned a copy, so the extended history has to be written back.
        p.insert(u"history"_s, history);
    }
    p.insert(u"updated_at"_s, stampNow);
    s.catalogue.products.replace(at, p);
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Product updated successfully"_s},
                                              {u"product"_s, p}});
}

// Takes no user, as picture requests are answered without a token. Uploaded files are looked up
// first; a name without an entry may still be one of the drawn demo pictures.
DevResponse storedImage(const DevRequest& r, DemoState& s) {
    const QString file = r.params.value(0);
    // Rebuilds the key under which storeImages saved the file, so both must use the same prefix.
    const QString path = u"storage/products/"_s + file;
    const auto it = s.catalogue.uploads.constFind(path);
    if (it != s.catalogue.uploads.constEnd()) {
        const QString ext = file.section(u'.', -1).toLower();
        // storeImages accepts the endings jpg, jpeg and png, so an ending other than png is sent
        // as JPEG.
        return DevResponse::raw(200, it.value(), ext == "png"_L1 ? u"image/png"_s : u"image/jpeg"_s);
    }
    static const QRegularExpression demo(u"^demo-(\\d+)\\.png$"_s);
    const auto m = demo.match(file);
    if (m.hasMatch()) {
        // The range matches demoImagePath: 1 to 60, so demo-0.png and demo-61.png are not found. A
        // number too large for int gives 0 and is refused by the same test.
        const int n = m.captured(1).toInt();
        if (n >= 1 && n <= kDemoImageCount) return DevResponse::raw(200, renderDemoImage(n), u"image/png"_s);
    }
    // A plain text answer, unlike the JSON errors of the other handlers, since the client expects
    // a picture here.
    return DevResponse::raw(404, "Not found", u"text/plain"_s);
}

// The second business sells hardware: one category and three products, none of them shared with
// the first business by name or id.
void seedOtherCompanyCatalogue(DemoCatalogue& c, const QString& created) {
    // The ids come from the same counters as those of the first business, so an id identifies one
    // entry across both, and findById still compares the company.
    const qint64 company = DemoState::kOtherCompanyId;
    c.categories.append(QJsonObject{
        {u"id"_s, c.nextCategoryId++},
        {u"name"_s, u"Hardware"_s},
        {u"description"_s, u"Tools and fittings"_s},
        {u"status"_s, u"active"_s},
        {u"iconCodePoint"_s, QJsonValue()},
        {u"iconFontFamily"_s, QJsonValue()},
        {u"company_id"_s, company},
        {u"created_at"_s, created},
        {u"updated_at"_s, created},
    });
    // Against the minimum of 5 used below, the first two items are in stock and the third, with 3,
    // is low.
    const struct {
        const char* name;
        double price;
        qint64 quantity;
    } items[] = {
        {"Claw Hammer", 6500, 14}, {"Tape Measure 5m", 2800, 30}, {"Wood Screws (box)", 1500, 3}};
    // Raised before use, so the barcodes end in 1, 2 and 3.
    qint64 n = 0;
    for (const auto& item : items) {
        const qint64 minLevel = 5;
        c.products.append(QJsonObject{
            {u"id"_s, c.nextProductId++},
            {u"itemName"_s, QString::fromUtf8(item.name)},
            {u"category"_s, u"Hardware"_s},
            {u"images"_s, QJsonArray()},
            {u"unitPrice"_s, money(item.price)},
            {u"purchasePrice"_s, money(std::round(item.price * 0.8))},
            {u"barcode"_s, u"699000000%1"_s.arg(++n)},
            {u"vendor"_s, u"Kola Supplies"_s},
            {u"description"_s, QJsonValue()},
            {u"productStatus"_s, stockStatus(item.quantity, minLevel)},
            {u"company_id"_s, company},
            {u"barcodeImageUrl"_s, QJsonValue()},
            {u"minLevel"_s, minLevel},
            {u"quantity"_s, item.quantity},
            {u"created_at"_s, created},
            {u"updated_at"_s, created},
            {u"isActive"_s, 1},
            {u"history"_s, QJsonArray{QJsonObject{{u"action"_s, u"created"_s},
                                                  {u"quantityChanged"_s, item.quantity},
                                                  {u"finalQuantity"_s, item.quantity},
                                                  {u"timestamp"_s, created}}}},
        });
    }
}

}  // namespace

void seedCatalogue(DemoState& state) {
    DemoCatalogue& c = state.catalogue;
    // Times are counted forward from 120 days ago: categories in the first 17 days, products from
    // day 20 on. No product is thus older than its category, and the demo data looks recent at
    // each start.
    const QDateTime origin = QDateTime::currentDateTimeUtc().addDays(-120);
    qint64 n = 0;
    for (const SeedCategory& seed : kSeedCategories) {
        // One category a day, at a shifting hour: the last one, number 16, is created 16 days and
        // 9 hours after the origin.
        const QString created = stamp(origin.addDays(n).addSecs(3600 * (9 + n % 8)));
        const QString description = QString::fromUtf8(seed.description);
        c.categories.append(QJsonObject{
            {u"id"_s, c.nextCategoryId++},
            {u"name"_s, QString::fromUtf8(seed.name)},
            {u"description"_s, description.isEmpty() ? QJsonValue() : QJsonValue(description)},
            {u"status"_s, seed.active ? u"active"_s : u"inactive"_s},
            {u"iconCodePoint"_s, seed.icon ? QJsonValue(seed.icon) : QJsonValue()},
            {u"iconFontFamily"_s, seed.icon ? QJsonValue(u"MaterialIcons"_s) : QJsonValue()},
            {u"company_id"_s, DemoState::kDemoCompanyId},
            {u"created_at"_s, created},
            {u"updated_at"_s, created},
        });
        ++n;
    }
    // At least 1, because the loop below divides by it. Without the large option there is one
    // product for each row of the table.
    const qint64 count = state.options.largeCatalogue ? qMax<qint64>(1, state.options.largeCatalogueSize) : kDemoImageCount;
    // Spreads the products over 100 days (8640000 seconds). With 60 products the step is 144000
    // seconds, or 40 hours, so the last falls about 118 days after the origin and still before
    // now. The times rise with the position, which is what lets listProducts reverse the list to
    // show the newest first.
    for (qint64 i = 0; i < count; ++i)
        c.products.append(seedProduct(c, i, origin.addSecs(20 * 86400 + i * (8640000 / count))));
    seedOtherCompanyCatalogue(c, stamp(origin));
}

// The part in brackets of a path arrives in a handler as r.params.value(0); it excludes slashes,
// so it covers one path segment. Access::Read is given to the five routes whose handlers read the
// state without changing it, so a handler that begins to write should lose it. The picture route
// is the one registered without signedIn.
void installCatalogueRoutes(DevServer& server) {
    using Access = DevServer::Access;
    server.route(u"GET"_s, u"/api/category"_s, signedIn(listCategories), Access::Read);
    server.route(u"GET"_s, u"/api/category/([^/]+)"_s, signedIn(categoryDetail), Access::Read);
    server.route(u"POST"_s, u"/api/createCategory"_s, signedIn(createCategory));
    server.route(u"PUT"_s, u"/api/updateCategory/([^/]+)"_s, signedIn(updateCategory));
    server.route(u"PUT"_s, u"/api/toggleCategoryStatus/([^/]+)"_s, signedIn(toggleCategory));
    server.route(u"DELETE"_s, u"/api/deleteCategory/([^/]+)"_s, signedIn(deleteCategory));
    server.route(u"GET"_s, u"/api/products"_s, signedIn(listProducts), Access::Read);
    server.route(u"GET"_s, u"/api/product/([^/]+)"_s, signedIn(productDetail), Access::Read);
    server.route(u"PUT"_s, u"/api/toggleProductStatus/([^/]+)"_s, signedIn(toggleProduct));
    server.route(u"DELETE"_s, u"/api/deleteProduct/([^/]+)"_s, signedIn(deleteProduct));
    server.route(u"POST"_s, u"/api/uploadProduct"_s, signedIn(createProduct));
    server.route(u"POST"_s, u"/api/updateProduct/([^/]+)"_s, signedIn(updateProduct));
    server.route(u"GET"_s, u"/storage/products/([^/]+)"_s, storedImage, Access::Read);
}
