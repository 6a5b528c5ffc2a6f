#pragma once

#include "controllers/load_state.h"
#include "models/app_user.h"
#include "repo/users/user_profile_repository.h"

#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

class AuthService;

// The signed-in user's own profile page: the user shown (first the one the page was opened
// with), the chosen tab, and the reload from the server that is merged into the shown user and
// written back into the stored session user. It belongs to the page and is shared by its
// variants, so a change of width keeps what it shows.
class OwnProfileController : public QObject {
    Q_OBJECT
public:
    enum class Tab { Profile, ChangePassword };

    explicit OwnProfileController(const AppUser& user, QObject* parent = nullptr);

    const AppUser& user() const { return m_user; }
    Tab selectedTab() const { return m_tab; }
    // Where the last read of the profile stands; a failure's message is errorText.
    LoadState state() const { return m_state; }
    bool isLoading() const { return m_state == LoadState::Loading; }
    const QString& errorText() const { return m_error; }

    void selectTab(Tab tab);

    // Reads the user again and shows and stores what the server sent over what is shown. One at
    // a time: a call while one runs does nothing. A failure shows in errorText; an answer that
    // comes after an edit was applied is dropped, whatever it says.
    QCoro::Task<void> loadFreshProfile();
    // The user the edit page closed with: shown, stored, and confirmed in a snackbar.
    void applyEdited(const AppUser& edited);

    // The merge of a reload: the fields the answer sent with a value, over the shown user.
    static AppUser merge(const AppUser& shown, const QJsonObject& fetched);
    // The user with a blank "last active" filled from when it last changed (or joined), or "-".
    static AppUser _ensureLastActive(const AppUser& user,
                                     const QDateTime& now = QDateTime::currentDateTime());
    // "Just now", "5m ago", "3h ago", "6d ago", else the date as MM/dd/yyyy.
    static QString _relativeTime(const QDateTime& time,
                                 const QDateTime& now = QDateTime::currentDateTime());
    // Writes the user into the stored session user under the key names it already uses. Nothing
    // is written when no user is stored; nothing the user does not hold replaces a stored value.
    static void _persistUser(AuthService& auth, const AppUser& user);
    // Stores `user` as the session's user, inside the wrapper object when the stored value wraps
    // it in a "user" entry beside others.
    static void storeSessionUser(AuthService& auth, const QJsonObject& user);

    UserProfileRepository repository;

Q_SIGNALS:
    // user, isLoading or errorText changed.
    void changed();
    void tabChanged(OwnProfileController::Tab tab);

private:
    AppUser m_user;
    Tab m_tab = Tab::Profile;
    LoadState m_state = LoadState::Idle;
    QString m_error;
    QPointer<AuthService> m_auth;
    // Bumped by an applied edit: a reload that started earlier must not undo it.
    quint64 m_edits = 0;
};
