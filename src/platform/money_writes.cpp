/*
 * Counts writes per session through the lifetime of Pending objects.
 */
#include "platform/money_writes.h"

#include "platform/session_epoch.h"

MoneyWrites& MoneyWrites::instance() {
    // Never deleted, so a Pending destroyed late in shutdown still finds it.
    static MoneyWrites* writes = new MoneyWrites();
    return *writes;
}

int MoneyWrites::count() const {
    const auto it = m_bySession.find(SessionEpoch::current());
    return it == m_bySession.end() ? 0 : it->second;
}

MoneyWrites::Pending::Pending() : m_session(SessionEpoch::current()) {
    ++instance().m_bySession[m_session];
}

MoneyWrites::Pending::~Pending() {
    MoneyWrites& writes = instance();
    const auto it = writes.m_bySession.find(m_session);
    // Going from 2 to 1 stops here; from 1 to 0 erases the entry.
    if (it == writes.m_bySession.end() || --it->second > 0) return;
    writes.m_bySession.erase(it);
    if (m_session == SessionEpoch::current()) Q_EMIT writes.settled();
}
