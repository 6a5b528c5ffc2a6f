#include "models/product_index.h"

#include <algorithm>
#include <bit>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr quint8 kDeactivated = 8;
constexpr int kMaxLetters = 256;  // letter numbers fit a byte
constexpr quint8 kUnseen = 0;     // a letter no product has

using Word = std::uint64_t;

void setBit(std::vector<Word>& bits, int row) { bits[size_t(row) >> 6] |= Word(1) << (row & 63); }
bool testBit(const Word* bits, int row) { return (bits[size_t(row) >> 6] >> (row & 63)) & 1; }
}  // namespace

struct ProductIndex::Data {
    int n = 0;
    size_t words = 0;  // 64-row words of a row bitmap

    // The lower-cased names and barcodes, one after another; row r's name is [start, split) and
    // its barcode [split, start of r + 1).
    QString text;
    std::vector<std::uint32_t> start;
    std::vector<std::uint32_t> split;

    // Every UTF-16 unit that occurs gets a number: the most frequent 254 a number of their own,
    // the rest share `other` (their lists hold more rows than match, so hits are checked).
    std::vector<quint8> letter = std::vector<quint8>(65536, kUnseen);
    int letters = 1;  // numbers in use, kUnseen included
    int other = -1;   // the shared number, -1 when every letter has its own

    // One list per letter and per pair of letters: the rows whose name or barcode holds it. A
    // list that holds more than one row in 32 is a bitmap, a shorter one an array of rows.
    struct List {
        std::uint32_t count = 0;
        std::int32_t bitmap = -1;  // index of its first word in `bitmaps`
        std::uint32_t offset = 0;  // into `listRows`
    };
    std::vector<List> lists;
    std::vector<std::uint32_t> listRows;
    std::vector<Word> bitmaps;

    // Distinct lower-cased category texts, each with the number of its trimmed form and its rows.
    std::vector<QString> categoryText;
    std::vector<int> categoryKeyOf;
    std::vector<std::uint32_t> categoryStart;
    std::vector<std::uint32_t> categoryRows;
    std::vector<std::uint32_t> categoryOf;  // per row
    QHash<QString, int> keyNumber;

    std::vector<quint8> flags;  // per row: stock classes, kDeactivated
    QHash<QString, int> barcodes;  // trimmed lower-cased barcode -> first row

    int pairList(int a, int b) const { return letters + a * letters + b; }
    QStringView name(int row) const { return QStringView(text).sliced(start[row], split[row] - start[row]); }
    QStringView barcode(int row) const {
        return QStringView(text).sliced(split[row], start[size_t(row) + 1] - split[row]);
    }
    bool textHolds(int row, QStringView query) const {
        return name(row).contains(query) || barcode(row).contains(query);
    }

    void build(const QList<Product>& products);
    void buildLists();
};

quint8 ProductIndex::stockClasses(const std::optional<QString>& productStatus) {
    if (!productStatus) return 0;
    const QString t = productStatus->toLower().replace(u'_', u' ').trimmed();
    quint8 classes = 0;
    if (t.contains("in-stock"_L1) || t.contains("in stock"_L1)) classes |= InStock;
    if (t.contains("low"_L1)) classes |= LowStock;
    if (t.contains("out"_L1)) classes |= OutOfStock;
    return classes;
}

