/*
 * Turns a seed and a corpus into an endless run of fuzz inputs. The constructor parses what it can
 * of the corpus and gathers its values, member names and scalars; after that these pools are only
 * read. Mutator::next() then either changes nodes of a parsed value, by way of structured(),
 * mutateValue() and changeNode(), or edits the raw bytes of a corpus item. Each random choice goes
 * through below(), which advances the one shared state, so adding, dropping or reordering a single
 * draw changes every input after it. jsonText() stands apart from that state and writes a value as
 * text.
 */
#include "mutator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <array>
#include <cmath>
#include <limits>

namespace {

// `out` is written only on success, so a caller must test the result before using it.
bool parseAny(const QByteArray& text, QJsonValue& out) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) return false;
    out = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    return true;
}

// Walks the tree depth first and keeps each member name and each distinct scalar once, in the
// order first met. {"id":1,"items":[{"id":1}]} gives the names id and items and the single leaf 1.
// Without the `contains` tests, a value repeated through the corpus would be drawn more often than
// a rare one. Empty objects and arrays add no leaf.
void collect(const QJsonValue& value, QStringList& keys, QList<QJsonValue>& leaves) {
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!keys.contains(it.key())) keys.append(it.key());
            collect(it.value(), keys, leaves);
        }
    } else if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) collect(element, keys, leaves);
    } else if (!leaves.contains(value)) {
        leaves.append(value);
    }
}

// A number as the JSON reader would give it back from text: whole numbers of up to 15 digits as
// integers, other finite numbers as doubles; no JSON text holds an infinite number.
QJsonValue number(double d) {
    // Reached by sums as well as by bad text: 1e300 scaled by 1e10 overflows to infinity and
    // becomes null here.
    if (!std::isfinite(d)) return QJsonValue(QJsonValue::Null);
    // The size test comes before the cast, because casting a double outside the range of qint64 is
    // undefined. -0.0 passes both tests and comes out as the integer 0, while 99999.995 and 1e19
    // stay doubles.
    if (std::trunc(d) == d && std::fabs(d) < 1e15) return QJsonValue(qint64(d));
    return QJsonValue(d);
}

// Counts the value itself and everything below it, but not member names: {"a":[1,2]} is 4 nodes.
// The result is at least 1, and it must count the same nodes as mutateValue() steps through, since
// structured() draws a node number from it.
int countNodes(const QJsonValue& value) {
    int n = 1;
    if (value.isObject())
        for (const QJsonValue& v : value.toObject()) n += countNodes(v);
    else if (value.isArray())
        for (const QJsonValue& v : value.toArray()) n += countNodes(v);
    return n;
}

// Texts that readers of numbers, dates, flags, messages and menus trip over.
const std::array<const char*, 42> kTexts = {"",
                                            " ",
                                            "\t\n",
                                            "0",
                                            "-0",
                                            "1",
                                            "-1",
                                            "007",
                                            " 42 ",
                                            "1.5",
                                            "-1.5",
                                            "1e3",
                                            "0x10",
                                            "2147483647",
                                            "-2147483648",
                                            "2147483648",
                                            "9007199254740993",
                                            "9223372036854775807",
                                            "-9223372036854775808",
                                            "9223372036854775808",
                                            "-9223372036854775809",
                                            "18446744073709551615",
                                            "99999999999999999999999999",
                                            "1e309",
                                            "-1e309",
                                            "NaN",
                                            "nan",
                                            "inf",
                                            "-Infinity",
                                            "true",
                                            "null",
                                            "2026-01-03T09:15:00.000000Z",
                                            "2026-02-30",
                                            "9999-12-31T23:59:59+14:00",
                                            "0000-00-00 00:00:00",
                                            "2026-01-03T25:61:61-99:99",
                                            "&Save && close",
                                            "%1 %2 %n",
                                            "<b>bold</b>",
                                            "\xe2\x82\xa6 1,234.50",
                                            "a/../b",
                                            "\xf0\x9f\x9b\x92"};

// Numbers at and past the edges of the integer types and of exact doubles.
const std::array<double, 22> kNumbers = {0.0,
                                         -0.0,
                                         1.0,
                                         -1.0,
                                         0.5,
                                         -2.5,
                                         99999.995,
                                         2147483647.0,
                                         -2147483648.0,
                                         2147483648.0,
                                         4294967296.0,
                                         9007199254740992.0,
                                         9007199254740994.0,
                                         -9007199254740994.0,
                                         9223372036854775807.0,
                                         -9223372036854775808.0,
                                         18446744073709551616.0,
                                         1e19,
                                         -1e19,
                                         1e300,
                                         -1e300,
                                         4.9e-324};

}  // namespace

