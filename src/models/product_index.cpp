#include "models/product_index.h"

#include <algorithm>
#include <bit>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr quint8 kDeactivated = 8;
constexpr int kMaxLetters = 256;  // letter numbers fit a byte
constexpr quint8 kUnseen = 0;     // a letter no product has

using Word = std::uint64_t;

void setBit(std::vector<Word>& bits, int row) { bits[size_t(row) >> 6] |= Word(1) << (row & 63); }
bool testBit(const Word* bits, int row) { return (bits[size_t(row) >> 6] >> (row & 63)) & 1; }

void prefetch(const void* address) {
#if defined(__GNUC__)
    __builtin_prefetch(address);
#else
    Q_UNUSED(address);
#endif
}

// Whether `text` holds `query` (not empty), unit for unit as QStringView::contains compares;
// without its set-up, which costs more than the search in texts as short as a product name.
// Eight places are tried at once for the query's first two units; the index keeps room after
// its last text so that reading eight units on from any place in a text stays inside it.
bool holds(QStringView text, QStringView query) {
    const qsizetype m = query.size();
    if (text.size() < m) return false;
    const char16_t* q = query.utf16();
    const char16_t* p = text.utf16();
    const qsizetype places = text.size() - m + 1;  // where the query may start
#if defined(__SSE2__)
    if (m >= 2) {
        const __m128i first = _mm_set1_epi16(short(q[0]));
        const __m128i second = _mm_set1_epi16(short(q[1]));
        for (qsizetype at = 0; at < places; at += 8) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
            const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at + 1));
            unsigned hits = unsigned(_mm_movemask_epi8(
                _mm_and_si128(_mm_cmpeq_epi16(here, first), _mm_cmpeq_epi16(next, second))));
            hits &= 0x5555u;  // one bit per unit
            if (places - at < 8) hits &= (1u << (2 * (places - at))) - 1;
            for (; hits; hits &= hits - 1) {
                const qsizetype start = at + std::countr_zero(hits) / 2;
                qsizetype i = 2;
                while (i < m && p[start + i] == q[i]) ++i;
                if (i == m) return true;
            }
        }
        return false;
    }
