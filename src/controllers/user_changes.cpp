#include "controllers/user_changes.h"

#include "controllers/write_step.h"
#include "models/user_status.h"
#include "repo/users/delete_user_repository.h"
#include "repo/users/update_user_status_repository.h"
#include "repo/write_outcome.h"
#include "utils/error_text.h"

#include <exception>

using namespace Qt::StringLiterals;

UserChanges::UserChanges(QObject* owner, List& list)
    : m_owner(owner),
      m_list(list),
      m_statusRepo(new UpdateUserStatusRepository(owner)),
      m_deleteRepo(new DeleteUserRepository(owner)) {}

QString UserChanges::doubtKey(Change change, const QString& userId) {
    switch (change) {
        case Change::Suspend:
            return u"suspend/"_s + userId;
        case Change::Activate:
            return u"activate/"_s + userId;
        case Change::Delete:
            break;
    }
    return u"delete/"_s + userId;
}

QCoro::Task<UserChanges::Earlier> UserChanges::checkEarlier(QString userId) {
    Earlier earlier;
    for (Change change : {Change::Suspend, Change::Activate, Change::Delete})
        if (m_doubts.holds(doubtKey(change, userId))) earlier.change = change;
    if (!earlier.change) co_return earlier;
    const Change change = *earlier.change;
    // The record is shared: it is settled even when this object goes while the list is read.
    WriteDoubt doubts = m_doubts;
    // Named, not temporaries inside the co_await: the compiler we build with destroys such
    // temporaries twice.
    const QString key = doubtKey(change, userId);
    const std::function<QCoro::Task<WriteDoubt::Found>()> read =
        [this, userId, change, &earlier]() -> QCoro::Task<WriteDoubt::Found> {
        earlier.found = co_await rereadUser(userId);
        if (!earlier.found.read) co_return WriteDoubt::Found::NotRead;
        if (!earlier.found.user) co_return WriteDoubt::Found::Gone;
        if (change == Change::Delete) co_return WriteDoubt::Found::NotDone;
        // The list shows every user but the signed-in one as "Inactive" unless suspended: an
        // activation is there when the user is no longer suspended.
        const bool suspended =
            UserStatuses::of(earlier.found.user->status) == UserStatus::Suspended;
        co_return suspended == (change == Change::Suspend) ? WriteDoubt::Found::Done
                                                           : WriteDoubt::Found::NotDone;
    };
    const WriteDoubt::Found found = co_await doubts.check(key, read);
    // What the read found holds for every change of the user.
    if (found != WriteDoubt::Found::NotRead)
        for (Change other : {Change::Suspend, Change::Activate, Change::Delete})
            doubts.forget(doubtKey(other, userId));
    co_return earlier;
}

