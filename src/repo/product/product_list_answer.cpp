#include "repo/product/product_list_answer.h"

#include "repo/api_call.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace ProductListAnswer {

QList<Product> read(int httpStatus, const QByteArray& body, ProductReadContext& context) {
    const bool ok = httpStatus == 200 || httpStatus == 201;
    if (ok) {
        if (auto products = readUsual(body, context)) return std::move(*products);
    }
    ApiResponse response;
    response.status = httpStatus;
    response.body = body;
    const QJsonDocument doc = ApiCall::decode(response);
    const QJsonValue data = doc.object().value("data"_L1);
    if (ok && ApiCall::statusIsSuccess(doc) && !data.isNull() && !data.isUndefined()) {
        if (!data.isArray()) throw AppError(u"Unexpected response format: \"data\" is not a list"_s);
        const QJsonArray list = data.toArray();
        QList<Product> products;
        products.reserve(list.size());
        for (const QJsonValue& element : list) {
            if (!element.isObject()) throw AppError(u"Unexpected response format: a product is not an object"_s);
            products.append(Product::fromFields(ProductFields::of(element.toObject()), context));
        }
        return products;
    }
    throw AppError(ApiCall::message(doc).value_or(u"Failed to fetch products"_s));
}

namespace {

// Texts that repeat from product to product (categories, vendors, stock texts, dates, image
// paths) are made once and shared; keyed by their bytes in the answer.
class TextPool {
public:
    const QString& get(std::string_view raw, bool ascii) {
        auto it = m_texts.find(raw);
        if (it == m_texts.end())
            it = m_texts.emplace(raw, ascii ? QString::fromLatin1(raw.data(), qsizetype(raw.size()))
                                            : QString::fromUtf8(raw.data(), qsizetype(raw.size())))
                     .first;
        return it->second;
    }

private:
    std::unordered_map<std::string_view, QString> m_texts;
};

// A strict reader of the JSON subset described in the header. Every method returns false at
// the first thing outside it; the caller then gives up.
class Scanner {
public:
    explicit Scanner(QByteArrayView bytes) : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    bool atEnd() const { return m_at == m_end; }
    void skipSpace() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t')) ++m_at;
    }
    bool take(char c) {
        skipSpace();
        if (m_at == m_end || *m_at != c) return false;
        ++m_at;
        return true;
    }
    char peek() {
        skipSpace();
        return m_at == m_end ? '\0' : *m_at;
    }

    // A member name written without escapes.
    bool key(std::string_view& name) {
        std::string_view raw;
        bool escaped = false;
        bool ascii = true;
        if (!rawString(raw, escaped, ascii) || escaped || (!ascii && !validUtf8(raw)) || !take(':')) return false;
        name = raw;
        return true;
    }

    // A string; shared through `pool` when given.
    bool string(QString& out, TextPool* pool) {
        std::string_view raw;
        bool escaped = false;
        bool ascii = true;
        if (!rawString(raw, escaped, ascii)) return false;
        if (escaped) return unescape(raw, out);
        if (!ascii && !validUtf8(raw)) return false;
        if (pool) {
            out = pool->get(raw, ascii);
        } else {
            out = ascii ? QString::fromLatin1(raw.data(), qsizetype(raw.size()))
                        : QString::fromUtf8(raw.data(), qsizetype(raw.size()));
        }
        return true;
    }

    // A text, number, flag or null.
    bool scalar(JsonMember& out, TextPool* pool) {
        out = JsonMember();
        switch (peek()) {
            case '"':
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
                return number(out.value);
        }
    }

