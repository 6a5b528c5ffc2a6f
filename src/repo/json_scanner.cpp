/*
 * Walks an answer with one forward cursor and gives back texts, numbers or views of the bytes
 * themselves. Strings go through rawString first, which finds the closing quote and notes escapes
 * and non-ASCII bytes, so validUtf8 and unescape run just where they are needed. Views and pool
 * keys point into the answer, whose bytes must stay alive and unchanged while they are used. A
 * false result can leave the cursor in the middle of a value, so the caller should not read on
 * from there; knownValue is the exception, as it moves past white space at most.
 */
#include "repo/json_scanner.h"

#include <charconv>
#include <cstring>

namespace {

bool isNonCharacter(char32_t cp) {
    // The mask ignores the lowest bit and the plane, so the last two code points of each plane
    // match: 0x1FFFE and 0x1FFFF both give 0xFFFE.
    return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE;
}

// Well-formed UTF-8 without surrogates, overlong forms or non-characters.
bool validUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        // Starts at 0xC2 because 0xC0 and 0xC1 could only begin overlong forms of ASCII
        // characters.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The lead byte at p needs `extra` more bytes before the end; without this check the loop
        // below would read past the view.
        if (end - p <= extra) return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Catches overlong forms the lead byte does not reveal, such as E0 80 80, which would
        // decode to 0.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        if ((cp >= 0xD800 && cp <= 0xDFFF) || isNonCharacter(cp)) return false;
        p += extra + 1;
    }
    return true;
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool hex4(std::string_view s, size_t at, char32_t& out) {
    if (at + 4 > s.size()) return false;
    out = 0;
    for (size_t i = at; i < at + 4; ++i) {
        const int h = hex(s[i]);
        if (h < 0) return false;
        out = (out << 4) | char32_t(h);
    }
    return true;
}

// A string with escapes: the plain escapes and \u with whole surrogate pairs.
bool unescape(std::string_view raw, QString& out) {
    // Built in a local, so `out` is left untouched when a later escape turns out to be bad.
    QString text;
    text.reserve(qsizetype(raw.size()));
    size_t i = 0;
    while (i < raw.size()) {
        size_t plain = i;
        while (plain < raw.size() && raw[plain] != '\\') ++plain;
        if (plain > i) {
            const std::string_view part = raw.substr(i, plain - i);
            // Runs between backslashes can be checked one by one: a backslash is ASCII and cannot
            // occur inside a multi-byte character, so no valid character is split.
            if (!validUtf8(part)) return false;
            text += QString::fromUtf8(part.data(), qsizetype(part.size()));
            i = plain;
            continue;
        }
        if (i + 1 >= raw.size()) return false;
        const char e = raw[i + 1];
        i += 2;
        switch (e) {
            case '"':
                text += u'"';
                continue;
            case '\\':
                text += u'\\';
                continue;
            case '/':
                text += u'/';
                continue;
            case 'b':
                text += u'\b';
                continue;
            case 'f':
                text += u'\f';
                continue;
            case 'n':
                text += u'\n';
                continue;
            case 'r':
                text += u'\r';
                continue;
            case 't':
                text += u'\t';
                continue;
            case 'u':
                break;
            default:
                return false;
        }
        char32_t unit = 0;
        if (!hex4(raw, i, unit)) return false;
        i += 4;
        // A low half with no high half before it has no meaning alone.
        if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            char32_t low = 0;
            if (i + 1 >= raw.size() || raw[i] != '\\' || raw[i + 1] != 'u' ||
                !hex4(raw, i + 2, low) || low < 0xDC00 || low > 0xDFFF)
                return false;
            i += 6;
            // The pair is joined just to test for a non-character; the text receives the two
            // halves as they are. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            const char32_t cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            if (isNonCharacter(cp)) return false;
            text += QChar(char16_t(unit));
            text += QChar(char16_t(low));
            continue;
        }
        if (unit < 0x20 || isNonCharacter(unit)) return false;
        text += QChar(char16_t(unit));
    }
    out = std::move(text);
    return true;
}

QString textOf(std::string_view raw, bool ascii) {
    // For bytes below 0x80 Latin-1 and UTF-8 agree, so the simpler conversion gives the same text.
    // The UTF-8 branch expects bytes that were validated before.
    return ascii ? QString::fromLatin1(raw.data(), qsizetype(raw.size()))
                 : QString::fromUtf8(raw.data(), qsizetype(raw.size()));
}

}  // namespace

const QString& JsonTextPool::get(std::string_view raw, bool ascii) {
    auto it = m_texts.find(raw);
    // The text is made on a miss alone. References to map elements survive rehashing, so a
    // returned one stays valid as the pool grows.
    if (it == m_texts.end()) it = m_texts.emplace(raw, textOf(raw, ascii)).first;
    return it->second;
}

bool JsonScanner::key(std::string_view& name) {
    std::string_view raw;
    bool escaped = false;
    bool ascii = true;
    if (!rawString(raw, escaped, ascii) || escaped || (!ascii && !validUtf8(raw)) || !take(':'))
        return false;
    name = raw;
    return true;
}

bool JsonScanner::string(QString& out, JsonTextPool* pool) {
    std::string_view raw;
    bool escaped = false;
    bool ascii = true;
    if (!rawString(raw, escaped, ascii)) return false;
    // Escaped texts bypass the pool, whose entries are converted straight from the raw bytes and
    // would keep the backslashes.
    if (escaped) return unescape(raw, out);
    if (!ascii && !validUtf8(raw)) return false;
    out = pool ? pool->get(raw, ascii) : textOf(raw, ascii);
    return true;
}

