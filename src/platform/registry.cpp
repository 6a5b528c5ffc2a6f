/*
 * Holds one entry per type and tag, with an object, a factory or both, plus a list of the objects
 * that per-lookup factories made. What is not permanent is stamped with the current scope, so the
 * scope must be set before a page registers anything; closing it finds its objects by that number.
 * QPointer makes an object deleted elsewhere read as null. Controllers get onInit once recorded,
 * and onClose when the registry disposes of them.
 */
#include "platform/registry.h"

#include "platform/controller.h"

Registry& Registry::instance() {
    static Registry registry;
    return registry;
}

void Registry::dispose(QObject* object) {
    if (!object) return;
    if (auto* controller = qobject_cast<Controller*>(object)) controller->onClose();
    delete object;
}

QObject* Registry::putObject(const Key& key, QObject* object, Lifetime lifetime) {
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        // This lookup runs a pending lazy factory, so the object it makes wins over the new one.
        QObject* existing = findObject(key);
        if (existing && existing != object) {
            // Its onInit never ran, so it goes without onClose.
            delete object;
            return existing;
        }
        if (existing) return existing;
        m_entries.erase(it);
    }
    Entry entry;
    entry.object = object;
    entry.lifetime = lifetime;
    entry.scope = lifetime == Lifetime::Permanent ? kNoScope : m_scope;
    m_entries.emplace(key, std::move(entry));
    if (auto* controller = qobject_cast<Controller*>(object)) controller->onInit();
    return object;
}

void Registry::addFactory(const Key& key, std::function<QObject*()> factory, bool perLookup) {
    if (m_entries.count(key)) return;  // The first registration stays.
    Entry entry;
    entry.factory = std::move(factory);
    entry.perLookup = perLookup;
    entry.scope = m_scope;
    m_entries.emplace(key, std::move(entry));
}

QObject* Registry::findObject(const Key& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return nullptr;
    Entry& entry = it->second;
    if (entry.perLookup) {
        QObject* made = entry.factory();
        m_perLookup.emplace_back(m_scope, made);
        if (auto* controller = qobject_cast<Controller*>(made)) controller->onInit();
        return made;
    }
    // Stored before onInit, so a lookup of the same key from there does not run the factory again.
    if (!entry.object && entry.factory) {
        entry.object = entry.factory();
        if (auto* controller = qobject_cast<Controller*>(entry.object.data())) controller->onInit();
    } else if (!entry.object) {
        // The object was deleted behind the registry's back; forget it.
        m_entries.erase(it);
        return nullptr;
    }
    return entry.object;
}

int Registry::scopeOf(const QObject* object) const {
    // Null would otherwise match a lazy entry whose object is not made yet.
    if (!object) return kNoScope;
    for (const auto& [key, entry] : m_entries)
        if (entry.object == object) return entry.scope;
    for (const auto& [scope, made] : m_perLookup)
        if (made == object) return scope;
    return kNoScope;
}

bool Registry::contains(const Key& key) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return false;
    return it->second.factory || it->second.object;
}

bool Registry::removeKey(const Key& key) {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return false;
    // Copied because erasing destroys the entry. Objects made per lookup are not touched here;
    // they stay until their scope closes.
    QPointer<QObject> object = it->second.object;
    m_entries.erase(it);
    dispose(object);
    return true;
}

void Registry::closeScope(int scope) {
    if (scope == kNoScope) return;
    std::vector<QPointer<QObject>> doomed;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.lifetime != Lifetime::Permanent && it->second.scope == scope) {
            doomed.push_back(it->second.object);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = m_perLookup.begin(); it != m_perLookup.end();) {
        // Objects already deleted are dropped whatever their scope.
        if (it->first == scope || !it->second) {
            doomed.push_back(it->second);
            it = m_perLookup.erase(it);
        } else {
            ++it;
        }
    }
    // Disposed after both containers are settled, since onClose may call the registry; an object
    // deleted along with an earlier one is null by now and skipped.
    for (auto& object : doomed) dispose(object);
}

void Registry::clear() {
    std::vector<QPointer<QObject>> doomed;
    for (auto& [key, entry] : m_entries) doomed.push_back(entry.object);
    for (auto& [scope, object] : m_perLookup) doomed.push_back(object);
    m_entries.clear();
    m_perLookup.clear();
    for (auto& object : doomed) dispose(object);
    m_scope = kNoScope;
}

// One live put object, one lazy entry not yet made and two per-lookup objects, one of them
// deleted, count as 1 + 0 + 1 = 2.
int Registry::routeScopedCount() const {
    int count = 0;
    for (const auto& [key, entry] : m_entries)
        count += entry.lifetime != Lifetime::Permanent && entry.scope != kNoScope && entry.object;
    for (const auto& [scope, object] : m_perLookup) count += scope != kNoScope && object;
    return count;
}
