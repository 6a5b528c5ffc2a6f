/*
 * Checks ProductIndex by comparing its answers with a plain scan of the same product list. shop()
 * supplies the list, queriesFor and filters supply what to ask, and byHand works out the rows that
 * should come back. A row is a position in the list, and results are compared in ascending order.
 * Tests that replace a product must change the list and the index together, or the two sides would
 * describe different shops. Barcode lookup, stock texts and paging have tests of their own.
 */
#include "models/product_index.h"
#include "support/test_main.h"

#include <QRandomGenerator>
#include <QtTest>

#include <set>

namespace tst_product_index {

using namespace Qt::Literals::StringLiterals;

namespace {
// Sets isActive and isDeactivated as opposites from one flag. A missing barcode (nullopt) stays
// distinct from an empty one.
Product product(const QString& name, const QString& category, const std::optional<QString>& barcode,
                const std::optional<QString>& status = std::nullopt, bool deactivated = false) {
    Product p;
    p.itemName = name;
    p.category = category;
    p.barcode = barcode;
    p.productStatus = status;
    p.isActive = !deactivated;
    p.isDeactivated = deactivated;
    return p;
}

// A shop of a few hundred products: common and rare letters (so that some lists are bitmaps
// and some are rows), letters that lower-case to two units, letters outside the Basic Plane,
// more than 254 distinct letters, barcodes missing, empty or with blanks, categories that
// differ only in case and blanks.
QList<Product> shop() {
    // Positions matter, since later tests replace products by row number. These ten are rows 0 to
    // 9; "Coca-Cola 50cl" and "Sugar", rows 0 and 4, share a barcode on purpose.
    QList<Product> list{
        product(u"Coca-Cola 50cl"_s, u"Beverages"_s, u"5449000000996"_s, u"In-Stock"_s),
        product(u"Fanta Orange"_s, u" beverages "_s, u" AB-12 "_s, u"in stock"_s),
        product(u"Rice 10kg"_s, u"Groceries"_s, std::nullopt, u"IN_STOCK"_s),
        product(u"Cola Nut"_s, u"Snacks"_s, u"abc-123"_s, u"Low Stock"_s, true),
        product(u"Sugar"_s, u"Groceries"_s, u"5449000000996"_s, u"low_stock"_s),
        product(u"İstanbul Çay"_s, u"Çay & Kahve"_s, u""_s, u"Out of Stock"_s),
        product(u"Émincé ÉTÉ"_s, u"Épicerie"_s, u"É-1"_s, u"Restocking"_s),
        product(u"Tea 🍵 cup"_s, u"Kitchen"_s, u"🍵🍵"_s),
        product(u"nut  butter"_s, u"Snacks "_s, u"NUT"_s, u"out"_s, true),
        product(u""_s, u""_s, std::nullopt),
    };
    QString many;  // 300 distinct CJK letters in one name
    // Adds the 300 consecutive code units from 0x4E00 up to 0x4F2B, each a letter of its own, as
    // row 10.
    for (char16_t c = 0x4E00; c < 0x4E00 + 300; ++c) many += QChar(c);
    list << product(many, u"汉字"_s, u"汉"_s);
    const QStringList words{u"rice"_s, u"beans"_s, u"oil"_s, u"milk"_s, u"bread"_s, u"soap"_s, u"cola"_s,
                            u"tea"_s, u"salt"_s, u"yam"_s, u"zobo"_s, u"kunu"_s, u"garri"_s};
    const QStringList categories{u"Groceries"_s, u"Drinks"_s, u"drinks"_s, u"Household"_s, u"Rice & Grains"_s};
    const QStringList statuses{u"In-Stock"_s, u"Low Stock"_s, u"Out of Stock"_s, u""_s};
    // The fixed seed makes repeated calls build the same shop, so a failing search can be run
    // again on the same data.
    QRandomGenerator random(1234);
    for (int i = 0; i < 400; ++i) {
        const QString name = words.at(random.bounded(words.size())) + u' ' +
                             words.at(random.bounded(words.size())).toUpper() + u" %1"_s.arg(random.bounded(1000));
        // Each seventh generated product has no barcode: i = 0, 7, 14 and so on up to 399.
        const std::optional<QString> barcode =
            i % 7 == 0 ? std::nullopt : std::optional<QString>(u"BC-%1"_s.arg(random.bounded(100000)));
        // Five categories and four statuses have no common factor, so all 20 pairs occur within
        // any 20 products in a row. Deactivation also follows i % 5, which means the deactivated
        // ones among these are all in "Groceries".
        list << product(name, categories.at(i % categories.size()), barcode, statuses.at(i % statuses.size()),
                        i % 5 == 0);
    }
    return list;
}

// Uses the index's own classification, so the scan cannot reveal a mistake in it. stockTexts
// checks that part against written results.
quint8 stockOf(const Product& p) { return ProductIndex::stockClasses(p.productStatus); }

// Every product tested one by one, as the filters are written.
// Each product's texts as the search sees them, made once for all the searches of a test.
struct LowerTexts {
    // category keeps its blanks for searching, while categoryKey is trimmed for filtering: "
    // beverages " is found by a search for a blank but filtered as "beverages".
    QString name, barcode, category, categoryKey;
};
std::vector<LowerTexts> lowerTexts(const QList<Product>& products) {
    std::vector<LowerTexts> out;
    out.reserve(products.size());
    // A missing barcode becomes empty text, which no non-empty search can match.
    for (const Product& p : products)
        out.push_back({p.itemName.toLower(), p.barcode.value_or(QString()).toLower(), p.category.toLower(),
                       p.category.toLower().trimmed()});
    return out;
}

// lowerQuery must already be in lower case, since it is compared with lowered texts as it is. A
// product passes if one of its three texts contains the query and it meets each filter that is
// set.
std::vector<int> byHand(const QList<Product>& products, const std::vector<LowerTexts>& texts,
                        const QString& lowerQuery, const ProductIndex::Filter& filter) {
    std::vector<int> rows;
    for (int r = 0; r < products.size(); ++r) {
        const Product& p = products.at(r);
        const LowerTexts& t = texts[r];
        if (!lowerQuery.isEmpty() && !t.name.contains(lowerQuery) && !t.barcode.contains(lowerQuery) &&
            !t.category.contains(lowerQuery))
            continue;
        // An empty key is still a filter: it keeps products whose category is blank, such as row
        // 9. Only nullopt lets every category through.
        if (filter.categoryKey && t.categoryKey != *filter.categoryKey) continue;
        // The classes are bits and one shared bit is enough, so "low, soon out" passes both the
        // low and the out filter. A status that says nothing has no bits and passes neither.
        if (filter.stock && !(stockOf(p) & *filter.stock)) continue;
        if (filter.deactivated && p.isDeactivated != *filter.deactivated) continue;
        rows.push_back(r);
    }
    return rows;
}

// Searches worth trying on a list: every piece of one to four letters of its texts, and texts
// that no product holds.
QStringList queriesFor(const QList<Product>& products) {
    // The set drops pieces that many products share, which keeps the number of searches down.
    std::set<QString> pieces;
    for (const Product& p : products) {
        for (const QString& text : {p.itemName.toLower(), p.barcode.value_or(QString()).toLower(), p.category.toLower()}) {
            // Pieces start at every third unit: "sugar" gives s, su, sug, suga, then a and ar.
            // Counting in UTF-16 units can cut a pair in half, so lone surrogates are searched
            // too.
            for (qsizetype from = 0; from < text.size(); from += 3)
                for (qsizetype length = 1; length <= 4 && from + length <= text.size(); ++length)
                    pieces.insert(text.mid(from, length));
        }
    }
    QStringList out(pieces.begin(), pieces.end());
    // These add edge cases: blanks before or after a word, a control character, dotless ı, the
    // two-unit lower case of İ, and half of the cup's surrogate pair. Some do match, as "cola nut"
    // is the whole name of row 3.
    out << u"q"_s << u"zz"_s << u"nut "_s << u" nut"_s << u"ola 5"_s << u"cola nut"_s << u"\x1f"_s << u"ı"_s
        << u"i̇"_s << u"🍵"_s << QString(QChar(0xD83C)) << u"&"_s << u"  "_s;
    return out;
}

QList<ProductIndex::Filter> filters() {
    // The list starts with one filter that has nothing set, which tests the search text alone.
    QList<ProductIndex::Filter> out{{}};
    for (const char* key : {"groceries", "drinks", "beverages", "snacks", "nothing", ""})
        out.append({QString::fromLatin1(key), std::nullopt, std::nullopt});
    for (const auto stock : {ProductIndex::InStock, ProductIndex::LowStock, ProductIndex::OutOfStock})
        out.append({std::nullopt, stock, std::nullopt});
    out.append({std::nullopt, std::nullopt, true});
    // Sets all three parts at once. The generated product with i = 1, at row 12, passes: "Drinks",
    // "Low Stock" and not deactivated.
    out.append({u"drinks"_s, ProductIndex::LowStock, false});
    return out;
}

// Used for failure messages; no rows gives an empty text.
QString describe(const std::vector<int>& rows) {
    QStringList out;
    for (int r : rows) out << QString::number(r);
    return out.join(u',');
}
}  // namespace

// Each test builds its own list and index, so a replacement made in one cannot affect another.
class TestProductIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The index gives what testing each product gives, for every search and filter.
    void searchAndFiltersMatchTestingEachProduct() {
        const QList<Product> products = shop();
        const ProductIndex index(products);
        QCOMPARE(index.size(), products.size());
        // Made once before the loops, because lowering the texts again for each pair of query and
        // filter would dominate the run time.
        const std::vector<LowerTexts> texts = lowerTexts(products);
        for (const QString& query : queriesFor(products)) {
            for (const ProductIndex::Filter& filter : filters()) {
                const std::vector<int> expected = byHand(products, texts, query, filter);
                const std::vector<int> got = index.rows(query, filter);
                // Failing by hand puts the query and both row lists in the message, which is what
                // is needed to repeat the one search that went wrong.
                if (got != expected)
                    QFAIL(qPrintable(u"query \"%1\", category %2: got %3, expected %4"_s.arg(
                        query, filter.categoryKey.value_or(u"-"_s), describe(got), describe(expected))));
            }
        }
    }