namespace {
// Works on one UTF-16 unit at a time. That is enough because surrogates leave as escapes, so no
// four-byte UTF-8 form is ever needed.
void writeString(const QString& text, QByteArray& out) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == u'"' || u == u'\\') {
            out += '\\';
            out += char(u);
        } else if (u < 0x20 || (u >= 0xd800 && u < 0xe000)) {
            // Controls and surrogates as escapes: a pair stays a pair, a lone one stays lone.
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) out += hex[(u >> shift) & 0xf];
        } else if (u < 0x80) {
            out += char(u);
        } else if (u < 0x800) {
            out += char(0xc0 | (u >> 6));
            out += char(0x80 | (u & 0x3f));
        } else {
            // For example 0x20a6 splits into 2, 0x02 and 0x26, which gives the bytes e2 82 a6.
            out += char(0xe0 | (u >> 12));
            out += char(0x80 | ((u >> 6) & 0x3f));
            out += char(0x80 | (u & 0x3f));
        }
    }
    out += '"';
}

// A compact JSON writer for the mutator's output (QJsonDocument's is several times slower).
void write(const QJsonValue& value, QByteArray& out) {
    switch (value.type()) {
        case QJsonValue::Object: {
            const QJsonObject object = value.toObject();
            out += '{';
            bool first = true;
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (!first) out += ',';
                first = false;
                writeString(it.key(), out);
                out += ':';
                write(it.value(), out);
            }
            out += '}';
            break;
        }
        case QJsonValue::Array: {
            out += '[';
            bool first = true;
            for (const QJsonValue& element : value.toArray()) {
                if (!first) out += ',';
                first = false;
                write(element, out);
            }
            out += ']';
            break;
        }
        case QJsonValue::String:
            writeString(value.toString(), out);
            break;
        case QJsonValue::Double: {
            if (value.toVariant().typeId() == QMetaType::LongLong) {
                out += QByteArray::number(value.toInteger());
                break;
            }
            // Seventeen significant digits are enough for any finite double to be read back as the
            // same double. Smaller whole numbers are printed as plain integers, with the same
            // limit as in number().
            const double d = value.toDouble();
            if (!std::isfinite(d))
                out += "null";
            else if (std::trunc(d) == d && std::fabs(d) < 1e15)
                out += QByteArray::number(qint64(d));
            else
                out += QByteArray::number(d, 'g', 17);
            break;
        }
        case QJsonValue::Bool:
            out += value.toBool() ? "true" : "false";
            break;
        // Takes null and undefined alike, so that an undefined value still leaves valid JSON
        // behind.
        default:
            out += "null";
            break;
    }
}
}  // namespace

QByteArray jsonText(const QJsonValue& value) {
    QByteArray out;
    // Room for small outputs without regrowing; longer ones still grow as they are appended.
    out.reserve(4096);
    write(value, out);
    return out;
}

// The multiplier is odd, so different seeds give different starting states, and the added constant
// keeps seed 0 from starting at state 0.
Mutator::Mutator(std::uint64_t seed, QList<QByteArray> corpus)
    : m_state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull), m_corpus(std::move(corpus)) {
    // next() and the splice in bytes() index the corpus without a size test, so it must hold at
    // least one item.
    if (m_corpus.isEmpty()) m_corpus.append(QByteArray("{}"));
    for (const QByteArray& item : std::as_const(m_corpus)) {
        QJsonValue value;
        // An item that does not parse stays in m_corpus for the byte edits; it just adds no value,
        // name or leaf. m_values and m_leaves can therefore end up empty, and their users test for
        // that.
        if (!parseAny(item, value)) continue;
        m_values.append(value);
        collect(value, m_keys, m_leaves);
    }
    // changeNode() takes m_keys[0] and random names without a test, so the list is never left
    // empty, even for a corpus of `{}` or of bare arrays.
    if (m_keys.isEmpty())
        m_keys = {QStringLiteral("data"), QStringLiteral("message"), QStringLiteral("id")};
}

