/*
 * Checks how category records are read from JSON and written back, and that the stored icon code
 * points draw the glyphs they are named after. Each table-driven test is a pair: the _data slot
 * fills rows and the slot of the same name runs once per row, fetching columns by name. Most rows
 * start from categoryWith, which alters a small valid record, so a row shows just what differs.
 * Reading is followed by toJson in several tests, because what is written is not always what was
 * read. The one shared state is the font flag, set before the tests run.
 */
#include "models/category_icon.h"
#include "models/category_model.h"
#include "models/product_category.h"
#include "platform/widgets/font_loader.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QFont>
#include <QGlyphRun>
#include <QJsonArray>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

namespace tst_product_category {

namespace {
// An Undefined value stands for "key not there". It differs from QJsonValue(), which is JSON null,
// and the tables need both cases.
const QJsonValue kMissing(QJsonValue::Undefined);

// Builds a record with id 3 and name "Beverages", then applies the members in order. A caller can
// replace the defaults, and passing {"id", kMissing} leaves a record with just the name.
QJsonObject categoryWith(std::initializer_list<QPair<QString, QJsonValue>> members) {
    QJsonObject o{{QStringLiteral("id"), 3}, {QStringLiteral("name"), QStringLiteral("Beverages")}};
    for (const auto& [key, value] : members) {
        // Undefined takes the key out, so one table column can hold a value, a null or a missing
        // member.
        if (value.isUndefined())
            o.remove(key);
        else
            o.insert(key, value);
    }
    return o;
}

// A listed product with readable members: product(2) gives id 2 and itemName "Item 2".
QJsonObject product(int id) { return QJsonObject{{"id", id}, {"itemName", QStringLiteral("Item %1").arg(id)}}; }
}  // namespace

// Qt Test finds the tests through the private slots, so a test moved out of that section would no
// longer run.
class TestProductCategory : public QObject {
    Q_OBJECT
    bool m_iconFont = false;

private Q_SLOTS:
    // Qt Test calls this once before the first test. A missing font is remembered rather than
    // failed here, so the JSON tests still run without it.
    void initTestCase() { m_iconFont = FontLoader::loadAll().contains(FontLoader::kMaterialIcons); }

    // The id is held as text whatever type was sent, so 12 becomes "12". Empty text, null and a
    // missing key all fall back to "0".
    void ids_data() {
        QTest::addColumn<QJsonValue>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("number") << QJsonValue(12) << "12";
        QTest::newRow("text") << QJsonValue("c-9") << "c-9";
        QTest::newRow("empty") << QJsonValue("") << "0";
        QTest::newRow("null") << QJsonValue() << "0";
        QTest::newRow("missing") << kMissing << "0";
    }
    void ids() {
        QFETCH(QJsonValue, id);
        QFETCH(QString, expected);
        // With kMissing in the id column, categoryWith removes the default id 3, so the "0"
        // expected there cannot come from the base record.
        QCOMPARE(ProductCategory::fromJson(categoryWith({{"id", id}})).id, expected);
    }

    // A description of blanks is shown as a dash, and toJson turns that dash back into null so the
    // placeholder does not leave the program as real text.
    void blankDescriptionIsADashAndWrittenAsNull() {
        const ProductCategory blank = ProductCategory::fromJson(categoryWith({{"description", "   "}}));
        QCOMPARE(blank.description, QStringLiteral("—"));
        QVERIFY(blank.toJson().value("description").isNull());
        // A missing description gives the same dash as a blank one.
        QCOMPARE(ProductCategory::fromJson(categoryWith({})).description, QStringLiteral("—"));
        // Blanks matter only when there is nothing else: the padding around "Cold drinks" survives
        // both reading and writing.
        const ProductCategory kept = ProductCategory::fromJson(categoryWith({{"description", " Cold drinks "}}));
        QCOMPARE(kept.description, QStringLiteral(" Cold drinks "));
        QCOMPARE(kept.toJson().value("description"), QJsonValue(" Cold drinks "));
    }