    // Rows replaced after the index was made are searched as they are now.
    void replacedRowsAreSearchedAsTheyAreNow() {
        QList<Product> products = shop();
        ProductIndex index(products);
        // Row 0 is replaced twice, so the second product must win completely: "pep" still finds
        // row 0, but nothing of "PEP-9" may remain there.
        const QList<QPair<int, Product>> changes{
            {0, product(u"Pepsi 35cl"_s, u"Drinks"_s, u"PEP-9"_s, u"Out of Stock"_s, true)},
            {3, product(u"Cola Nut"_s, u"New Category"_s, std::nullopt, u"In-Stock"_s)},
            {12, product(u"🍵 Matcha"_s, u"Tea"_s, u"5449000000996"_s)},
            {0, product(u"Pepsi 50cl"_s, u"Drinks"_s, u"PEP-10"_s)},  // the same row again
        };
        for (const auto& [row, changed] : changes) {
            products[row] = changed;
            index.replace(row, changed);
        }
        // The pieces are taken from the changed list, so they cover the new texts. Those added
        // below are longer or start elsewhere than the pieces do.
        QStringList queries = queriesFor(products);
        queries << u"pep"_s << u"new cat"_s << u"matcha"_s;
        QList<ProductIndex::Filter> all = filters();
        // This category did not exist when the index was made; row 3 brings it in, and the filter
        // must find it.
        all.append({u"new category"_s, std::nullopt, std::nullopt});
        const std::vector<LowerTexts> texts = lowerTexts(products);
        for (const QString& query : std::as_const(queries)) {
            for (const ProductIndex::Filter& filter : std::as_const(all)) {
                const std::vector<int> expected = byHand(products, texts, query, filter);
                const std::vector<int> got = index.rows(query, filter);
                if (got != expected)
                    QFAIL(qPrintable(u"query \"%1\": got %2, expected %3"_s.arg(query, describe(got), describe(expected))));
            }
        }
    }

