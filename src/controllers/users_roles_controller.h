#pragma once

#include "controllers/load_state.h"
#include "controllers/user_changes.h"
#include "controllers/write_doubt.h"
#include "models/app_role.h"
#include "models/app_user.h"
#include "models/user_status.h"
#include "platform/controller.h"
#include "platform/registry.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>
#include <vector>

class AddUserRepository;
class RolesRepository;
class UsersRepository;

// The top tabs of the users-and-roles screen.
enum class UsersTab { users, roles };
// The status filter of the users list.
enum class UsersFilter { all, active, inactive, suspended };

// The one controller behind the users list, the add-user form, the roles tab and another user's
// profile. It loads the whole users and roles lists, filters and pages the users here in the
// client (ten to a page), keeps the ticked users and roles, recounts each role's users from the
// users list, and runs adding, suspending, activating and deleting users, each reporting its
// outcome in a snackbar.
//
// Loads: the latest request of each list wins; an answer to an older one is dropped. A sign-in
// of another company drops everything of the previous one and loads again once a role that may
// open the users page is signed in; a sign-in of the same company keeps the lists. A failed load
// is reported in a snackbar only while the page that started it is still the one shown.
//
// Observable: every state change emits its own signal.
class UsersRolesController : public Controller, private UserChanges::List {
    Q_OBJECT
public:
    static constexpr int pageSize = 10;
    static inline const QString kAllRoles = QStringLiteral("All Roles");

    explicit UsersRolesController(QObject* parent = nullptr);
    ~UsersRolesController() override;

    // The registered controller, or a new one registered with `lifetime` (the list, roles and
    // profile pages register it permanently; the add-user form for its page only).
    static UsersRolesController* findOrRegister(
        Registry::Lifetime lifetime = Registry::Lifetime::Permanent);

    // Starts the roles load and then the users load, without waiting for either.
    void onInit() override;

    // --- state ---
    UsersTab tab() const { return m_tab; }
    UsersFilter filter() const { return m_filter; }
    QString roleFilter() const { return m_roleFilter; }
    const QSet<QString>& selectedUserIds() const { return m_selectedUserIds; }
    const QSet<QString>& selectedRoleIds() const { return m_selectedRoleIds; }
    int page() const { return m_page; }
    // Where each list's read stands (loadingChanged); a failure's text is usersError() or
    // rolesError(), empty unless the read is Failed.
    LoadState usersState() const { return m_usersState; }
    LoadState rolesState() const { return m_rolesState; }
    bool isLoadingUsers() const { return m_usersState == LoadState::Loading; }
    QString usersError() const { return m_usersError; }
    bool isLoadingRoles() const { return m_rolesState == LoadState::Loading; }
    QString rolesError() const { return m_rolesError; }
    const QList<AppUser>& users() const { return m_users; }
    const QList<AppRole>& roles() const { return m_roles; }

    // --- derived ---
    QStringList roleNames() const;
    // "All Roles", then roleNames().
    QStringList roleFilterOptions() const;
    QList<AppUser> filteredUsers() const;
    int totalUsers() const;
    int totalPages() const;
    // The users of `page` (held within 1..totalPages()), at most ten.
    QList<AppUser> pagedUsers() const;
    bool isAllVisibleUsersSelected() const;
    // Users whose role, trimmed and lower-cased, is the name trimmed and lower-cased.
    int userCountForRoleName(const QString& roleName) const;
    std::optional<AppRole> findRoleByName(const QString& roleName) const;
    // The first loaded user with exactly this id.
    std::optional<AppUser> userById(const QString& id) const;
    // A status change or a deletion of the user is on its way (or the list is being read again
    // before one): neither is offered again until its outcome is told.
    bool isChanging(const QString& userId) const { return m_changes.isChanging(userId); }

    // --- loading ---
    QCoro::Task<void> fetchUsers();
    // fetchUsers, completing when it has ("Retry" and the add-user form).
    QCoro::Task<void> refreshUsers();
    // A failure keeps the old roles and the message in rolesError(), without a snackbar.
    QCoro::Task<void> fetchRoles();

    // --- filters, paging, ticks ---
    void setTab(UsersTab tab);
    void setFilter(UsersFilter filter);
    // A name that is not among roleFilterOptions() sets "All Roles".
    void setRoleFilter(const QString& roleName);
    void nextPage();
    void prevPage();
    void goTo(int page);
    void toggleUserSelect(const QString& userId);
    void toggleRoleSelect(const QString& roleId);
    // Ticks (or unticks) every role of `roleIds` at once.
    void selectRoles(const QStringList& roleIds, bool selected);
    // Unticks the page's users when all are ticked, else ticks them all; other pages keep theirs.
    void toggleSelectAllVisibleUsers();
    void clearUserSelection();
    void recomputeRoleUserCounts();