std::uint64_t Mutator::below(std::uint64_t n) {
    // splitmix64: the same numbers on every machine and standard library.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The result lies in 0 to n - 1. For n == 0 it is 0, which is no valid index into an empty
    // list, so callers that index must rule that out first. The state has moved on by then, so
    // even such a call uses up one draw.
    return n == 0 ? 0 : z % n;
}

// Picks one of nine kinds with equal odds, whatever stood in the place before, so a reader meets
// types it did not expect. The last kind can put a whole document inside another, and repeated
// rounds can nest these further.
QJsonValue Mutator::interestingValue() {
    switch (below(9)) {
        case 0:
            return QJsonValue(QString::fromUtf8(kTexts[below(kTexts.size())]));
        case 1:
            if (chance(20)) {
                // The ends of 64-bit whole numbers, written as whole numbers.
                return chance(50) ? QJsonValue(std::numeric_limits<qint64>::min())
                                  : QJsonValue(std::numeric_limits<qint64>::max());
            }
            // The table holds doubles, so its 9223372036854775807.0 is really 2^63, one past the
            // largest qint64. The exact ends come only from the branch above.
            return number(kNumbers[below(kNumbers.size())]);
        case 2:
            return QJsonValue(QJsonValue::Null);
        case 3:
            return QJsonValue(chance(50));
        case 4:
            return chance(50) ? QJsonValue(QJsonArray{}) : QJsonValue(QJsonObject{});
        case 5:
            return QJsonValue(QJsonArray{QJsonValue(QJsonValue::Null)});
        case 6: {
            // A value seen elsewhere in the corpus, perhaps of another member.
            if (m_leaves.isEmpty()) return QJsonValue(QJsonValue::Null);
            // Leaves are distinct, so each scalar has the same odds however often the corpus
            // repeats it.
            return m_leaves[qsizetype(below(std::uint64_t(m_leaves.size())))];
        }
        case 7:
            return QJsonValue(QString(qsizetype(1 + below(3000)), QChar(u'x')));
        default: {
            // A whole corpus item in place of one value.
            if (m_values.isEmpty()) return QJsonValue(QJsonObject{});
            return m_values[qsizetype(below(std::uint64_t(m_values.size())))];
        }
    }
}

// Three of the eight cases replace the node outright. The others fit certain types and fall back
// to interestingValue() for the rest, so a bool or null is either replaced or wrapped. The result
// can equal the node, as when an empty array is to have an element repeated.
QJsonValue Mutator::changeNode(const QJsonValue& node) {
    switch (below(8)) {
        case 0:
        case 1:
        case 2:
            return interestingValue();
        case 3:
            if (node.isDouble()) {
                // Near the value: off by one, negated, scaled.
                const double d = node.toDouble();
                // From 100 these are 101, 99, -100, 1e12 and 33.33…; number() then restores the
                // integer form where it fits.
                const std::array<double, 5> near = {d + 1, d - 1, -d, d * 1e10, d / 3};
                return number(near[below(near.size())]);
            }
            if (node.isString())
                return QJsonValue(node.toString() +
                                  QString::fromUtf8(kTexts[below(kTexts.size())]));
            return interestingValue();
        case 4:
            // The same value in its other form: numbers as texts, texts as numbers.
            if (node.isDouble()) return QJsonValue(QString::number(node.toDouble(), 'g', 17));
            if (node.isString()) {
                bool ok = false;
                const double d = node.toString().toDouble(&ok);
                // " 42 " becomes 42, while text that is no number, or one too large for a double,
                // becomes null.
                return ok ? number(d) : QJsonValue(QJsonValue::Null);
            }
            return interestingValue();
        case 5:
            if (node.isObject()) {
                QJsonObject object = node.toObject();
                // Overwrites the member if the object already has that name, and adds it
                // otherwise.
                object.insert(m_keys[qsizetype(below(std::uint64_t(m_keys.size())))],
                              interestingValue());
                return object;
            }
            if (node.isArray()) {
                QJsonArray array = node.toArray();
                if (!array.isEmpty()) {
                    // Copied out before the array grows; one to eight more copies then go at the
                    // end.
                    const QJsonValue repeated =
                        array.at(qsizetype(below(std::uint64_t(array.size()))));
                    for (std::uint64_t n = 1 + below(8); n > 0; --n) array.append(repeated);
                }
                return array;
            }
            return interestingValue();
        case 6:
            // The emptiness test guards the index below: below(0) gives 0, and an empty key list
            // has no entry 0.
            if (node.isObject() && !node.toObject().isEmpty()) {
                QJsonObject object = node.toObject();
                object.remove(object.keys().at(qsizetype(below(std::uint64_t(object.size())))));
                return object;
            }
            if (node.isArray() && !node.toArray().isEmpty()) {
                QJsonArray array = node.toArray();
                array.removeAt(qsizetype(below(std::uint64_t(array.size()))));
                return array;
            }
            return interestingValue();
        default:
            // Wrapped one level deeper.
            return chance(50) ? QJsonValue(QJsonArray{node})
                              : QJsonValue(QJsonObject{{m_keys[0], node}});
    }
}

