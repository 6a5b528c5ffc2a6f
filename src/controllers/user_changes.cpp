#include "controllers/user_changes.h"

#include "models/user_status.h"
#include "repo/record_gone.h"
#include "repo/users/delete_user_repository.h"
#include "repo/users/update_user_status_repository.h"
#include "repo/write_outcome.h"

using namespace Qt::StringLiterals;

UserChanges::UserChanges(QObject* owner, List& list)
    : m_owner(owner),
      m_list(list),
      m_statusRepo(new UpdateUserStatusRepository(owner)),
      m_deleteRepo(new DeleteUserRepository(owner)) {}

std::optional<UserChanges::Change> UserChanges::earlierChange(const QString& userId) const {
    if (!m_doubts.holds(userId)) return std::nullopt;
    return m_sent.value(userId);
}

WriteStep::Write UserChanges::writeOf(const QString& userId, Change change, const QString& name) {
    return {.kind = WritesOnTheirWay::Kind::User,
            .owner = m_owner.data(),
            .told = change == Change::Delete
                        ? WriteStep::Told(u"the user %1"_s.arg(name), u"deleted"_s)
                        : WriteStep::Told(u"the status of %1"_s.arg(name), u"changed"_s),
            .doubt = &m_doubts,
            .doubtKey = userId};
}

ReadBackStep::Tells UserChanges::tellsOf(const QString& userId, quint64 session, Change change,
                                         const QString& name, std::optional<Change> earlier) {
    const bool afterLostDeletion = change == Change::Delete && earlier == Change::Delete;
    return {
        // Told in the list's own words: what is done as information, the rest as an error.
        .done = Notice(NoticeLook::info, {}, {}),
        .failed = Notice(NoticeLook::failed, {}, {}),
        .earlier = earlier == Change::Delete ? u"deletion"_s : u"status change"_s,
        .notRead = kListNotRead,
        // Only a deletion is found done: its user has left the list.
        .found = deleteStoredText(name),
        .gone = u"User not found"_s,
        .unknown = change == Change::Delete ? deleteUnknownText(name)
                                            : statusUnknownText(name, change == Change::Activate),
        .notStored =
            [afterLostDeletion](const WriteOutcome& outcome) {
                return goneAlready(outcome, afterLostDeletion) ? QString() : outcome.reason();
            },
        // Whatever is told ends the change of the user; nothing of another company's list is told.
        .tell =
            [this, userId, session](const Notice& notice) {
                setChanging(userId, false);
                if (session != m_list.listSession()) return;
                if (notice.look == NoticeLook::info)
                    m_list.tellInfo(notice.message);
                else
                    m_list.tellError(notice.message);
            }};
}

ReadBackStep::Reading<AppUser> UserChanges::readingOf(
    const QString& userId, quint64 session, std::optional<Change> earlier,
    std::shared_ptr<std::optional<AppUser>> read) {
    const auto sameList = [this, session] { return session == m_list.listSession(); };
    return {.read = [this, userId]() -> QCoro::Task<AppUser> {
                const QList<AppUser> listed = co_await m_list.readUsers();
                for (auto user = listed.crbegin(); user != listed.crend(); ++user)
                    if (user->id == userId) co_return *user;
                throw RecordGone(u"User not found"_s);
            },
            .show =
                [this, sameList, read](const AppUser& user) {
                    if (read) *read = user;
                    if (sameList()) m_list.putUser(user);
                },
            .drop =
                [this, sameList, userId] {
                    if (sameList() && m_list.listedUser(userId)) m_list.takeUser(userId);
                },
            .goneIsDone = earlier == Change::Delete};
}

bool UserChanges::goneAlready(const WriteOutcome& outcome, bool afterLostDeletion) {
    return afterLostDeletion && outcome.isRefused() && outcome.failure().status == 404;
}

