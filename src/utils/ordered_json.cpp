#include "utils/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <cmath>

namespace {
// A text that JSON writes as it is between quotes: printable ASCII without quote or backslash.
bool isPlainText(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u > 0x7e || u == u'"' || u == u'\\') return false;
    }
    return true;
}

// One value as compact JSON text. The common members (keys, plain texts, whole numbers, flags)
// are written directly; anything else through Qt's writer, inside an array whose brackets are
// then cut off. Both give the same bytes.
QByteArray encode(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QByteArrayLiteral("null");
    case QJsonValue::Bool:
        return value.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QJsonValue::String: {
        const QString text = value.toString();
        if (isPlainText(text)) return '"' + text.toLatin1() + '"';
        break;
    }
    case QJsonValue::Double: {
        const double number = value.toDouble();
        constexpr double kExactWhole = 9007199254740992.0;  // 2^53
        if (number == std::trunc(number) && std::fabs(number) < kExactWhole &&
            !(number == 0 && std::signbit(number)))
            return QByteArray::number(static_cast<qint64>(number));
        break;
    }
    default:
        break;
    }
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

// A small scanner over JSON text that only needs to find member names: it trusts the text to be
// well-formed JSON (callers check that with QJsonDocument first) and stops quietly otherwise.
class Scanner {
public:
    explicit Scanner(const QByteArray& text) : m_text(text) {}

    void skipSpace() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r'))
            ++m_pos;
    }
    bool take(char c) {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool peek(char c) {
        skipSpace();
        return m_pos < m_text.size() && m_text[m_pos] == c;
    }
    // A string literal, decoded; nothing when there is none here.
    std::optional<QString> string() {
        skipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != '"') return std::nullopt;
        const qsizetype start = m_pos++;
        while (m_pos < m_text.size() && m_text[m_pos] != '"') m_pos += m_text[m_pos] == '\\' ? 2 : 1;
        if (m_pos >= m_text.size()) return std::nullopt;
        ++m_pos;
        const QByteArray literal = '[' + m_text.mid(start, m_pos - start) + ']';
        const QJsonDocument doc = QJsonDocument::fromJson(literal);
        if (!doc.isArray()) return std::nullopt;
        return doc.array().first().toString();
    }
    // Skips one value of any kind; false when the text ends first.
    bool skipValue() {
        skipSpace();
        if (m_pos >= m_text.size()) return false;
        const char c = m_text[m_pos];
        if (c == '"') return string().has_value();
        if (c == '{' || c == '[') {
            int depth = 0;
            while (m_pos < m_text.size()) {
                const char d = m_text[m_pos];
                if (d == '"') {
                    if (!string()) return false;
                    continue;
                }
                if (d == '{' || d == '[') ++depth;
                if (d == '}' || d == ']') --depth;
                ++m_pos;
                if (depth == 0) return true;
            }
            return false;
        }
        while (m_pos < m_text.size() && !QByteArrayView(",}] \t\r\n").contains(m_text[m_pos])) ++m_pos;
        return true;
    }
    // The keys of the object that starts here, each followed by `onValue` at its value.
    template <class F>
    bool members(F&& onKey) {
        if (!take('{')) return false;
        if (take('}')) return true;
        while (true) {
            const auto key = string();
            if (!key || !take(':')) return false;
            if (!onKey(*key)) return false;
            if (take(',')) continue;
            return take('}');
        }
    }

private:
    const QByteArray& m_text;
    qsizetype m_pos = 0;
};
}  // namespace

namespace OrderedJson {

Object::Object(std::initializer_list<QPair<QString, QJsonValue>> fields) {
    for (const auto& [key, value] : fields) insert(key, value);
}

Object::Object(const Fields& fields) {
    for (const auto& [key, value] : fields) insert(key, value);
}

Object& Object::put(const QString& key, QByteArray encoded) {
    for (auto& member : m_members) {
        if (member.first == key) {
            member.second = std::move(encoded);
            return *this;
        }
    }
    m_members.append({key, std::move(encoded)});
    return *this;
}

Object& Object::insert(const QString& key, const QJsonValue& value) { return put(key, encode(value)); }

Object& Object::insert(const QString& key, const Object& value) { return put(key, value.toJson()); }

Object& Object::insert(const QString& key, const QList<Object>& values) {
    QByteArray out("[");
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0) out += ',';
        out += values[i].toJson();
    }
    out += ']';
    return put(key, std::move(out));
}

Object& Object::insertReal(const QString& key, double value) {
    if (!std::isfinite(value)) return put(key, QByteArrayLiteral("null"));
    QByteArray text = QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains('.') && !text.contains('e') && !text.contains('E')) text += ".0";
    return put(key, std::move(text));
}

QStringList Object::keys() const {
    QStringList names;
    names.reserve(m_members.size());
    for (const auto& member : m_members) names.append(member.first);
    return names;
}

QByteArray Object::toJson() const {
    QByteArray out("{");
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (i > 0) out += ',';
        out += encode(QJsonValue(m_members[i].first));
        out += ':';
        out += m_members[i].second;
    }
    out += '}';
    return out;
}

QJsonObject Object::toObject() const { return QJsonDocument::fromJson(toJson()).object(); }

QByteArray write(const Fields& fields) { return Object(fields).toJson(); }

QStringList memberKeys(const QByteArray& json, QStringView member) {
    QStringList keys;
    Scanner top(json);
    top.members([&](const QString& key) {
        if (key != member || !top.peek('{')) return top.skipValue();
        QStringList found;
        const bool ok = top.members([&](const QString& inner) {
            if (!found.contains(inner)) found.append(inner);
            return top.skipValue();
        });
        if (ok) keys = found;  // a member written twice: the last one counts, as in QJsonObject
        return ok;
    });
    return keys;
}

}  // namespace OrderedJson