#endif
    for (const char16_t* const last = p + places - 1; p <= last; ++p)
        if (*p == q[0]) {
            qsizetype i = 1;
            while (i < m && p[i] == q[i]) ++i;
            if (i == m) return true;
        }
    return false;
}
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
    // A category text with more than one row in 32 also has its rows as a bitmap: its number
    // in `categoryBitmaps` (in words), or -1.
    std::vector<std::int32_t> categoryBitmap;
    std::vector<Word> categoryBitmaps;
    // Adds the rows of category text `c` to `bits`.
    void addCategory(size_t c, std::vector<Word>& bits) const {
        if (categoryBitmap[c] >= 0) {
            const Word* from = categoryBitmaps.data() + size_t(categoryBitmap[c]) * words;
            for (size_t w = 0; w < words; ++w) bits[w] |= from[w];
        } else {
            for (std::uint32_t i = categoryStart[c]; i < categoryStart[c + 1]; ++i)
                setBit(bits, int(categoryRows[i]));
        }
    }
    std::vector<std::uint32_t> categoryOf;  // per row
    QHash<QString, int> keyNumber;

    std::vector<quint8> flags;  // per row: stock classes, kDeactivated
    std::vector<Word> stockBits;  // the rows of each stock class, one bitmap after another
    std::vector<Word> deactivatedBits;
    QHash<QString, int> barcodes;  // trimmed lower-cased barcode -> first row

    int pairList(int a, int b) const { return letters + a * letters + b; }
    QStringView name(int row) const { return QStringView(text).sliced(start[row], split[row] - start[row]); }
    QStringView barcode(int row) const {
        return QStringView(text).sliced(split[row], start[size_t(row) + 1] - split[row]);
    }
    bool textHolds(int row, QStringView query) const {
        return holds(name(row), query) || holds(barcode(row), query);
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

    stockBits.assign(3 * words, 0);
    deactivatedBits.assign(words, 0);
    for (int r = 0; r < n; ++r) {
        const quint8 f = flags[size_t(r)];
        for (int c = 0; c < 3; ++c)
            if (f & (1 << c))
                stockBits[size_t(c) * words + (size_t(r) >> 6)] |= Word(1) << (r & 63);
        if (f & kDeactivated) setBit(deactivatedBits, r);
    }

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
    categoryBitmap.assign(categoryText.size(), -1);
    std::int32_t bitmapCount = 0;
    for (size_t c = 0; c < categoryText.size(); ++c)
        if (std::uint64_t(categoryCount[c]) * 32 >= std::uint64_t(n))
            categoryBitmap[c] = bitmapCount++;
    categoryBitmaps.assign(size_t(bitmapCount) * words, 0);
    for (int r = 0; r < n; ++r)
        if (const std::int32_t b = categoryBitmap[categoryOf[size_t(r)]]; b >= 0)
            categoryBitmaps[size_t(b) * words + (size_t(r) >> 6)] |= Word(1) << (r & 63);

    buildLists();
    // Room after the last text for searches that read a few units ahead.
    text.append(QString(16, QChar(u' ')));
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

std::vector<int> ProductIndex::Matches::rows(qsizetype first, qsizetype length) const {
    std::vector<int> out;
    if (first < 0 || length <= 0 || first >= m_count) return out;
    const size_t wanted = size_t(std::min(length, m_count - first));
    out.reserve(wanted);
    qsizetype skip = first;
    for (size_t w = 0; w < m_bits.size() && out.size() < wanted; ++w) {
        Word word = m_bits[w];
        const int ones = std::popcount(word);
        if (skip >= ones) {
            skip -= ones;
            continue;
        }
        for (; skip > 0; --skip) word &= word - 1;
        while (word && out.size() < wanted) {
            out.push_back(int(w * 64) + std::countr_zero(word));
            word &= word - 1;
        }
    }
    return out;
}

std::vector<int> ProductIndex::rows(QStringView query, const Filter& filter) const {
    return matches(query, filter).all();
}

ProductIndex::Matches ProductIndex::matches(QStringView query, const Filter& filter) const {
    const Data& x = *d;
    Matches out;
    std::vector<Word>& bits = out.m_bits;
    bits.assign(x.words, 0);

    int key = -1;
    const bool byKey = filter.categoryKey.has_value();
    if (byKey) key = x.keyNumber.value(*filter.categoryKey, -1);
    // The rows of the category asked for.
    const auto categoryBits = [&] {
        std::vector<Word> rows(x.words, 0);
        for (size_t c = 0; c < x.categoryText.size(); ++c) {
            if (x.categoryKeyOf[c] == key) x.addCategory(c, rows);
        }
        return rows;
    };
    const auto listBits = [&](const Data::List& list) {
        return x.bitmaps.data() + size_t(list.bitmap) * x.words;
    };
    // Calls `visit` with the rows of a list, in order.
    const auto eachRow = [&](const Data::List& list, auto&& visit) {
        if (list.bitmap >= 0) {
            const Word* from = listBits(list);
            for (size_t w = 0; w < x.words; ++w) {
                for (Word word = from[w]; word; word &= word - 1)
                    visit(int(w * 64) + std::countr_zero(word));
            }
        } else {
            for (std::uint32_t i = 0; i < list.count; ++i) visit(int(x.listRows[list.offset + i]));
        }
    };
    const auto addList = [&](const Data::List& list) {
        if (list.bitmap >= 0) {
            const Word* from = listBits(list);
            for (size_t w = 0; w < x.words; ++w) bits[w] |= from[w];
        } else {
            eachRow(list, [&](int r) { setBit(bits, r); });
        }
    };

    if (byKey && key < 0) {
        // No row of the index has this category.
    } else if (query.isEmpty()) {
        if (byKey) {
            bits = categoryBits();
        } else {
            std::fill(bits.begin(), bits.end(), ~Word(0));
            if (x.n % 64) bits.back() = (Word(1) << (x.n % 64)) - 1;
        }
    } else {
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
            // Every pair of the text, shortest list first: a row must be on all of them, and
            // then really hold the text.
            std::vector<int> pairs;
            for (size_t i = 0; i + 1 < ids.size(); ++i) {
                const int list = x.pairList(ids[i], ids[i + 1]);
                if (std::find(pairs.begin(), pairs.end(), list) == pairs.end())
                    pairs.push_back(list);
            }
            std::sort(pairs.begin(), pairs.end(), [&](int a, int b) {
                return x.lists[size_t(a)].count < x.lists[size_t(b)].count;
            });
            const Data::List& first = x.lists[size_t(pairs.front())];
            const bool exact = query.size() == 2 && ids[0] != x.other && ids[1] != x.other;
            if (exact) {
                addList(first);
            } else if (first.count > 0 && first.bitmap >= 0) {
                // All the lists are bitmaps (none is shorter than the first).
                std::vector<const Word*> all;
                for (int list : pairs) all.push_back(listBits(x.lists[size_t(list)]));
                const auto candidates = [&](size_t w) {
                    Word word = ~Word(0);
                    for (const Word* list : all) word &= list[w];
                    return word;
                };
                // The texts of the next word's rows are fetched from memory while this word's are
                // read: the rows lie far apart in a large list, and waiting for each costs more
                // than the search.
                Word next = x.words ? candidates(0) : 0;
                for (size_t w = 0; w < x.words; ++w) {
                    Word word = next;
                    next = w + 1 < x.words ? candidates(w + 1) : 0;
                    for (Word ahead = next; ahead; ahead &= ahead - 1)
                        prefetch(x.text.constData() +
                                 x.start[(w + 1) * 64 + size_t(std::countr_zero(ahead))]);
                    for (; word; word &= word - 1) {
                        const int r = int(w * 64) + std::countr_zero(word);
                        if (x.textHolds(r, query)) bits[w] |= Word(1) << (r & 63);
                    }
                }
            } else if (first.count > 0) {
                std::vector<const Word*> others;
                for (size_t i = 1; i < pairs.size(); ++i)
                    if (const Data::List& list = x.lists[size_t(pairs[i])]; list.bitmap >= 0)
                        others.push_back(listBits(list));
                eachRow(first, [&](int r) {
                    for (const Word* list : others)
                        if (!testBit(list, r)) return;
                    if (x.textHolds(r, query)) setBit(bits, r);
                });
            }
        }

        // Categories: few distinct texts, each tested once.
        for (size_t c = 0; c < x.categoryText.size(); ++c) {
            if (x.categoryText[c].contains(query)) x.addCategory(c, bits);
        }
        if (byKey) {
            const std::vector<Word> rows = categoryBits();
            for (size_t w = 0; w < x.words; ++w) bits[w] &= rows[w];
        }
    }

    // The stock and status filters, a bitmap each.
    if (filter.stock) {
        const quint8 wanted = quint8(*filter.stock);
        for (size_t w = 0; w < x.words; ++w) {
            Word any = 0;
            for (int c = 0; c < 3; ++c)
                if (wanted & (1 << c)) any |= x.stockBits[size_t(c) * x.words + w];
            bits[w] &= any;
        }
    }
    if (filter.deactivated) {
        const Word* off = x.deactivatedBits.data();
        for (size_t w = 0; w < x.words; ++w) bits[w] &= *filter.deactivated ? off[w] : ~off[w];
    }

    // Rows replaced since the index was made, tested as they are now.
    for (const Patch& p : m_patches) {
        const Word bit = Word(1) << (p.row & 63);
        Word& word = bits[size_t(p.row) >> 6];
        word = patchPasses(p, query, filter) ? word | bit : word & ~bit;
    }

    for (const Word word : bits) out.m_count += std::popcount(word);
    return out;
}