bool UserChanges::endedByEarlier(const QString& userId, const QString& name, quint64 session,
                                 const Earlier& earlier) {
    const bool otherList = session != m_list.listSession();
    if (!otherList && (!earlier.change || (earlier.found.read && earlier.found.user))) return false;
    setChanging(userId, false);
    // Another company's list now: nothing of this one is sent, nor told.
    if (otherList) return true;
    if (!earlier.found.read)
        m_list.tellError(kListNotRead);
    else if (earlier.change == Change::Delete)
        // Gone: the row has left the list, and there is nothing to send.
        m_list.tellInfo(deleteStoredText(name));
    else
        m_list.tellError(u"User not found"_s);
    return true;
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
    const Change wantedChange = activate ? Change::Activate : Change::Suspend;
    const UserStatus wantedKey = activate ? UserStatus::Active : UserStatus::Suspended;
    const QString wanted = UserStatuses::name(wantedKey);
    const quint64 session = m_list.listSession();
    setChanging(userId, true);
    // What happens to this user ends here, told or not.
    auto done = [this, userId] { setChanging(userId, false); };

    // A change of this user went out and no answer came back: the list tells whether it was
    // made, and only a change that is not there yet goes out.
    const Earlier earlier = co_await checkEarlier(userId);
    if (!self || endedByEarlier(userId, user->sentenceName(), session, earlier)) co_return;
    if (earlier.change) {
        const bool suspended =
            UserStatuses::of(earlier.found.user->status) == UserStatus::Suspended;
        if (suspended != activate) {
            AppUser::Changes changes;
            changes.status = wanted;
            if (activate) changes.lastActive = u"Just now"_s;
            m_list.putUser(earlier.found.user->copyWith(changes));
            done();
            m_list.tellInfo(
                earlier.change == wantedChange
                    ? statusStoredText(earlier.found.user->sentenceName(), activate)
                    : earlier.found.user->sentenceName() +
                          (activate ? u" is already active"_s : u" is already suspended"_s));
            co_return;
        }
        user = earlier.found.user;
    }

    const UserStatus current = UserStatuses::of(user->status);
    if (current == wantedKey) {
        done();
        m_list.tellInfo(user->sentenceName() +
                        (activate ? u" is already active"_s : u" is already suspended"_s));
        co_return;
    }
    WriteStep step({.kind = WritesOnTheirWay::Kind::User,
                    .owner = self.data(),
                    .told = {u"the status of %1"_s.arg(user->sentenceName()), u"changed"_s}});
    const WriteOutcome outcome =
        (co_await step.run(m_statusRepo->updateUserStatus(userId, wanted))).outcome;
    if (!self) co_return;
    done();
    // Only a change of this company's list is remembered as in doubt.
    if (session == m_list.listSession()) m_doubts.settle(outcome, doubtKey(wantedChange, userId));
    if (outcome.isUnknown()) {
        // It may have been made: the next change of this user reads the list first.
        m_list.tellError(statusUnknownText(user->sentenceName(), activate));
        co_return;
    }
    if (!outcome.isStored()) {
        m_list.tellError(outcome.reason());
        co_return;
    }
    // The entry that holds the id now: the list may have been reloaded or changed meanwhile.
    if (const std::optional<AppUser> now = m_list.listedUser(userId);
        now && session == m_list.listSession()) {
        AppUser::Changes changes;
        changes.status = wanted;
        if (activate) changes.lastActive = u"Just now"_s;
        m_list.putUser(now->copyWith(changes));
    }
    m_list.tellSuccess((activate ? u"Activated "_s : u"Suspended "_s) + user->sentenceName());
}

QCoro::Task<UserChanges::Reread> UserChanges::rereadUser(QString userId) {
    const QPointer<QObject> self = m_owner;
    const quint64 session = m_list.listSession();
    Reread found;
    try {
        const QList<AppUser> listed = co_await m_list.readUsers();
        found.read = true;
        for (const AppUser& user : listed)
            if (user.id == userId) found.user = user;
    } catch (const std::exception& e) {
        qDebug("users list not read again: %s", qPrintable(ErrorText::of(e)));
    }
    if (!self || !found.read || session != m_list.listSession()) co_return found;
    if (found.user)
        m_list.putUser(*found.user);
    else if (m_list.listedUser(userId))
        m_list.takeUser(userId);
    co_return found;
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
    setChanging(userId, true);
    auto done = [this, userId] { setChanging(userId, false); };

    // A change of this user went out and no answer came back: the list tells what became of it
    // before anything goes.
    const Earlier earlier = co_await checkEarlier(userId);
    if (!self || endedByEarlier(userId, name, session, earlier)) co_return;
    // This deletion follows one whose answer was lost: a "not found" then tells that the earlier
    // one was carried out.
    const bool afterLostDeletion = earlier.change == Change::Delete;
    WriteStep step({.kind = WritesOnTheirWay::Kind::User,
                    .owner = self.data(),
                    .told = {u"the user %1"_s.arg(name), u"deleted"_s}});
    const WriteOutcome outcome = (co_await step.run(m_deleteRepo->deleteUser(userId))).outcome;
    if (!self) co_return;
    done();
    const bool current = session == m_list.listSession();
    if (current) m_doubts.settle(outcome, doubtKey(Change::Delete, userId));
    if (outcome.isUnknown()) {
        // It may have been carried out: the next press reads the list first.
        m_list.tellError(deleteUnknownText(name));
        co_return;
    }
    if (outcome.isRefused() && afterLostDeletion && outcome.failure().status == 404) {
        if (current) m_list.takeUser(userId);
        m_list.tellInfo(deletedAlreadyText(name));
        co_return;
    }
    if (!outcome.isStored()) {
        m_list.tellError(outcome.reason());
        co_return;
    }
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
