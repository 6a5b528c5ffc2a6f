#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <typeindex>
#include <utility>
#include <vector>

// The application-wide registry of controllers and services, looked up by type and optional tag.
//
// Lifetimes:
//  - Permanent: lives until the program ends (or until removed by hand).
//  - RouteScoped: belongs to the navigation entry that was current when it was registered, and is
//    closed (Controller::onClose) and deleted when that entry leaves the navigation stack.
//  - lazyPut: made by its factory at the first lookup; scoped like RouteScoped to the entry that
//    registered it.
//  - create: a factory that makes a new object at every lookup; each object belongs to the entry
//    current at the lookup.
// Registering a type that is already registered returns the registered object (the new one is
// deleted).
class Registry {
public:
    enum class Lifetime { Permanent, RouteScoped };
    static constexpr int kNoScope = 0;

    static Registry& instance();

    template <class T>
    T* put(T* object, Lifetime lifetime = Lifetime::RouteScoped, const QString& tag = {}) {
        return static_cast<T*>(putObject(key<T>(tag), object, lifetime));
    }
    template <class T>
    void lazyPut(std::function<T*()> factory, const QString& tag = {}) {
        addFactory(key<T>(tag), [f = std::move(factory)]() -> QObject* { return f(); }, false);
    }
    template <class T>
    void create(std::function<T*()> factory, const QString& tag = {}) {
        addFactory(key<T>(tag), [f = std::move(factory)]() -> QObject* { return f(); }, true);
    }
    template <class T>
    T* find(const QString& tag = {}) {
        return static_cast<T*>(findObject(key<T>(tag)));
    }
    template <class T>
    bool isRegistered(const QString& tag = {}) const {
        return contains(key<T>(tag));
    }
    template <class T>
    bool remove(const QString& tag = {}) {
        return removeKey(key<T>(tag));
    }
    // The registered object or, when none is, `make()` registered with the given lifetime.
    template <class T>
    T* findOrPut(const std::function<T*()>& make, Lifetime lifetime = Lifetime::RouteScoped,
                 const QString& tag = {}) {
        if (T* found = find<T>(tag)) return found;
        return put<T>(make(), lifetime, tag);
    }

    // The navigation entry that owns what is registered now (set by the navigator).
    int currentScope() const { return m_scope; }
    void setCurrentScope(int scope) { m_scope = scope; }
    // The navigation entry `object` belongs to; kNoScope when it is permanent or not registered.
    int scopeOf(const QObject* object) const;
    // Closes and deletes everything that belongs to `scope`.
    void closeScope(int scope);
    // Closes and deletes everything (tests, shutdown).
    void clear();
    // How many objects that belong to a navigation entry are alive (diagnostics, benchmarks).
    int routeScopedCount() const;

private:
    using Key = std::pair<std::type_index, QString>;
    struct Entry {
        QPointer<QObject> object;
        std::function<QObject*()> factory;
        bool perLookup = false;
        Lifetime lifetime = Lifetime::RouteScoped;
        int scope = kNoScope;
    };

    template <class T>
    static Key key(const QString& tag) {
        return {std::type_index(typeid(T)), tag};
    }

    QObject* putObject(const Key& key, QObject* object, Lifetime lifetime);
    void addFactory(const Key& key, std::function<QObject*()> factory, bool perLookup);
    QObject* findObject(const Key& key);
    bool contains(const Key& key) const;
    bool removeKey(const Key& key);
    static void dispose(QObject* object);

    std::map<Key, Entry> m_entries;
    std::vector<std::pair<int, QPointer<QObject>>> m_perLookup;  // objects made by `create`
    int m_scope = kNoScope;
};