// Rebuilds `value` with node number `target` (counted depth first) changed.
QJsonValue Mutator::mutateValue(const QJsonValue& value, int& target, int depth) {
    // `target` is shared by the whole recursion and drops by one per node visited; below zero
    // means the change is made. In {"a":1,"b":2} with target 2, the root takes it to 1, a to 0,
    // and b is changed and leaves -1.
    if (target-- == 0) return changeNode(value);
    // Bounds the recursion. countNodes() still counts what lies deeper, so for such a value the
    // change may land on a later node or on none.
    if (depth > 64) return value;
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end() && target >= 0; ++it) {
            const QJsonValue changed = mutateValue(it.value(), target, depth + 1);
            if (target < 0) {
                // The containers are copies, so each level has to put the changed child back for
                // the change to reach the root.
                it.value() = changed;
                break;
            }
        }
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size() && target >= 0; ++i) {
            const QJsonValue changed = mutateValue(array.at(i), target, depth + 1);
            if (target < 0) {
                array.replace(i, changed);
                break;
            }
        }
        return array;
    }
    return value;
}

QJsonValue Mutator::structured(const QJsonValue& seed) {
    QJsonValue value = seed;
    for (std::uint64_t rounds = 1 + below(4); rounds > 0; --rounds) {
        // Counted afresh each round, because the round before may have added or removed nodes.
        int target = int(below(std::uint64_t(countNodes(value))));
        value = mutateValue(value, target, 0);
    }
    return value;
}

// Takes its input by value, so the corpus item it came from stays as it was. One to four edits
// follow one another, each on the result of the last.
QByteArray Mutator::bytes(QByteArray input) {
    static const std::array<const char*, 14> kTokens = {"null",    "true",   "-9223372036854775808",
                                                        "1e999",   "\"\"",   "[",
                                                        "]",       "{",      "}",
                                                        ",",       ":",      "\"",
                                                        "\\u0000", "\\ud800"};
    for (std::uint64_t rounds = 1 + below(4); rounds > 0; --rounds) {
        const qsizetype size = input.size();
        // Either a valid index or 0 for empty input; the cases that touch an existing byte test
        // `size` first.
        const qsizetype at = size ? qsizetype(below(std::uint64_t(size))) : 0;
        switch (below(6)) {
            case 0:
                if (size) input[at] = char(input[at] ^ char(1u << below(8)));
                break;
            case 1:
                if (size) input[at] = char(below(256));
                break;
            case 2:
                input.insert(at, kTokens[below(kTokens.size())]);
                break;
            case 3:
                // Removes 1 to 16 bytes, but never past the end: with 20 bytes and `at` 18, at
                // most 2.
                if (size)
                    input.remove(
                        at, qsizetype(1 + below(std::uint64_t(qMin<qsizetype>(16, size - at)))));
                break;
            case 4:
                input.truncate(at);
                break;
            default: {
                // Splice: the head of this input and the tail of another.
                const QByteArray& other =
                    m_corpus[qsizetype(below(std::uint64_t(m_corpus.size())))];
                // The other item may be empty or the same one; neither needs special care beyond
                // this index.
                const qsizetype from =
                    other.isEmpty() ? 0 : qsizetype(below(std::uint64_t(other.size())));
                input = input.left(at) + other.mid(from);
                break;
            }
        }
    }
    return input;
}

Fuzz::Input Mutator::next() {
    // With no parsed value the chance is not even drawn, and every input comes from the byte
    // edits. Otherwise about four in five are structured.
    if (!m_values.isEmpty() && chance(80))
        return Fuzz::Input(structured(m_values[qsizetype(below(std::uint64_t(m_values.size())))]));
    return Fuzz::Input(bytes(m_corpus[qsizetype(below(std::uint64_t(m_corpus.size())))]));
}