void ProductIndex::Data::build(const QList<Product>& products) {
    n = int(products.size());
    words = (size_t(n) + 63) / 64;
    start.resize(size_t(n) + 1);
    split.resize(size_t(n));
    categoryOf.resize(size_t(n));
    flags.resize(size_t(n));
    qsizetype room = 0;
    for (const Product& p : products) room += p.itemName.size() + (p.barcode ? p.barcode->size() : 0);
    text.reserve(room + 16);

    QHash<QString, int> categoryNumber;
    std::vector<std::uint32_t> categoryCount;
    for (int r = 0; r < n; ++r) {
        const Product& p = products.at(r);
        start[size_t(r)] = std::uint32_t(text.size());
        text += p.itemName.toLower();
        split[size_t(r)] = std::uint32_t(text.size());
        if (p.barcode) text += p.barcode->toLower();

        auto it = categoryNumber.constFind(p.category);
        if (it == categoryNumber.constEnd()) {
            const QString lower = p.category.toLower();
            const QString key = lower.trimmed();
            auto keyIt = keyNumber.constFind(key);
            if (keyIt == keyNumber.constEnd()) keyIt = keyNumber.insert(key, int(keyNumber.size()));
            it = categoryNumber.insert(p.category, int(categoryText.size()));
            categoryText.push_back(lower);
            categoryKeyOf.push_back(keyIt.value());
            categoryCount.push_back(0);
        }
        categoryOf[size_t(r)] = std::uint32_t(it.value());
        ++categoryCount[size_t(it.value())];
        flags[size_t(r)] = stockClasses(p.productStatus) | (p.isDeactivated ? kDeactivated : 0);
    }
    start[size_t(n)] = std::uint32_t(text.size());

    // The first row of each barcode: walking backwards, earlier rows overwrite later ones.
    barcodes.reserve(n);
    for (int r = n - 1; r >= 0; --r) {
        const Product& p = products.at(r);
        if (!p.barcode) continue;
        const QString code = p.barcode->trimmed().toLower();
        if (!code.isEmpty()) barcodes.insert(code, r);
    }

    // Two different raw texts ("Drinks", "drinks ") are two entries with the same key.
    categoryStart.assign(categoryText.size() + 1, 0);
    for (size_t c = 0; c < categoryText.size(); ++c) categoryStart[c + 1] = categoryStart[c] + categoryCount[c];
    categoryRows.resize(size_t(n));
    std::vector<std::uint32_t> fill(categoryStart.begin(), categoryStart.end() - 1);
    for (int r = 0; r < n; ++r) categoryRows[fill[categoryOf[size_t(r)]]++] = std::uint32_t(r);

    buildLists();
}

void ProductIndex::Data::buildLists() {
    // Number the letters by frequency.
    std::vector<std::uint32_t> frequency(65536, 0);
    for (const QChar c : std::as_const(text)) ++frequency[c.unicode()];
    std::vector<char16_t> seen;
    for (int c = 0; c < 65536; ++c)
        if (frequency[size_t(c)]) seen.push_back(char16_t(c));
    std::stable_sort(seen.begin(), seen.end(),
                     [&](char16_t a, char16_t b) { return frequency[a] > frequency[b]; });
    const size_t own = std::min<size_t>(seen.size(), kMaxLetters - 2);
    for (size_t i = 0; i < own; ++i) letter[seen[i]] = quint8(i + 1);
    letters = int(own) + 1;
    if (seen.size() > own) {
        other = letters++;
        for (size_t i = own; i < seen.size(); ++i) letter[seen[i]] = quint8(other);
    }

    // Count the rows of each list (a row once per list), choose each list's form, then fill.
    lists.assign(size_t(letters) + size_t(letters) * size_t(letters), List{});
    std::vector<std::int32_t> lastRow(lists.size(), -1);
    const auto eachList = [&](int row, auto&& visit) {
        for (int part = 0; part < 2; ++part) {
            const std::uint32_t from = part == 0 ? start[size_t(row)] : split[size_t(row)];
            const std::uint32_t to = part == 0 ? split[size_t(row)] : start[size_t(row) + 1];
            int previous = -1;
            for (std::uint32_t i = from; i < to; ++i) {
                const int id = letter[text.at(i).unicode()];
                visit(id);
                if (previous >= 0) visit(pairList(previous, id));
                previous = id;
            }
        }
    };
    for (int r = 0; r < n; ++r) {
        eachList(r, [&](int list) {
            if (lastRow[size_t(list)] == r) return;
            lastRow[size_t(list)] = r;
            ++lists[size_t(list)].count;
        });
    }
    std::uint32_t rowsNeeded = 0;
    std::int32_t bitmapCount = 0;
    for (List& list : lists) {
        if (list.count == 0) continue;
        if (std::uint64_t(list.count) * 32 >= std::uint64_t(n)) {
            list.bitmap = bitmapCount++;
        } else {
            list.offset = rowsNeeded;
            rowsNeeded += list.count;
        }
    }
    listRows.resize(rowsNeeded);
    bitmaps.assign(size_t(bitmapCount) * words, 0);
    std::vector<std::uint32_t> filled(lists.size(), 0);
    std::fill(lastRow.begin(), lastRow.end(), -1);
    for (int r = 0; r < n; ++r) {
        eachList(r, [&](int number) {
            if (lastRow[size_t(number)] == r) return;
            lastRow[size_t(number)] = r;
            const List& list = lists[size_t(number)];
            if (list.bitmap >= 0)
                bitmaps[size_t(list.bitmap) * words + (size_t(r) >> 6)] |= Word(1) << (r & 63);
            else
                listRows[list.offset + filled[size_t(number)]++] = std::uint32_t(r);
        });
    }
}

