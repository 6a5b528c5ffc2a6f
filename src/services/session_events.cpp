/*
 * Announces the start and end of sessions, advancing SessionEpoch before the signal so that what
 * listeners ask next belongs to the new session.
 */
#include "services/session_events.h"

#include "platform/session_epoch.h"

SessionEvents& SessionEvents::instance() {
    static SessionEvents* events = new SessionEvents();
    return *events;
}

void SessionEvents::remember(std::optional<qint64> company) {
    m_lastCompany = company;
    m_seen = true;
}

void SessionEvents::announceSignIn(std::optional<qint64> company) {
    // Compared before `remember()` overwrites the company. The first sign-in gives false; company
    // 5 followed by 7 gives true.
    const bool other = m_seen && m_lastCompany != company;
    SessionEpoch::advance();  // answers to what the previous session asked are dropped
    remember(company);
    Q_EMIT signedIn(other);
}

void SessionEvents::announceSignOut() {
    SessionEpoch::advance();
    Q_EMIT signedOut();
}