    // Any value, read only to be sure it is well formed.
    bool skipValue(int depth = 0) {
        if (depth > 32) return false;
        const char c = peek();
        if (c == '{') {
            ++m_at;
            if (take('}')) return true;
            do {
                std::string_view name;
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

private:
    bool word(const char* w) {
        const size_t n = std::strlen(w);
        if (size_t(m_end - m_at) < n || std::memcmp(m_at, w, n) != 0) return false;
        m_at += n;
        return true;
    }

    // The bytes between the quotes; `escaped` when they hold a backslash, `ascii` when no byte is
    // above 0x7F. Control characters inside are not taken.
    bool rawString(std::string_view& raw, bool& escaped, bool& ascii) {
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
                escaped = true;
                if (++m_at == m_end) return false;
            } else if (c >= 0x80) {
                ascii = false;
            }
            ++m_at;
        }
        return false;
    }

    static bool isNonCharacter(char32_t cp) { return (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE; }

    // Well-formed UTF-8 without surrogates, overlong forms or non-characters.
    static bool validUtf8(std::string_view s) {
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
            if (end - p <= extra) return false;
            for (int i = 1; i <= extra; ++i) {
                if ((p[i] & 0xC0) != 0x80) return false;
                cp = (cp << 6) | (p[i] & 0x3F);
            }
            if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
            if ((cp >= 0xD800 && cp <= 0xDFFF) || isNonCharacter(cp)) return false;
            p += extra + 1;
        }
        return true;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    static bool hex4(std::string_view s, size_t at, char32_t& out) {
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
    static bool unescape(std::string_view raw, QString& out) {
        QString text;
        text.reserve(qsizetype(raw.size()));
        size_t i = 0;
        while (i < raw.size()) {
            size_t plain = i;
            while (plain < raw.size() && raw[plain] != '\\') ++plain;
            if (plain > i) {
                const std::string_view part = raw.substr(i, plain - i);
                if (!validUtf8(part)) return false;
                text += QString::fromUtf8(part.data(), qsizetype(part.size()));
                i = plain;
                continue;
            }
            if (i + 1 >= raw.size()) return false;
            const char e = raw[i + 1];
            i += 2;
            switch (e) {
                case '"': text += u'"'; continue;
                case '\\': text += u'\\'; continue;
                case '/': text += u'/'; continue;
                case 'b': text += u'\b'; continue;
                case 'f': text += u'\f'; continue;
                case 'n': text += u'\n'; continue;
                case 'r': text += u'\r'; continue;
                case 't': text += u'\t'; continue;
                case 'u': break;
                default: return false;
            }
            char32_t unit = 0;
            if (!hex4(raw, i, unit)) return false;
            i += 4;
            if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                char32_t low = 0;
                if (i + 1 >= raw.size() || raw[i] != '\\' || raw[i + 1] != 'u' || !hex4(raw, i + 2, low) ||
                    low < 0xDC00 || low > 0xDFFF)
                    return false;
                i += 6;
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

    // -?(0|[1-9][0-9]*)(.[0-9]+)? with at most 17 digits; whole numbers of up to 18 digits become
    // JSON integers, as QJsonDocument makes them. Exponents and a whole negative zero are left out.
    bool number(QJsonValue& out) {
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
        if (p != m_end && (*p == 'e' || *p == 'E' || (*p >= '0' && *p <= '9'))) return false;
        if (from != digits && *digits == '0' && whole == 1 && fraction == 0) return false;  // -0
        if (fraction == 0) {
            if (whole > 18) return false;
            qint64 n = 0;
            std::from_chars(digits, p, n);
            out = QJsonValue(from != digits ? -n : n);
        } else {
            if (whole + fraction > 17) return false;
            double d = 0;
            if (std::from_chars(from, p, d).ec != std::errc()) return false;
            out = QJsonValue(d);
        }
        m_at = p;
        return true;
    }

    const char* m_at;
    const char* m_end;
};

int memberOf(std::string_view name) {
    for (int i = 0; i < ProductFields::kMemberCount; ++i) {
        const QLatin1StringView known = ProductFields::kNames[i];
        if (size_t(known.size()) == name.size() && std::memcmp(known.data(), name.data(), name.size()) == 0)
            return i;
    }
    return -1;
}

// The members whose texts usually repeat from product to product.
bool pooled(int member) {
    switch (member) {
        case ProductFields::kCategory:
        case ProductFields::kVendor:
        case ProductFields::kDescription:
        case ProductFields::kProductStatus:
        case ProductFields::kBarcodeImageUrl:
        case ProductFields::kBarcodeImage:
        case ProductFields::kCreatedAt:
        case ProductFields::kUpdatedAt:
            return true;
        default:
            return false;
    }
}

bool readHistoryEntry(Scanner& in, HistoryFields& entry, TextPool& pool) {
    entry = HistoryFields();
    if (!in.take('{')) return false;  // not an object: the general reading refuses it
    if (in.take('}')) return true;
    unsigned seen = 0;
    do {
        std::string_view name;
        if (!in.key(name)) return false;
        static constexpr std::string_view kKeys[] = {"action", "quantityChanged", "finalQuantity", "timestamp"};
        JsonMember* const targets[] = {&entry.action, &entry.quantityChanged, &entry.finalQuantity, &entry.timestamp};
        JsonMember* target = nullptr;
        unsigned bit = 0;
        for (int i = 0; i < 4; ++i) {
            if (name == kKeys[i]) {
                target = targets[i];
                bit = 1u << i;
            }
        }
        if (!target) {
            if (!in.skipValue()) return false;
            continue;
        }
        if (seen & bit) return false;
        seen |= bit;
        if (!in.scalar(*target, &pool)) return false;
    } while (in.take(','));
    return in.take('}');
}

bool readProduct(Scanner& in, ProductFields& fields, TextPool& pool) {
    fields.clear();
    if (!in.take('{')) return false;
    if (in.take('}')) return true;
    quint32 seen = 0;
    do {
        std::string_view name;
        if (!in.key(name)) return false;
        const int member = memberOf(name);
        if (member < 0) {
            if (!in.skipValue()) return false;
            continue;
        }
        if (seen & (1u << member)) return false;
        seen |= 1u << member;
        if (member == ProductFields::kImages && in.peek() == '[') {
            in.take('[');
            fields.imagesIsList = true;
            if (in.take(']')) continue;
            do {
                JsonMember image;
                if (!in.scalar(image, &pool)) return false;
                fields.images.append(std::move(image));
            } while (in.take(','));
            if (!in.take(']')) return false;
        } else if (member == ProductFields::kHistory && in.peek() == '[') {
            in.take('[');
            fields.historyIsList = true;
            if (in.take(']')) continue;
            do {
                HistoryFields entry;
                if (!readHistoryEntry(in, entry, pool)) return false;
                fields.history.append(std::move(entry));
            } while (in.take(','));
            if (!in.take(']')) return false;
        } else if (member == ProductFields::kHistory) {
            // Anything but a list is no history; read only to be sure it is well formed.
            if (!in.skipValue()) return false;
        } else if (!in.scalar(fields.member[member], pooled(member) ? &pool : nullptr)) {
            return false;
        }
    } while (in.take(','));
    return in.take('}');
}

}  // namespace

std::optional<QList<Product>> readUsual(QByteArrayView body, ProductReadContext& context) {
    try {
        Scanner in(body);
        TextPool pool;
        QList<Product> products;
        bool sawData = false;
        bool sawStatus = false;
        bool success = false;
        if (!in.take('{') || in.take('}')) return std::nullopt;
        ProductFields fields;
        do {
            std::string_view name;
            if (!in.key(name)) return std::nullopt;
            if (name == "data") {
                if (sawData || !in.take('[')) return std::nullopt;
                sawData = true;
                if (in.take(']')) continue;
                do {
                    if (!readProduct(in, fields, pool)) return std::nullopt;
                    products.append(Product::fromFields(fields, context));
                } while (in.take(','));
                if (!in.take(']')) return std::nullopt;
            } else if (name == "status") {
                QString status;
                if (sawStatus || in.peek() != '"' || !in.string(status, nullptr)) return std::nullopt;
                sawStatus = true;
                success = status == "success"_L1;
            } else if (!in.skipValue()) {
                return std::nullopt;
            }
        } while (in.take(','));
        if (!in.take('}')) return std::nullopt;
        in.skipSpace();
        if (!in.atEnd() || !sawData || !success) return std::nullopt;
        return products;
    } catch (const AppError&) {
        // A product that does not read: the general reading decides what the answer says.
        return std::nullopt;
    }
}

}  // namespace ProductListAnswer