ProductIndex::ProductIndex() : d(std::make_shared<Data>()) {}

ProductIndex::ProductIndex(const QList<Product>& products) {
    auto data = std::make_shared<Data>();
    data->build(products);
    d = std::move(data);
}

qsizetype ProductIndex::size() const { return d->n; }

std::optional<int> ProductIndex::barcodeRow(const QString& code) const {
    const QString wanted = code.trimmed().toLower();
    if (wanted.isEmpty()) return std::nullopt;
    if (m_patches.empty()) {
        const auto it = d->barcodes.constFind(wanted);
        if (it == d->barcodes.constEnd()) return std::nullopt;
        return it.value();
    }
    // Replaced rows may have gained or lost the code: go through the rows in order.
    size_t next = 0;
    for (int r = 0; r < d->n; ++r) {
        if (next < m_patches.size() && m_patches[next].row == r) {
            if (QStringView(m_patches[next++].barcode).trimmed() == wanted) return r;
        } else if (d->barcode(r).trimmed() == wanted) {
            return r;
        }
    }
    return std::nullopt;
}

void ProductIndex::replace(int row, const Product& product) {
    if (row < 0 || row >= d->n) return;
    Patch patch;
    patch.row = row;
    patch.name = product.itemName.toLower();
    patch.barcode = product.barcode ? product.barcode->toLower() : QString();
    patch.category = product.category.toLower();
    patch.categoryKey = patch.category.trimmed();
    patch.flags = stockClasses(product.productStatus) | (product.isDeactivated ? kDeactivated : 0);
    const auto at = std::lower_bound(m_patches.begin(), m_patches.end(), row,
                                     [](const Patch& p, int r) { return p.row < r; });
    if (at != m_patches.end() && at->row == row)
        *at = std::move(patch);
    else
        m_patches.insert(at, std::move(patch));
}

bool ProductIndex::patchPasses(const Patch& patch, QStringView lowerQuery, const Filter& filter) const {
    if (filter.categoryKey && patch.categoryKey != *filter.categoryKey) return false;
    if (filter.stock && !(patch.flags & *filter.stock)) return false;
    if (filter.deactivated && bool(patch.flags & kDeactivated) != *filter.deactivated) return false;
    if (lowerQuery.isEmpty()) return true;
    return patch.name.contains(lowerQuery) || patch.barcode.contains(lowerQuery) ||
           patch.category.contains(lowerQuery);
}