QCoro::Task<void> UserChanges::setStatus(QString userId, bool activate) {
    // The earlier change of this user is still on its way: a second one would only race it.
    if (m_changing.contains(userId)) co_return;
    const QPointer<QObject> self = m_owner;
    std::optional<AppUser> user = m_list.listedUser(userId);
    if (!user) {
        m_list.tellError(u"User not found"_s);
        co_return;
    }
    const Change change = activate ? Change::Activate : Change::Suspend;
    const QString wanted =
        UserStatuses::name(activate ? UserStatus::Active : UserStatus::Suspended);
    const quint64 session = m_list.listSession();
    const std::optional<Change> earlier = earlierChange(userId);
    setChanging(userId, true);

    // A change of this user went out and no answer came back: the list read again tells what
    // became of it, and only a change that is not there yet goes out.
    ReadBackStep press(writeOf(userId, change, user->sentenceName()),
                       tellsOf(userId, session, change, user->sentenceName(), earlier));
    const auto read = std::make_shared<std::optional<AppUser>>();
    // Named, not a temporary inside the co_await: the compiler we build with destroys such
    // temporaries twice.
    const ReadBackStep::Reading<AppUser> reading = readingOf(userId, session, earlier, read);
    const ReadBackStep::Found found = co_await press.readFirst(reading);
    if (!self) co_return;
    if (!ReadBackStep::goesOn(found) || session != m_list.listSession()) {
        setChanging(userId, false);
        co_return;
    }
    if (*read) {
        // The user as the server lists them now.
        user = **read;
        press.setTold(writeOf(userId, change, user->sentenceName()).told);
        press.setTells(tellsOf(userId, session, change, user->sentenceName(), earlier));
    }
    const UserStatus current = UserStatuses::of(user->status);
    // The list read again shows every user but the signed-in one as "Inactive" unless suspended:
    // an activation is there when the user is no longer suspended.
    const bool already =
        activate ? (*read ? current != UserStatus::Suspended : current == UserStatus::Active)
                 : current == UserStatus::Suspended;
    const auto withWanted = [&wanted, activate](const AppUser& entry) {
        AppUser::Changes changes;
        changes.status = wanted;
        if (activate) changes.lastActive = u"Just now"_s;
        return entry.copyWith(changes);
    };
    if (already) {
        if (*read) m_list.putUser(withWanted(*user));
        setChanging(userId, false);
        m_list.tellInfo(*read && earlier == change
                            ? statusStoredText(user->sentenceName(), activate)
                            : user->sentenceName() + (activate ? u" is already active"_s
                                                               : u" is already suspended"_s));
        co_return;
    }
    m_sent.insert(userId, change);
    const WriteOutcome outcome =
        (co_await press.run(m_statusRepo->updateUserStatus(userId, wanted))).outcome;
    if (!self) co_return;
    setChanging(userId, false);
    // Not stored, or its answer lost: told by the press.
    if (!outcome.isStored()) co_return;
    // The entry that holds the id now: the list may have been reloaded or changed meanwhile.
    if (const std::optional<AppUser> now = m_list.listedUser(userId);
        now && session == m_list.listSession())
        m_list.putUser(withWanted(*now));
    m_list.tellSuccess((activate ? u"Activated "_s : u"Suspended "_s) + user->sentenceName());
}

QCoro::Task<void> UserChanges::deleteUser(QString userId) {
    // A change of this user is still on its way: the deletion waits for its outcome.
    if (m_changing.contains(userId)) co_return;
    const QPointer<QObject> self = m_owner;
    const std::optional<AppUser> listed = m_list.listedUser(userId);
    if (!listed) {
        m_list.tellError(u"User not found"_s);
        co_return;
    }
    const QString name = listed->sentenceName();
    const quint64 session = m_list.listSession();
    const std::optional<Change> earlier = earlierChange(userId);
    setChanging(userId, true);

    // A change of this user went out and no answer came back: the list tells what became of it
    // before anything goes.
    ReadBackStep press(writeOf(userId, Change::Delete, name),
                       tellsOf(userId, session, Change::Delete, name, earlier));
    const ReadBackStep::Reading<AppUser> reading = readingOf(userId, session, earlier);
    const ReadBackStep::Found found = co_await press.readFirst(reading);
    if (!self) co_return;
    if (!ReadBackStep::goesOn(found) || session != m_list.listSession()) {
        setChanging(userId, false);
        co_return;
    }
    m_sent.insert(userId, Change::Delete);
    const WriteOutcome outcome = (co_await press.run(m_deleteRepo->deleteUser(userId))).outcome;
    if (!self) co_return;
    setChanging(userId, false);
    const bool current = session == m_list.listSession();
    // This deletion follows one whose answer was lost: a "not found" then tells that the earlier
    // one was carried out.
    if (goneAlready(outcome, earlier == Change::Delete)) {
        if (current) m_list.takeUser(userId);
        m_list.tellInfo(deletedAlreadyText(name));
        co_return;
    }
    // Not stored, or its answer lost: told by the press.
    if (!outcome.isStored()) co_return;
    if (current) m_list.takeUser(userId);
    m_list.tellSuccess(u"User deleted"_s);
}

void UserChanges::setChanging(const QString& userId, bool changing) {
    const bool was = m_changing.contains(userId);
    if (was == changing) return;
    if (changing)
        m_changing.insert(userId);
    else
        m_changing.remove(userId);
    m_list.changingMoved();
}

void UserChanges::forgetChanging() {
    if (m_changing.isEmpty()) return;
    m_changing.clear();
    m_list.changingMoved();
}

QString UserChanges::statusUnknownText(const QString& name, bool activate) {
    return u"No answer came through; %1 may have been %2. Choose it again to check: it is sent "
           u"again only if it was not stored."_s.arg(name,
                                                     activate ? u"activated"_s : u"suspended"_s);
}

QString UserChanges::deleteUnknownText(const QString& name) {
    return u"No answer came through; %1 may have been deleted. Choose Delete user again to check: "
           u"it is sent again only if it was not stored."_s.arg(name);
}

QString UserChanges::deleteStoredText(const QString& name) {
    return u"%1 was deleted: your earlier deletion was stored. Nothing was sent again."_s.arg(name);
}

QString UserChanges::deletedAlreadyText(const QString& name) {
    return u"%1 was deleted already: your earlier deletion was stored."_s.arg(name);
}

QString UserChanges::statusStoredText(const QString& name, bool activate) {
    return u"%1 is already %2: your earlier change was stored. Nothing was sent again."_s.arg(
        name, activate ? u"active"_s : u"suspended"_s);
}