    // --- actions ---
    // Checks the add-user form, creates the user and puts it at the top of the list. False with
    // an error snackbar when a check or the server refuses.
    // "Add User" pressed again over a form whose user may have been created.
    static WriteDoubt::Question addQuestion() {
        return {QStringLiteral("This user may have been created"),
                QStringLiteral("This user was sent before and no answer came back, so the account "
                               "may exist already. Check the users list before creating it again."),
                QStringLiteral("Create again")};
    }
    // The question is asked only of the form that sent the user: one opened anew
    // (startAddForm) starts afresh.
    QCoro::Task<bool> addUserFromForm(QString fullName, QString email, QString phoneNumber,
                                      QString roleName, QString password,
                                      QString passwordConfirmation);
    // The add-user form opened anew: a user whose creation may have gone through from an earlier
    // form is not this form's, and this form's user goes unasked.
    void startAddForm();
    // A status change or deletion whose answer was lost may have been made: the next change of
    // that user reads the list again first, says what it found, and sends nothing when the change
    // is there already (a deleted user leaves the list). A change or deletion of a user whose
    // earlier one is still on its way does nothing.
    QCoro::Task<void> suspendUser(QString userId);
    QCoro::Task<void> activateUser(QString userId);
    QCoro::Task<void> deleteUser(QString userId);
    // The questions before a user is suspended, activated or deleted, over the page; each is
    // true only through its confirm button.
    static QCoro::Task<bool> confirmSuspend();
    static QCoro::Task<bool> confirmActivate();
    static QCoro::Task<bool> confirmDelete();

    static QString statusUnknownText(const QString& name, bool activate) {
        return UserChanges::statusUnknownText(name, activate);
    }
    static QString statusStoredText(const QString& name, bool activate) {
        return UserChanges::statusStoredText(name, activate);
    }
    static inline const QString& kListNotRead = UserChanges::kListNotRead;
    static inline const QString kAddUnknown = QStringLiteral(
        "No answer came through; the user may have been created. The users list was read again: "
        "check it before trying again.");

    void showSuccess(const QString& message) const;
    void showError(const QString& message) const;
    void showInfo(const QString& message) const;

Q_SIGNALS:
    void usersChanged();
    void rolesChanged();
    void tabChanged();
    void filtersChanged();  // status filter, role filter or page
    void selectionChanged();
    void roleSelectionChanged();
    void loadingChanged();   // loading flags and errors of either list
    void changingChanged();  // isChanging() of a user

private:
    struct RowKeys {
        // The role lower-cased (not trimmed: the filter compares the role as held), as its index
        // in m_roleKeys.
        int role = 0;
        UserStatus status = UserStatus::Other;
    };

    // ---- what the changes of users read and tell back (UserChanges::List)
    std::optional<AppUser> listedUser(const QString& id) const override;
    void putUser(const AppUser& user) override;
    void takeUser(const QString& id) override;
    quint64 listSession() const override { return m_session; }
    QCoro::Task<QList<AppUser>> readUsers() override;
    void changingMoved() override { Q_EMIT changingChanged(); }
    void tellSuccess(const QString& message) const override { showSuccess(message); }
    void tellError(const QString& message) const override { showError(message); }
    void tellInfo(const QString& message) const override { showInfo(message); }

    void setUsers(QList<AppUser> users);
    void usersEdited();
    void filtersEdited();
    void _resetPaging();
    void clampPage();
    const std::vector<int>& filteredRows() const;
    bool passesStatus(UserStatus status) const;
    void setUsersState(LoadState state, const QString& failure = {});
    void setRolesState(LoadState state, const QString& failure = {});
    void dropBusinessData();
    void onSignedIn(bool otherCompany);
    static bool signedInMayListUsers();
    RowKeys keysOf(const AppUser& user);

    UsersRepository* m_usersRepo;
    AddUserRepository* m_addRepo;
    // A user creation whose outcome is unknown, by the opening of the form that sent it.
    WriteDoubt m_addDoubt{addQuestion()};
    quint64 m_addForm = 0;
    RolesRepository* m_rolesRepo;

    UsersTab m_tab = UsersTab::users;
    UsersFilter m_filter = UsersFilter::all;
    QString m_roleFilter = kAllRoles;
    QString m_roleFilterLower;
    QSet<QString> m_selectedUserIds;
    QSet<QString> m_selectedRoleIds;
    int m_page = 1;
    LoadState m_usersState = LoadState::Idle;
    QString m_usersError;
    LoadState m_rolesState = LoadState::Idle;
    QString m_rolesError;
    QList<AppUser> m_users;
    std::vector<RowKeys> m_rowKeys;
    QStringList m_roleKeys;  // the lower-cased roles the users have
    QList<AppRole> m_roles;
    // Rows of m_users that pass the filters; worked out on first use after a change.
    mutable std::optional<std::vector<int>> m_filtered;

    // Bumped when another company signs in: whatever is still running belongs to the old one.
    quint64 m_session = 0;
    // The lists were dropped for another company and wait for a role that may read them.
    bool m_reloadPending = false;
    // Bumped when a load starts; only the latest load's answer is taken.
    quint64 m_usersLoad = 0;
    quint64 m_rolesLoad = 0;
    // Suspending, activating and deleting users.
    UserChanges m_changes;
};