std::vector<int> ProductIndex::rows(QStringView query, const Filter& filter) const {
    const Data& x = *d;
    std::vector<int> out;

    // The filters, as numbers.
    int key = -1;
    const bool byKey = filter.categoryKey.has_value();
    if (byKey) key = x.keyNumber.value(*filter.categoryKey, -1);
    const quint8 mustHave = filter.stock ? quint8(*filter.stock) : 0;
    const bool byStatus = filter.deactivated.has_value();
    const quint8 statusWanted = byStatus && *filter.deactivated ? kDeactivated : 0;
    const auto passes = [&](int r) {
        const quint8 f = x.flags[size_t(r)];
        if (byKey && x.categoryKeyOf[x.categoryOf[size_t(r)]] != key) return false;
        if (mustHave && !(f & mustHave)) return false;
        if (byStatus && (f & kDeactivated) != statusWanted) return false;
        return true;
    };

    // Rows replaced since the index was made are left out here and tested on their own below.
    std::vector<Word> patched;
    if (!m_patches.empty()) {
        patched.assign(x.words, 0);
        for (const Patch& p : m_patches) setBit(patched, p.row);
    }
    const auto isPatched = [&](int r) { return !patched.empty() && testBit(patched.data(), r); };

    const auto collect = [&](const std::vector<Word>& bits) {
        for (size_t w = 0; w < x.words; ++w) {
            Word word = bits[w];
            if (!patched.empty()) word &= ~patched[w];
            while (word) {
                const int r = int(w * 64) + std::countr_zero(word);
                word &= word - 1;
                if (passes(r)) out.push_back(r);
            }
        }
    };

    if (byKey && key < 0) {
        // No row of the index has this category.
    } else if (query.isEmpty()) {
        if (byKey) {
            // Only the rows of the category: usually one text, already in order.
            std::vector<Word> bits(x.words, 0);
            for (size_t c = 0; c < x.categoryText.size(); ++c) {
                if (x.categoryKeyOf[c] != key) continue;
                for (std::uint32_t i = x.categoryStart[c]; i < x.categoryStart[c + 1]; ++i)
                    setBit(bits, int(x.categoryRows[i]));
            }
            collect(bits);
        } else {
            out.reserve(size_t(x.n));
            for (int r = 0; r < x.n; ++r)
                if (!isPatched(r) && passes(r)) out.push_back(r);
        }
    } else {
        std::vector<Word> bits(x.words, 0);
        const auto addList = [&](const Data::List& list) {
            if (list.bitmap >= 0) {
                const Word* from = x.bitmaps.data() + size_t(list.bitmap) * x.words;
                for (size_t w = 0; w < x.words; ++w) bits[w] |= from[w];
            } else {
                for (std::uint32_t i = 0; i < list.count; ++i) setBit(bits, int(x.listRows[list.offset + i]));
            }
        };
        // Calls `visit` with the rows of a list, in order.
        const auto eachRow = [&](const Data::List& list, auto&& visit) {
            if (list.bitmap >= 0) {
                const Word* from = x.bitmaps.data() + size_t(list.bitmap) * x.words;
                for (size_t w = 0; w < x.words; ++w) {
                    Word word = from[w];
                    while (word) {
                        visit(int(w * 64) + std::countr_zero(word));
                        word &= word - 1;
                    }
                }
            } else {
                for (std::uint32_t i = 0; i < list.count; ++i) visit(int(x.listRows[list.offset + i]));
            }
        };

        // Names and barcodes.
        std::vector<int> ids;
        ids.reserve(size_t(query.size()));
        bool possible = true;
        for (const QChar c : query) {
            const int id = x.letter[c.unicode()];
            if (id == kUnseen) possible = false;
            ids.push_back(id);
        }
        if (possible && query.size() == 1) {
            const Data::List& list = x.lists[size_t(ids[0])];
            if (ids[0] != x.other)
                addList(list);
            else
                eachRow(list, [&](int r) {
                    if (x.textHolds(r, query)) setBit(bits, r);
                });
        } else if (possible) {
            // The two shortest pair lists: a row must be on both, and then really hold the text.
            int shortest = -1;
            int second = -1;
            for (size_t i = 0; i + 1 < ids.size(); ++i) {
                const int list = x.pairList(ids[i], ids[i + 1]);
                if (list == shortest || list == second) continue;
                const std::uint32_t count = x.lists[size_t(list)].count;
                if (shortest < 0 || count < x.lists[size_t(shortest)].count) {
                    second = shortest;
                    shortest = list;
                } else if (second < 0 || count < x.lists[size_t(second)].count) {
                    second = list;
                }
            }
            const Data::List& first = x.lists[size_t(shortest)];
            const bool exact = query.size() == 2 && ids[0] != x.other && ids[1] != x.other;
            if (exact) {
                addList(first);
            } else if (first.count > 0) {
                const Data::List* also = second >= 0 ? &x.lists[size_t(second)] : nullptr;
                const Word* alsoBits =
                    also && also->bitmap >= 0 ? x.bitmaps.data() + size_t(also->bitmap) * x.words : nullptr;
                std::uint32_t cursor = 0;  // into a row array of `also`
                const auto onSecond = [&](int r) {
                    if (!also) return true;
                    if (alsoBits) return testBit(alsoBits, r);
                    while (cursor < also->count && int(x.listRows[also->offset + cursor]) < r) ++cursor;
                    return cursor < also->count && int(x.listRows[also->offset + cursor]) == r;
                };
                eachRow(first, [&](int r) {
                    if (onSecond(r) && x.textHolds(r, query)) setBit(bits, r);
                });
            }
        }

        // Categories: few distinct texts, each tested once.
        for (size_t c = 0; c < x.categoryText.size(); ++c) {
            if (!x.categoryText[c].contains(query)) continue;
            for (std::uint32_t i = x.categoryStart[c]; i < x.categoryStart[c + 1]; ++i)
                setBit(bits, int(x.categoryRows[i]));
        }
        collect(bits);
    }

    // Replaced rows, merged in at their places.
    std::vector<int> extra;
    for (const Patch& p : m_patches)
        if (patchPasses(p, query, filter)) extra.push_back(p.row);
    if (!extra.empty()) {
        std::vector<int> merged;
        merged.reserve(out.size() + extra.size());
        std::merge(out.begin(), out.end(), extra.begin(), extra.end(), std::back_inserter(merged));
        out = std::move(merged);
    }
    return out;
}
