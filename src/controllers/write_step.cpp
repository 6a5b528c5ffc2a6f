#include "controllers/write_step.h"

#include "platform/page_routes.h"
#include "platform/session_epoch.h"
#include "platform/user_notices.h"

using namespace Qt::Literals::StringLiterals;

WriteStep::WriteStep(Write write)
    : m_write(std::move(write)), m_owner(m_write.owner), m_session(SessionEpoch::current()) {
    // A copy shares the place's record: it is settled even when the place is gone by then.
    if (m_write.doubt) m_doubt = *m_write.doubt;
}

void WriteStep::begin() {
    const int entry = m_write.fromPage ? PageRoutes::get().currentEntry() : 0;
    m_pending.emplace(m_write.kind, m_write.owner, entry);
}

void WriteStep::settle(const WriteOutcome& outcome) {
    if (m_doubt) m_doubt->settle(outcome, m_write.doubtKey);
    if (m_owner || m_write.told.byItsOwner()) return;
    // The page that would tell it is gone: the outcome is told over whatever page shows now, to
    // the session that sent it.
    if (SessionEpoch::current() != m_session) return;
    if (outcome.isStored()) return;
    UserNotices::error(afterLeaving(m_write.told, outcome));
}

QString WriteStep::afterLeaving(const Told& told, const WriteOutcome& outcome) {
    if (outcome.isUnknown())
        return u"No answer came through; %1 may have been %2. Check it before trying again."_s.arg(
            told.what(), told.verb());
    QString sentence = told.what();
    if (!sentence.isEmpty()) sentence[0] = sentence[0].toUpper();
    return u"%1 was not %2: %3"_s.arg(sentence, told.verb(), told.words(outcome));
}