    // Dates come out month first, so 2026-07-01 is expected as "07/01/2026". A missing creation
    // date becomes "-", while a missing update date stays an empty optional.
    void dates_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("updated");  // "<none>" when absent
        // Late evening in New York is already the next day in UTC: the zone written is kept.
        QTest::newRow("zoned date-time") << categoryWith({{"created_at", "2026-03-05T23:30:00-05:00"}})
                                         << "03/05/2026" << "<none>";
        QTest::newRow("UTC") << categoryWith({{"created_at", "2026-11-09T08:00:00.000000Z"}}) << "11/09/2026"
                             << "<none>";
        QTest::newRow("date only") << categoryWith({{"created_at", "2026-07-01"}}) << "07/01/2026" << "<none>";
        // Text that is not a date is kept after trimming instead of being replaced by "-", so the
        // user still sees what was sent.
        QTest::newRow("not ISO stays, trimmed") << categoryWith({{"created_at", " 5th March "}}) << "5th March"
                                                << "<none>";
        QTest::newRow("no creation date") << categoryWith({}) << "-" << "<none>";
        QTest::newRow("blank creation date") << categoryWith({{"created_at", "  "}}) << "-" << "<none>";
        // A null created_at does not block the second key. Its text is already in the displayed
        // form and comes out unchanged.
        QTest::newRow("dateCreated when created_at null")
            << categoryWith({{"created_at", QJsonValue()}, {"dateCreated", "01/02/2026"}}) << "01/02/2026" << "<none>";
        QTest::newRow("updated_at null, no lastUpdated")
            << categoryWith({{"updated_at", QJsonValue()}}) << "-" << "<none>";
        QTest::newRow("lastUpdated as fallback")
            << categoryWith({{"lastUpdated", "2026-01-02T00:00:00Z"}}) << "-" << "01/02/2026";
        // When both keys hold a date, updated_at is taken even though the other is also readable.
        // The 2020 date must not show up.
        QTest::newRow("updated_at wins") << categoryWith({{"updated_at", "2026-02-03"}, {"lastUpdated", "2020-01-01"}})
                                         << "-" << "02/03/2026";
    }
    void dates() {
        QFETCH(QJsonObject, json);
        QFETCH(QString, created);
        QFETCH(QString, updated);
        const ProductCategory c = ProductCategory::fromJson(json);
        QCOMPARE(c.dateCreated, created);
        // The optional is turned into the table's marker text, so "absent" and an empty string
        // cannot be mistaken for each other.
        QCOMPARE(c.lastUpdated.value_or(QStringLiteral("<none>")), updated);
    }

    // Inactive has to be said outright: "inactive" in any case and with blanks around it, zero, or
    // false, the last two also as text. Unknown text such as "archived", null and a missing key
    // leave the category active.
    void status_data() {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("active");
        QTest::newRow("Inactive") << QJsonValue("Inactive") << false;
        QTest::newRow("padded upper case") << QJsonValue("  INACTIVE ") << false;
        QTest::newRow("0") << QJsonValue(0) << false;
        QTest::newRow("text 0") << QJsonValue("0") << false;
        QTest::newRow("false") << QJsonValue(false) << false;
        QTest::newRow("text false") << QJsonValue("False") << false;
        QTest::newRow("true") << QJsonValue(true) << true;
        QTest::newRow("1") << QJsonValue(1) << true;
        QTest::newRow("active") << QJsonValue("active") << true;
        QTest::newRow("unknown text") << QJsonValue("archived") << true;
        QTest::newRow("missing") << kMissing << true;
        QTest::newRow("null") << QJsonValue() << true;
    }
    void status() {
        QFETCH(QJsonValue, value);
        QFETCH(bool, active);
        const ProductCategory c = ProductCategory::fromJson(categoryWith({{"status", value}}));
        QCOMPARE(c.status, active ? CategoryStatus::active : CategoryStatus::inactive);
        // Status is written as a bool whatever form it arrived in: the text "0" goes back as
        // false.
        QCOMPARE(c.toJson().value("status"), QJsonValue(active));
    }