    // Runs the same codes against a fresh index and against one with two replaced rows.
    void barcodeFindsTheFirstProductWithIt_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("as made") << false;
        QTest::newRow("after a replacement") << true;
    }
    void barcodeFindsTheFirstProductWithIt() {
        QFETCH(bool, replaced);
        QList<Product> products = shop();
        ProductIndex index(products);
        if (replaced) {
            // The first holder of the shared code loses it; a later row gains another.
            products[0] = product(u"Coca-Cola 50cl"_s, u"Beverages"_s, u"NEW-1"_s);
            // The shared code 5449000000996 must now lead to row 4 instead of row 0.
            index.replace(0, products[0]);
            products[20] = product(u"Zobo"_s, u"Drinks"_s, u"ab-12"_s);
            // Row 20 gains "ab-12", yet that code must still give row 1, whose " AB-12 " is the
            // same code once trimmed and lowered.
            index.replace(20, products[20]);
        }
        // A code has to match whole: "abc-12" is the beginning of row 3's "abc-123" and must find
        // nothing. Blank codes find nothing either, although row 5 has an empty barcode.
        QStringList codes{u"5449000000996"_s, u"  AB-12"_s, u"ABC-123"_s, u"abc-12"_s, u"nut"_s, u""_s,
                          u"   "_s, u"é-1"_s, u"🍵🍵"_s, u"NEW-1"_s, u"missing"_s};
        // Adds the barcodes in use, repeats included, so a code held by several products is asked
        // for and must give the lowest row.
        for (const Product& p : std::as_const(products))
            if (p.barcode) codes << *p.barcode;
        for (const QString& code : std::as_const(codes)) {
            std::optional<int> expected;
            const QString wanted = code.trimmed().toLower();
            // The scan ends at the first holder, and a blank code skips it altogether, leaving the
            // expected row unset.
            for (int r = 0; r < products.size() && !expected && !wanted.isEmpty(); ++r)
                if (products[r].barcode && products[r].barcode->trimmed().toLower() == wanted) expected = r;
            QCOMPARE(index.barcodeRow(code), expected);
        }
    }

    // The expected value is a set of bits, so a text can name no class, one or several. Case,
    // underscores, hyphens and blanks around the text make no difference, and "Restocking" yields
    // 0 although it contains "stock".
    void stockTexts_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("classes");
        QTest::newRow("In-Stock") << "In-Stock" << int(ProductIndex::InStock);
        QTest::newRow("capitals with underscore") << "IN_STOCK" << int(ProductIndex::InStock);
        QTest::newRow("low_stock") << "low_stock" << int(ProductIndex::LowStock);
        QTest::newRow("Out of Stock") << "Out of Stock" << int(ProductIndex::OutOfStock);
        QTest::newRow("Restocking says nothing") << "Restocking" << 0;
        QTest::newRow("blanks around") << "  in stock  " << int(ProductIndex::InStock);
        QTest::newRow("low and out") << "low, soon out" << int(ProductIndex::LowStock | ProductIndex::OutOfStock);
    }
    void stockTexts() {
        QFETCH(QString, status);
        QFETCH(int, classes);
        QCOMPARE(int(ProductIndex::stockClasses(status)), classes);
        // A product without a status is treated like one whose status says nothing.
        QCOMPARE(int(ProductIndex::stockClasses(std::nullopt)), 0);
    }

    // A default-made index must answer without rows. The empty query is the telling case: on a
    // filled index it returns all products.
    void emptyListFindsNothing() {
        const ProductIndex empty;
        QCOMPARE(empty.size(), 0);
        QVERIFY(empty.rows(u"a"_s).empty());
        QVERIFY(empty.rows(QString()).empty());
        QVERIFY(!empty.barcodeRow(u"1"_s));
    }

    // A page of the matches, and their count, are those of the full list of matching rows: the
    // pager and the table take them without the list. -1 as the start is the last page of eight.
    void matchesGivePagesOfTheWholeList_data() {
        // The unfiltered shop has 411 products, so its last page starts at 410 / 8 * 8 = 408 and
        // holds three rows.
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("length");
        QTest::newRow("first page") << false << 0 << 8;
        QTest::newRow("second page") << false << 8 << 8;
        QTest::newRow("across a 64-row word") << false << 60 << 8;
        QTest::newRow("last page") << false << -1 << 8;
        QTest::newRow("all of them") << false << 0 << 100000;
        QTest::newRow("past the end") << false << 100000 << 8;
        // A negative start gives an empty page; it is not moved up to row 0.
        QTest::newRow("before the start") << false << -8 << 8;
        QTest::newRow("nothing asked") << false << 0 << 0;
        QTest::newRow("replaced rows, first page") << true << 0 << 8;
        QTest::newRow("replaced rows, last page") << true << -1 << 8;
    }
    void matchesGivePagesOfTheWholeList() {
        QFETCH(bool, replaced);
        QFETCH(int, first);
        QFETCH(int, length);
        QList<Product> products = shop();
        ProductIndex index(products);
        if (replaced) {
            // Rows 0 and 70 lie in different groups of 64, so replacements are tested in more than
            // one word of the index.
            products[0] = product(u"Pepsi 35cl"_s, u"Drinks"_s, u"PEP-9"_s, u"Low Stock"_s);
            products[70] = product(u"Rice 1kg"_s, u"Snacks"_s, std::nullopt, u"Out of Stock"_s, true);
            index.replace(0, products[0]);
            index.replace(70, products[70]);
        }
        const std::vector<LowerTexts> texts = lowerTexts(products);
        // The queries grow from nothing to four letters, since searches of different lengths may
        // be answered differently. "zz" covers the case without matches.
        QStringList queries{QString(), u"r"_s, u"ri"_s, u"ric"_s, u"rice"_s, u"a"_s, u"bc-"_s, u"zz"_s, u"🍵"_s};
        for (const QString& query : std::as_const(queries)) {
            for (const ProductIndex::Filter& filter : filters()) {
                const std::vector<int> all = byHand(products, texts, query, filter);
                const ProductIndex::Matches matches = index.matches(query, filter);
                // The count is that of all matches, whatever page the row asks for.
                QCOMPARE(matches.count(), qsizetype(all.size()));
                // Integer division finds the last page: 17 matches give 16 / 8 * 8 = 16, while 16
                // matches give 15 / 8 * 8 = 8. The empty case is handled apart because size() - 1
                // is unsigned and would wrap round.
                const qsizetype from = first == -1 ? qsizetype(all.empty() ? 0 : (all.size() - 1) / 8 * 8) : first;
                std::vector<int> expected;
                // Stops at the end of the page or of the matches, whichever comes first, so a
                // length of 100000 gives the full list and a start past the end gives nothing.
                for (qsizetype i = std::max<qsizetype>(from, 0); i < from + length && i < qsizetype(all.size()); ++i)
                    expected.push_back(all[size_t(i)]);
                if (from < 0) expected.clear();
                const std::vector<int> got = matches.rows(from, length);
                if (got != expected)
                    QFAIL(qPrintable(u"query \"%1\", category %2: got %3, expected %4"_s.arg(
                        query, filter.categoryKey.value_or(u"-"_s), describe(got), describe(expected))));
            }
        }
    }
};

}  // namespace tst_product_index

// Only texts and row numbers are tested here, so no GUI application is needed. The moc include
// must follow because the Q_OBJECT class is defined in this source file.
OVRA_TEST_GUILESS_MAIN(tst_product_index::TestProductIndex)
#include "tst_product_index.moc"
