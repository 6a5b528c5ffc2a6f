/*
 * Carries one write from the question whether it may go, through its run, to the notice about its
 * outcome. The texts come ready in m_tells, so telling needs nothing from the form that started
 * the write. Results of a read made beforehand are told through the same notices.
 */
#include "controllers/read_back_step.h"

#include "controllers/reread_before_write.h"

using namespace Qt::Literals::StringLiterals;

ReadBackStep::ReadBackStep(WriteStep::Write write, Tells tells)
    : m_write(std::move(write)), m_tells(std::move(tells)), m_owner(m_write.owner) {
    // The doubt is copied and the pointer turned to that copy, because the caller's object may
    // vanish during an await. The pointer then refers into this step itself, so it holds only
    // while the step stays in place.
    if (m_write.doubt) {
        m_doubt = *m_write.doubt;
        m_write.doubt = &*m_doubt;
    }
}

QCoro::Task<bool> ReadBackStep::askFirst() {
    if (!m_write.doubt) co_return true;
    co_return co_await m_write.doubt->maySend(m_write.doubtKey);
}

QCoro::Task<WriteOutcome> ReadBackStep::run(QCoro::Task<void> write) {
    m_step.emplace(m_write);
    // If the owner is gone after the await, the outcome is still returned but no notice is shown.
    const QPointer<const QObject> owner = m_owner;
    const WriteOutcome outcome = co_await m_step->run(std::move(write));
    if (owner) tellOutcome(outcome);
    co_return outcome;
}

QString ReadBackStep::notReadText(const QString& words, const QString& earlier) {
    const QString said = words.trimmed();
    // "Not saved" gets a full stop and a space before the next sentence, "Not saved!" only the
    // space.
    const bool ended = said.endsWith(u'.') || said.endsWith(u'!') || said.endsWith(u'?');
    return said + (ended ? u" "_s : u". "_s) + RereadBeforeWrite::earlierUncheckedText(earlier);
}

void ReadBackStep::tell(const Notice& look, const QString& message) const {
    // An empty text is how a caller keeps an outcome silent.
    if (message.isEmpty()) return;
    Notice notice = look;
    notice.message = message;
    if (m_tells.tell)
        m_tells.tell(notice);
    else
        UserNotices::tell(notice);
}

void ReadBackStep::tellFound(Found found, const QString& failure) const {
    switch (found) {
        case Found::Done:
            tell(m_tells.done, m_tells.found);
            break;
        case Found::Gone:
            tell(m_tells.failed, m_tells.gone);
            break;
        case Found::NotRead:
            if (!m_tells.notRead.isEmpty())
                tell(m_tells.failed,
                     notReadText(
                         failure.isEmpty() ? m_tells.notRead : m_tells.notRead + u": "_s + failure,
                         m_tells.earlier));
            break;
        case Found::NoDoubt:
        case Found::NotDone:
            break;
    }
}

void ReadBackStep::tellOutcome(const WriteOutcome& outcome) const {
    // Unknown is tested before notStored, so a lost answer is not told as a refusal. An unset
    // notStored tells nothing, which lets EditProfileController show its own "Update failed".
    if (outcome.isStored())
        tell(m_tells.done, m_tells.stored);
    else if (outcome.isUnknown())
        tell(m_tells.failed, m_tells.unknown);
    else if (m_tells.notStored)
        tell(m_tells.failed, m_tells.notStored(outcome));
}
