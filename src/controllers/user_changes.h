#pragma once

#include "controllers/write_doubt.h"
#include "models/app_user.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <optional>

class DeleteUserRepository;
class UpdateUserStatusRepository;

// Suspending, activating and deleting users of the users list, one change of a user at a time.
// A change whose answer was lost may have been made: the next change of that user reads the list
// again first and says what it found, and sends nothing when the change is there already (a
// deleted user leaves the list). A deletion the server answers "not found" after one whose answer
// was lost tells that the user is gone.
class UserChanges {
public:
    // What the changes read of the users list, and what they tell back.
    class List {
    public:
        // The first listed user with exactly this id.
        virtual std::optional<AppUser> listedUser(const QString& id) const = 0;
        // Puts `user` in place of the listed entry with its id, when there is one.
        virtual void putUser(const AppUser& user) = 0;
        // Takes the user off the list and off the ticks.
        virtual void takeUser(const QString& id) = 0;
        // Changes when another company signs in: the list is then that company's.
        virtual quint64 listSession() const = 0;
        // The users list as the server holds it now.
        virtual QCoro::Task<QList<AppUser>> readUsers() = 0;
        // isChanging() of a user changed.
        virtual void changingMoved() = 0;
        virtual void tellSuccess(const QString& message) const = 0;
        virtual void tellError(const QString& message) const = 0;
        virtual void tellInfo(const QString& message) const = 0;

    protected:
        ~List() = default;
    };

    static inline const QString kListNotRead = QStringLiteral(
        "The users list could not be read again, so nothing was sent. Please try again.");
    // The sentences take the user's name for sentences (AppUser::sentenceName).
    // "No answer came through; Ada Obi may have been suspended. …"
    static QString statusUnknownText(const QString& name, bool activate);
    // "Ada Obi is already suspended: your earlier change was stored. Nothing was sent again."
    static QString statusStoredText(const QString& name, bool activate);
    // "No answer came through; Ada Obi may have been deleted. …"
    static QString deleteUnknownText(const QString& name);
    // "Ada Obi was deleted: your earlier deletion was stored. Nothing was sent again."
    static QString deleteStoredText(const QString& name);
    // "Ada Obi was deleted already: your earlier deletion was stored."
    static QString deletedAlreadyText(const QString& name);

    // `owner` is the list's object: the repositories are its children, its writes are told as
    // its own, and nothing is told back once it is gone.
    UserChanges(QObject* owner, List& list);

    bool isChanging(const QString& userId) const { return m_changing.contains(userId); }
    QCoro::Task<void> setStatus(QString userId, bool activate);
    QCoro::Task<void> deleteUser(QString userId);

    // A sign-in: changes of the earlier session never end here, so nothing waits for them.
    void forgetChanging();
    // Another company signed in: its users are not the earlier ones.
    void forgetDoubts() { m_doubts.forgetAll(); }

private:
    enum class Change { Suspend, Activate, Delete };
    // The key of a change of a user in the record of changes in doubt.
    static QString doubtKey(Change change, const QString& userId);

    // What a read of the users list found of one user: `read` false when it failed; `user` none
    // when the user is no longer listed.
    struct Reread {
        bool read = false;
        std::optional<AppUser> user;
    };
    // The earlier change of a user whose answer was lost, and what the read before the next one
    // found. `change` none when nothing of the user was in doubt (and nothing was read).
    struct Earlier {
        std::optional<Change> change;
        Reread found;
    };
    // Before a change of `userId`: when an earlier one is in doubt, reads the list (the user's
    // entry takes what the server holds, or leaves the list), and the doubt ends unless the read
    // failed.
    QCoro::Task<Earlier> checkEarlier(QString userId);
    // After checkEarlier: true when the press ends there (another company's list now, the list
    // not read again, the user gone), told, and the user no longer changing.
    bool endedByEarlier(const QString& userId, const QString& name, quint64 session,
                        const Earlier& earlier);
    QCoro::Task<Reread> rereadUser(QString userId);
    void setChanging(const QString& userId, bool changing);

    QPointer<QObject> m_owner;
    List& m_list;
    UpdateUserStatusRepository* m_statusRepo;
    DeleteUserRepository* m_deleteRepo;
    // Users whose status change or deletion is on its way.
    QSet<QString> m_changing;
    // Changes of users that went out without an answer, by change and user: the next change of
    // that user reads the list first.
    WriteDoubt m_doubts;
};
