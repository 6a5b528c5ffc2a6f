/*
 * Tracks writes through the lifetime of `Pending` objects: making one adds an entry stamped with
 * the current session, destroying it removes the entry and signals if that session is still
 * current.
 */
#include "services/writes_on_their_way.h"

#include "platform/session_epoch.h"

#include <algorithm>

WritesOnTheirWay& WritesOnTheirWay::instance() {
    static WritesOnTheirWay* writes = new WritesOnTheirWay();
    return *writes;
}

int WritesOnTheirWay::count() const {
    const quint64 session = SessionEpoch::current();
    return int(std::count_if(m_writes.cbegin(), m_writes.cend(),
                             [session](const Write& w) { return w.session == session; }));
}

QList<WritesOnTheirWay::Kind> WritesOnTheirWay::kinds(
    const std::function<bool(const QObject* owner, int entry)>& ownedBy) const {
    const quint64 session = SessionEpoch::current();
    QList<Kind> out;
    for (const Write& w : m_writes) {
        if (w.session != session || out.contains(w.kind)) continue;
        // The owner is null here if none was given or it has been destroyed, so the filter must
        // accept null.
        if (ownedBy && !ownedBy(w.owner.data(), w.entry)) continue;
        out.append(w.kind);
    }
    return out;
}

WritesOnTheirWay::Pending::Pending(Kind kind, const QObject* owner, int entry)
    : m_id(instance().m_nextId++) {
    instance().m_writes.push_back(Write{m_id, SessionEpoch::current(), kind, owner, entry});
}

WritesOnTheirWay::Pending::~Pending() {
    WritesOnTheirWay& writes = instance();
    const auto it = std::find_if(writes.m_writes.begin(), writes.m_writes.end(),
                                 [this](const Write& w) { return w.id == m_id; });
    if (it == writes.m_writes.end()) return;
    const quint64 session = it->session;
    // Erased before the signals, so a listener calling `count()` no longer finds it.
    writes.m_writes.erase(it);
    if (session != SessionEpoch::current()) return;
    Q_EMIT writes.ended();
    // Counted after `ended()`, so a write begun by one of its listeners holds `settled()` back.
    if (writes.count() == 0) Q_EMIT writes.settled();
}
