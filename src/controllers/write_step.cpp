#include "controllers/write_step.h"

#include "platform/page_routes.h"
#include "platform/session_epoch.h"
#include "platform/user_notices.h"

WriteStep::WriteStep(Write write)
    : m_write(std::move(write)), m_owner(m_write.owner), m_session(SessionEpoch::current()) {}

void WriteStep::begin() {
    const int entry = m_write.fromPage ? PageRoutes::get().currentEntry() : 0;
    m_pending.emplace(m_write.kind, m_write.owner, entry);
}

void WriteStep::settle(const WriteOutcome& outcome) {
    if (!m_owner) {
        // The page that would tell it is gone: a failure is told over whatever shows now, to the
        // session that sent it.
        if (!outcome.isStored() && !m_write.what.isEmpty() && SessionEpoch::current() == m_session)
            tellAfterLeaving(m_write.what, outcome,
                             m_write.words ? m_write.words(outcome) : outcome.reason());
        return;
    }
    if (m_write.unknown) m_write.unknown->settle(outcome, m_write.content);
}

void WriteStep::tellAfterLeaving(const QString& what, const WriteOutcome& outcome,
                                 const QString& reason) {
    if (outcome.isUnknown()) {
        UserNotices::error(
            QStringLiteral("No answer came through; %1 may have been saved. Check it "
                           "before trying again.")
                .arg(what));
        return;
    }
    QString sentence = what;
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    UserNotices::error(QStringLiteral("%1 was not saved: %2").arg(sentence, reason));
}
