#pragma once

#include "models/json_member.h"

#include <QByteArrayView>
#include <QString>

#include <string_view>
#include <unordered_map>

// The list readers that take a long answer straight from its bytes share these two pieces: a
// strict scanner of a plain subset of JSON, and a pool that makes each repeated text once.
//
// The subset reads exactly as QJsonDocument reads it: strings in well-formed UTF-8 without
// non-characters, escapes with whole surrogate pairs, numbers without exponents (whole numbers of
// up to 18 digits become JSON integers, others need at most 17 digits). Whatever lies outside it
// makes the scanner give up; the reader then falls back to QJsonDocument.

// Texts that repeat from record to record (names, dates, statuses) are made once and shared;
// keyed by their bytes in the answer, which must outlive the pool.
class JsonTextPool {
public:
    const QString& get(std::string_view raw, bool ascii);

private:
    std::unordered_map<std::string_view, QString> m_texts;
};

// Every method returns false at the first thing outside the subset; the caller then gives up.
class JsonScanner {
public:
    explicit JsonScanner(QByteArrayView bytes)
        : m_at(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    bool atEnd() const { return m_at == m_end; }
    void skipSpace() {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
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

    // A member name written without escapes, and the colon after it.
    bool key(std::string_view& name);
    // A string; shared through `pool` when given.
    bool string(QString& out, JsonTextPool* pool);
    // A text, number, flag or null.
    bool scalar(JsonMember& out, JsonTextPool* pool);
    // Any value, read only to be sure it is well formed.
    bool skipValue(int depth = 0);
    // Any value, as the bytes it is written with.
    bool rawValue(std::string_view& raw);
    // An object as the bytes it is written with, found by its braces and strings alone: not
    // checked to be well formed, for a caller that parses the bytes itself.
    bool objectBytes(std::string_view& raw);
    // The next value when it is written exactly as `known`, the bytes of an object or a list
    // read before (so known to be well formed): taken as `raw` without being read again.
    bool knownValue(std::string_view known, std::string_view& raw);

    // An object: `member(name)` is called with the scanner at each member's value, which it reads;
    // false from it gives up.
    template <typename Member>
    bool object(Member&& member) {
        if (!take('{')) return false;
        if (take('}')) return true;
        do {
            std::string_view name;
            if (!key(name) || !member(name)) return false;
        } while (take(','));
        return take('}');
    }
    // A list: `element()` is called with the scanner at each element, which it reads.
    template <typename Element>
    bool array(Element&& element) {
        if (!take('[')) return false;
        if (take(']')) return true;
        do {
            if (!element()) return false;
        } while (take(','));
        return take(']');
    }
    // A null, or a list as `array` reads it.
    template <typename Element>
    bool arrayOrNull(Element&& element) {
        return peek() == 'n' ? word("null") : array(element);
    }

private:
    bool word(std::string_view w);
    bool rawString(std::string_view& raw, bool& escaped, bool& ascii);
    bool number(QJsonValue& out);

    const char* m_at;
    const char* m_end;
};