bool JsonScanner::scalar(JsonMember& out, JsonTextPool* pool) {
    out = JsonMember();
    switch (peek()) {
        case '"':
            // An engaged `text` marks a string; the other cases leave it empty and fill `value`.
            out.text.emplace();
            return string(*out.text, pool);
        case 't':
            out.value = QJsonValue(true);
            return word("true");
        case 'f':
            out.value = QJsonValue(false);
            return word("false");
        case 'n':
            out.value = QJsonValue(QJsonValue::Null);
            return word("null");
        default:
            // Also reached at the end of the input and for '{' or '[', which number refuses.
            return number(out.value);
    }
}

bool JsonScanner::skipValue(int depth) {
    // Bounds the recursion, so deeply nested input cannot exhaust the stack.
    if (depth > 32) return false;
    const char c = peek();
    if (c == '{') {
        ++m_at;
        if (take('}')) return true;
        do {
            std::string_view name;
            // The test for a quote also refuses a trailing comma, as in {"a":1,}, where '}'
            // follows instead of a name.
            if (peek() != '"' || !key(name) || !skipValue(depth + 1)) return false;
        } while (take(','));
        return take('}');
    }
    if (c == '[') {
        ++m_at;
        if (take(']')) return true;
        do {
            if (!skipValue(depth + 1)) return false;
        } while (take(','));
        return take(']');
    }
    JsonMember ignored;
    return scalar(ignored, nullptr);
}

bool JsonScanner::rawValue(std::string_view& raw) {
    skipSpace();
    // Taken after the white space, so the view begins at the value's first byte; it ends right
    // after its last.
    const char* from = m_at;
    if (!skipValue()) return false;
    raw = std::string_view(from, size_t(m_at - from));
    return true;
}

bool JsonScanner::objectBytes(std::string_view& raw) {
    if (peek() != '{') return false;
    const char* from = m_at;
    int depth = 0;
    bool inString = false;
    for (; m_at != m_end; ++m_at) {
        const char c = *m_at;
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped byte, so \" does not end the string.
                if (++m_at == m_end) return false;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // Both kinds of bracket share one count, and those inside strings are ignored:
            // {"a":"}"} ends at its last brace.
            ++depth;
        } else if ((c == '}' || c == ']') && --depth == 0) {
            ++m_at;
            raw = std::string_view(from, size_t(m_at - from));
            return true;
        }
    }
    return false;
}

bool JsonScanner::knownValue(std::string_view known, std::string_view& raw) {
    skipSpace();
    const char* from = m_at;
    // Limited to objects and lists because they end with their own closing bracket. A bare number
    // would match too early: 12 is also the start of 123.
    if (known.empty() || (known.front() != '{' && known.front() != '[') || !word(known))
        return false;
    raw = std::string_view(from, known.size());
    return true;
}

bool JsonScanner::word(std::string_view w) {
    // Compares a prefix and does not look at what follows; after "trueX" the caller finds the 'X'
    // where a comma or closing bracket is due and gives up.
    if (size_t(m_end - m_at) < w.size() || std::memcmp(m_at, w.data(), w.size()) != 0) return false;
    m_at += w.size();
    return true;
}

// The bytes between the quotes; `escaped` when they hold a backslash, `ascii` when no byte is
// above 0x7F. Control characters inside are not taken.
bool JsonScanner::rawString(std::string_view& raw, bool& escaped, bool& ascii) {
    if (peek() != '"') return false;
    const char* from = ++m_at;
    while (m_at != m_end) {
        const unsigned char c = static_cast<unsigned char>(*m_at);
        if (c == '"') {
            raw = std::string_view(from, size_t(m_at - from));
            ++m_at;
            return true;
        }
        if (c < 0x20) return false;
        if (c == '\\') {
            // The flags are set here but not reset, so callers start with `escaped` false and
            // `ascii` true.
            escaped = true;
            if (++m_at == m_end) return false;
        } else if (c >= 0x80) {
            ascii = false;
        }
        ++m_at;
    }
    return false;
}

// -?(0|[1-9][0-9]*)(.[0-9]+)? with at most 17 digits; whole numbers of up to 18 digits become
// JSON integers, as QJsonDocument makes them. Exponents and a whole negative zero are left out.
bool JsonScanner::number(QJsonValue& out) {
    const char* from = m_at;
    const char* p = m_at;
    if (p != m_end && *p == '-') ++p;
    const char* digits = p;
    if (p == m_end || *p < '0' || *p > '9') return false;
    if (*p == '0') {
        ++p;
    } else {
        while (p != m_end && *p >= '0' && *p <= '9') ++p;
    }
    const ptrdiff_t whole = p - digits;
    ptrdiff_t fraction = 0;
    if (p != m_end && *p == '.') {
        const char* f = ++p;
        while (p != m_end && *p >= '0' && *p <= '9') ++p;
        fraction = p - f;
        if (fraction == 0) return false;
    }
    // A digit here can only follow a leading zero, so 012 is refused rather than read as 0.
    if (p != m_end && (*p == 'e' || *p == 'E' || (*p >= '0' && *p <= '9'))) return false;
    if (from != digits && *digits == '0' && whole == 1 && fraction == 0) return false;  // -0
    if (fraction == 0) {
        if (whole > 18) return false;
        qint64 n = 0;
        // Eighteen digits stay below 2^63, so neither the parse nor the negation can overflow. The
        // sign is applied afterwards: "-42" is read as 42, then negated.
        std::from_chars(digits, p, n);
        out = QJsonValue(from != digits ? -n : n);
    } else {
        // Counts the digits on both sides of the point: 12.50 has four, zeros included.
        if (whole + fraction > 17) return false;
        double d = 0;
        if (std::from_chars(from, p, d).ec != std::errc()) return false;
        out = QJsonValue(d);
    }
    // The cursor moves only once the number is accepted.
    m_at = p;
    return true;
}