    // Listed products are counted first. When the list gives none, the count keys are tried, and
    // the first one that is present and not null settles the result, readable or not.
    void productCount_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("count");
        // Two listed products beat the 9 in products_count.
        QTest::newRow("listed products win") << categoryWith({{"products", QJsonArray{product(1), product(2)}},
                                                              {"products_count", 9}})
                                             << 2;
        // Of "x", a product and 5, one entry is an object, so the count is 1: neither the list's
        // length of 3 nor the 9 beside it.
        QTest::newRow("non-objects not counted")
            << categoryWith({{"products", QJsonArray{"x", product(1), 5}}, {"products_count", 9}}) << 1;
        QTest::newRow("empty list, count as text") << categoryWith({{"products", QJsonArray{}}, {"products_count", "9"}})
                                                   << 9;
        // A count of 4.5 is not rounded or cut to 4; it is treated as unreadable and gives 0.
        QTest::newRow("fraction") << categoryWith({{"products", QJsonArray{}}, {"product_count", 4.5}}) << 0;
        QTest::newRow("word") << categoryWith({{"products_count", "n/a"}}) << 0;
        QTest::newRow("productsCount") << categoryWith({{"productsCount", 3}}) << 3;
        // The null products_count is passed over, then products_total holds "x", which is present
        // but no number. That yields 0, and the 5 in total_products is not reached.
        QTest::newRow("first present key decides")
            << categoryWith({{"products_count", QJsonValue()}, {"products_total", "x"}, {"total_products", 5}}) << 0;
        QTest::newRow("last key") << categoryWith({{"products_count", QJsonValue()}, {"total_products", 5}}) << 5;
        QTest::newRow("nothing") << categoryWith({}) << 0;
    }
    void productCount() {
        QFETCH(QJsonObject, json);
        QFETCH(int, count);
        const ProductCategory c = ProductCategory::fromJson(json);
        QCOMPARE(c.productCount, count);
        // toJson puts a number under "products", the key that held an array on reading.
        QCOMPARE(c.toJson().value("products"), QJsonValue(count));
    }

    // The second entry is an object, so it is not passed over like the "x" and 5 in the count
    // table. Its numeric itemName makes the whole category throw instead of lowering the count to
    // 1.
    void unreadableListedProductFailsTheCategory() {
        QVERIFY_THROWS_EXCEPTION(
            AppError, ProductCategory::fromJson(categoryWith(
                          {{"products", QJsonArray{product(1), QJsonObject{{"id", 2}, {"itemName", 42}}}}})));
    }

    // An icon needs both halves, a code point and a family; either one alone gives no icon. Text
    // code points are read as decimal, so "59000" works while "e544" does not, although 0xe544 as
    // a number does.
    void icon_data() {
        QTest::addColumn<QJsonValue>("codePoint");
        QTest::addColumn<QJsonValue>("family");
        QTest::addColumn<int>("expected");  // -1: no icon
        QTest::newRow("number and family") << QJsonValue(0xe544) << QJsonValue("MaterialIcons") << 0xe544;
        QTest::newRow("text code point") << QJsonValue("59000") << QJsonValue("MaterialIcons") << 59000;
        QTest::newRow("no family") << QJsonValue(59000) << kMissing << -1;
        QTest::newRow("null family") << QJsonValue(59000) << QJsonValue() << -1;
        QTest::newRow("code point not a number") << QJsonValue("e544") << QJsonValue("MaterialIcons") << -1;
        QTest::newRow("family without code point") << kMissing << QJsonValue("MaterialIcons") << -1;
    }
    void icon() {
        QFETCH(QJsonValue, codePoint);
        QFETCH(QJsonValue, family);
        QFETCH(int, expected);
        // Both members are passed for each row; a kMissing cell simply drops its key.
        const ProductCategory c =
            ProductCategory::fromJson(categoryWith({{"iconCodePoint", codePoint}, {"iconFontFamily", family}}));
        // Without an icon both members are written as null, even when the record held one usable
        // half, such as 59000 with no family.
        if (expected < 0) {
            QVERIFY(!c.icon);
            QVERIFY(c.toJson().value("iconCodePoint").isNull());
            QVERIFY(c.toJson().value("iconFontFamily").isNull());
            return;
        }
        QCOMPARE(c.icon, std::optional<CategoryIcon>(CategoryIcon{expected, family.toString()}));
        // The code point goes back as a number, also in the row that sent it as the text "59000".
        QCOMPARE(c.toJson().value("iconCodePoint"), QJsonValue(expected));
        QCOMPARE(c.toJson().value("iconFontFamily"), family);
    }

    // These texts carry the "CategoryStatus." prefix and are separate from the bool that toJson
    // writes.
    void statusText() {
        QCOMPARE(categoryStatusText(CategoryStatus::active), QStringLiteral("CategoryStatus.active"));
        QCOMPARE(categoryStatusText(CategoryStatus::inactive), QStringLiteral("CategoryStatus.inactive"));
    }

    // The inventory's filter record.
    void categoryModelReading_data() {
        // The count is read leniently here: 12 and "12" both give 12, and "n/a" gives 0 instead of
        // an error. The code point needs no family beside it to produce an icon.
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hasIcon");
        QTest::newRow("count number") << QJsonObject{{"id", 4}, {"name", "Snacks"}, {"products_count", 12}} << 12 << false;
        QTest::newRow("count text") << QJsonObject{{"id", 4}, {"products_count", "12"}} << 12 << false;
        QTest::newRow("count word") << QJsonObject{{"id", 4}, {"products_count", "n/a"}} << 0 << false;
        QTest::newRow("any code point") << QJsonObject{{"id", 4}, {"iconCodePoint", 59000}} << 0 << true;
        QTest::newRow("null code point") << QJsonObject{{"id", 4}, {"iconCodePoint", QJsonValue()}} << 0 << false;
    }
    void categoryModelReading() {
        QFETCH(QJsonObject, json);
        QFETCH(int, count);
        QFETCH(bool, hasIcon);
        const CategoryModel c = CategoryModel::fromJson(json);
        // The rows send the number 4, and the model holds it as text.
        QCOMPARE(c.id, QStringLiteral("4"));
        QCOMPARE(c.productsCount, count);
        QCOMPARE(c.icon.has_value(), hasIcon);
        const QJsonObject written = c.toJson();
        // Whatever the server sent, the held glyph is the generic "category" one.
        QCOMPARE(written.value("iconCodePoint"), hasIcon ? QJsonValue(MaterialIcons::kCategory) : QJsonValue());
        // The family is written even when the code point is null. ProductCategory differs: it
        // writes null for both.
        QCOMPARE(written.value("iconFontFamily"), QJsonValue("MaterialIcons"));
        QCOMPARE(written.value("products_count"), QJsonValue(count));
        const QString glyph = hasIcon ? QString::number(MaterialIcons::kCategory) : QStringLiteral("null");
        // The icon appears as its decimal code point or the word null. The name comes from the
        // model itself because several rows send none.
        QCOMPARE(c.toString(), QStringLiteral("Category(id: 4, name: %1, icon: %2)").arg(c.name, glyph));
    }

    // These members must have the right JSON type or reading throws. The text "59000" is accepted
    // as a code point by ProductCategory but refused here, and 1.5 is refused rather than cut to
    // 1.
    void categoryModelStrictReads_data() {
        QTest::addColumn<QJsonObject>("json");
        QTest::newRow("name number") << QJsonObject{{"name", 5}};
        QTest::newRow("description list") << QJsonObject{{"description", QJsonArray{}}};
        QTest::newRow("code point as text") << QJsonObject{{"iconCodePoint", "59000"}};
        QTest::newRow("code point fraction") << QJsonObject{{"iconCodePoint", 1.5}};
    }
    void categoryModelStrictReads() {
        QFETCH(QJsonObject, json);
        QVERIFY_THROWS_EXCEPTION(AppError, CategoryModel::fromJson(json));
    }

    // The stored code points must be the glyphs the forms name, in the font that setup installs.
    void materialCodePointsMatchTheirGlyphNames_data() {
        // Each name is also the exact text shaped by the test, so a new constant needs a row with
        // the font's own spelling of the glyph.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("codePoint");
        QTest::newRow("shopping_bag") << "shopping_bag" << MaterialIcons::kShoppingBag;
        QTest::newRow("checkroom") << "checkroom" << MaterialIcons::kCheckroom;
        QTest::newRow("brush") << "brush" << MaterialIcons::kBrush;
        QTest::newRow("computer") << "computer" << MaterialIcons::kComputer;
        QTest::newRow("phone_iphone") << "phone_iphone" << MaterialIcons::kPhoneIphone;
        QTest::newRow("tv") << "tv" << MaterialIcons::kTv;
        QTest::newRow("kitchen") << "kitchen" << MaterialIcons::kKitchen;
        QTest::newRow("chair") << "chair" << MaterialIcons::kChair;
        QTest::newRow("fastfood") << "fastfood" << MaterialIcons::kFastfood;
        QTest::newRow("local_drink") << "local_drink" << MaterialIcons::kLocalDrink;
        QTest::newRow("book") << "book" << MaterialIcons::kBook;
        QTest::newRow("sports_soccer") << "sports_soccer" << MaterialIcons::kSportsSoccer;
        QTest::newRow("toys") << "toys" << MaterialIcons::kToys;
        QTest::newRow("pets") << "pets" << MaterialIcons::kPets;
        QTest::newRow("health_and_safety") << "health_and_safety" << MaterialIcons::kHealthAndSafety;
        QTest::newRow("directions_car") << "directions_car" << MaterialIcons::kDirectionsCar;
        QTest::newRow("home") << "home" << MaterialIcons::kHome;
        QTest::newRow("cleaning_services") << "cleaning_services" << MaterialIcons::kCleaningServices;
        QTest::newRow("watch") << "watch" << MaterialIcons::kWatch;
        QTest::newRow("devices") << "devices" << MaterialIcons::kDevices;
        QTest::newRow("category") << "category" << MaterialIcons::kCategory;
    }
    // Reaches the glyph in two ways, by shaping its name and by looking up its code point, and
    // compares the glyph indexes. Those indexes have meaning within one font only, so both ways
    // start from the same QFont.
    void materialCodePointsMatchTheirGlyphNames() {
        QFETCH(QString, name);
        QFETCH(int, codePoint);
        // Without the font Qt would substitute another one, and the comparison would fail for
        // reasons that have nothing to do with the constants.
        if (!m_iconFont)
            QSKIP("the Material Icons font is not installed (scripts/setup.sh installs it)");
        QFont font(CategoryIcon::material(codePoint).fontFamily);
        font.setPixelSize(24);
        const QRawFont raw = QRawFont::fromFont(font);
        // Checked first, so that a code point the font lacks is reported as such and not as a
        // mismatch of names.
        QVERIFY(raw.supportsCharacter(char32_t(codePoint)));
        // The font turns the glyph's name into the glyph by a ligature.
        QTextLayout layout(name, font);
        // The text is shaped into lines between these calls; without a line the layout has no
        // glyph runs to return.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QList<quint32> byName;
        for (const QGlyphRun& run : layout.glyphRuns()) byName += run.glyphIndexes();
        // One glyph proves the ligature took effect: "tv" drawn as letters would give two. It also
        // protects first() below, which must not be called on an empty list.
        QCOMPARE(byName.size(), 1);
        // value(0) gives 0 if the lookup returns nothing, so that case ends as a failed comparison
        // and not as an index out of range.
        QCOMPARE(byName.first(), raw.glyphIndexesForString(CategoryIcon::material(codePoint).glyph()).value(0));
    }
};

}  // namespace tst_product_category

// The font classes used above need a GUI application object. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
OVRA_TEST_MAIN(tst_product_category::TestProductCategory)
#include "tst_product_category.moc"
