/*
 * Holds the users and roles of one company and turns them into the filtered, paged and ticked view
 * of a page. Loads are coroutines: each notes the session and its own load number before it waits,
 * and drops its answer when either has moved on. Edits of the users go through usersEdited(),
 * which rebuilds the row keys and drops the cached filter result that paging reads. New users are
 * created here, while status changes and deletions are handed to m_changes, which reads and edits
 * the list back through listedUser, putUser and takeUser. A sign-in may empty everything and start
 * both loads again.
 */
#include "controllers/users_roles_controller.h"

#include "controllers/write_step.h"
#include "platform/glyph_codes.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "repo/roles/roles_repository.h"
#include "repo/users/add_user_repository.h"
#include "repo/users/users_repository.h"
#include "repo/write_outcome.h"
#include "services/auth_service.h"
#include "services/session_events.h"
#include "utils/error_text.h"
#include "utils/paging.h"
#include "utils/role_access.h"

#include <QHash>
#include <QPointer>

#include <algorithm>
#include <array>
#include <exception>

using namespace Qt::StringLiterals;

// m_changes gets this object twice, as the owner of its repositories and as the list it edits. Its
// constructor only stores the list reference and calls nothing on it, so passing a controller
// still under construction works.
UsersRolesController::UsersRolesController(QObject* parent)
    : Controller(parent),
      m_usersRepo(new UsersRepository(this)),
      m_addRepo(new AddUserRepository(this)),
      m_rolesRepo(new RolesRepository(this)),
      m_changes(this, *this) {
    connect(&SessionEvents::instance(), &SessionEvents::signedIn, this,
            &UsersRolesController::onSignedIn);
}

UsersRolesController::~UsersRolesController() = default;

UsersRolesController* UsersRolesController::findOrRegister(Registry::Lifetime lifetime) {
    return Registry::instance().findOrPut<UsersRolesController>(
        [] { return new UsersRolesController; }, lifetime);
}

// Neither load is awaited, so they may end in either order. That is why both finish by counting
// the users of each role again: whichever comes last finds both lists in place.
void UsersRolesController::onInit() {
    fetchRoles();
    fetchUsers();
}

// ---------------------------------------------------------------- derived values

QStringList UsersRolesController::roleNames() const {
    QStringList names;
    names.reserve(m_roles.size());
    for (const AppRole& role : m_roles) names.append(role.name);
    return names;
}

QStringList UsersRolesController::roleFilterOptions() const {
    return QStringList{kAllRoles} + roleNames();
}

// Turns the role text into a small number so that filtering compares ints. A role not met before
// is appended to m_roleKeys: roles "Admin", "Cashier", "admin" give 0, 1, 0. The lowercasing must
// stay the same as for m_roleFilterLower, which is looked up in m_roleKeys by exact text.
UsersRolesController::RowKeys UsersRolesController::keysOf(const AppUser& user) {
    RowKeys keys;
    const QString role = user.role.toLower();
    keys.role = int(m_roleKeys.indexOf(role));
    if (keys.role < 0) {
        keys.role = int(m_roleKeys.size());
        m_roleKeys.append(role);
    }
    keys.status = UserStatuses::of(user.status);
    return keys;
}

bool UsersRolesController::passesStatus(UserStatus status) const {
    switch (m_filter) {
        case UsersFilter::all:
            return true;
        case UsersFilter::active:
            return status == UserStatus::Active;
        case UsersFilter::inactive:
            return status == UserStatus::Inactive;
        case UsersFilter::suspended:
            return status == UserStatus::Suspended;
    }
    return true;
}

// Row numbers into m_users that pass both filters, in list order. They are worked out on the first
// call and kept until usersEdited() or filtersEdited() drops them, so the returned reference must
// not be held across an edit of the users or filters.
const std::vector<int>& UsersRolesController::filteredRows() const {
    if (!m_filtered) {
        // The role chosen (other than "All Roles") and the statuses that pass, worked out once.
        const bool byRole = m_roleFilter != kAllRoles;
        // -1 has two meanings here, told apart by byRole: no role is chosen, or no listed user has
        // the chosen one. In the second case the loop is skipped and the result is empty.
        const int role = byRole ? int(m_roleKeys.indexOf(m_roleFilterLower)) : -1;
        // Indexed below by the numeric value of the status, so the entries must stand in the order
        // of the UserStatus enumerators. A new or moved enumerator needs the same change here.
        const std::array<bool, 4> statusPasses{
            passesStatus(UserStatus::Active), passesStatus(UserStatus::Inactive),
            passesStatus(UserStatus::Suspended), passesStatus(UserStatus::Other)};
        std::vector<int> rows;
        if (!byRole || role >= 0) {
            const int n = int(m_users.size());
            rows.reserve(size_t(n));
            for (int i = 0; i < n; ++i) {
                const RowKeys& keys = m_rowKeys[size_t(i)];
                if ((!byRole || keys.role == role) && statusPasses[size_t(keys.status)])
                    rows.push_back(i);
            }
        }
        m_filtered = std::move(rows);
    }
    return *m_filtered;
}

QList<AppUser> UsersRolesController::filteredUsers() const {
    const auto& rows = filteredRows();
    QList<AppUser> out;
    out.reserve(qsizetype(rows.size()));
    for (int row : rows) out.append(m_users[row]);
    return out;
}

int UsersRolesController::totalUsers() const {
    return int(filteredRows().size());
}

// goTo() and pagedUsers() use this as the upper bound of a std::clamp that starts at 1, so it has
// to be at least 1 even for an empty list.
int UsersRolesController::totalPages() const {
    return Paging::count(totalUsers(), pageSize);
}

QList<AppUser> UsersRolesController::pagedUsers() const {
    const auto& rows = filteredRows();
    // The page is clamped on reading as well, because usersChanged goes out before fetchUsers() or
    // putUser() has corrected m_page. With m_page at 3 and two pages left, a listener reads page
    // 2.
    const auto [start, end] =
        Paging::span(std::clamp(m_page, 1, totalPages()), qsizetype(rows.size()), pageSize);
    QList<AppUser> out;
    out.reserve(end - start);
    for (qsizetype i = start; i < end; ++i) out.append(m_users[rows[size_t(i)]]);
    return out;
}

bool UsersRolesController::isAllVisibleUsersSelected() const {
    const QList<AppUser> page = pagedUsers();
    // std::all_of is true for an empty range, which would show "select all" as ticked on an empty
    // page.
    if (page.isEmpty()) return false;
    return std::all_of(page.begin(), page.end(),
                       [this](const AppUser& user) { return m_selectedUserIds.contains(user.id); });
}

int UsersRolesController::userCountForRoleName(const QString& roleName) const {
    const QString key = roleName.trimmed().toLower();
    return int(std::count_if(m_users.begin(), m_users.end(), [&key](const AppUser& user) {
        return user.role.trimmed().toLower() == key;
    }));
}

// Compares names trimmed and without case, as the user counts do: " cashier " finds "Cashier". The
// first match wins, and the returned role is a copy that stays valid when m_roles is replaced.
std::optional<AppRole> UsersRolesController::findRoleByName(const QString& roleName) const {
    const QString key = roleName.trimmed().toLower();
    for (const AppRole& role : m_roles)
        if (role.name.trimmed().toLower() == key) return role;
    return std::nullopt;
}

std::optional<AppUser> UsersRolesController::userById(const QString& id) const {
    for (const AppUser& user : m_users)
        if (user.id == id) return user;
    return std::nullopt;
}

// ---------------------------------------------------------------- loading

QCoro::Task<void> UsersRolesController::fetchUsers() {
    // The controller may be destroyed while the read is awaited. After the wait, self has to be
    // tested before any member is touched.
    QPointer<UsersRolesController> self(this);
    const quint64 session = m_session;
    // Only the newest load may write its result. If load 2 starts while load 1 waits, load 1 finds
    // the counter at 2 and leaves without touching the list or the Loading state, which load 2
    // will end.
    const quint64 load = ++m_usersLoad;
    // The page shown when the load starts (its entry in the navigation stack).
    const int shownScope = Registry::instance().currentScope();
    setUsersState(LoadState::Loading);
    QList<AppUser> loaded;
    QString failure;
    bool ok = false;
    try {
        loaded = co_await m_usersRepo->fetchUsers();
        ok = true;
    } catch (const std::exception& e) {
        // The failure is only noted here, so that the out-of-date check below covers failed reads
        // as well as good ones.
        failure = ErrorText::of(e);
    }
    // A later load (or another company's session) has taken over: this answer is out of date.
    if (!self || session != m_session || load != m_usersLoad) co_return;
    if (ok) {
        // The list goes in first, since the counts and paging are worked out from it. Ready comes
        // last, so a listener of loadingChanged finds everything in place. A failed read skips all
        // this and keeps the earlier users, ticks and page.
        setUsers(std::move(loaded));
        clearUserSelection();
        recomputeRoleUserCounts();
        _resetPaging();
        setUsersState(LoadState::Ready);
    } else {
        setUsersState(LoadState::Failed, failure);
        // Not over another page (a sign-in's load while the home page is shown): the error stays
        // in usersError() for the users page to show.
        if (Registry::instance().currentScope() == shownScope) showError(failure);
    }
}

QCoro::Task<void> UsersRolesController::refreshUsers() {
    co_await fetchUsers();
}

// Works like fetchUsers() with a counter of its own, so the two loads never cancel each other. A
// failure keeps the earlier roles and is left in the roles error without a notice.
QCoro::Task<void> UsersRolesController::fetchRoles() {
    QPointer<UsersRolesController> self(this);
    const quint64 session = m_session;
    const quint64 load = ++m_rolesLoad;
    setRolesState(LoadState::Loading);
    QList<AppRole> loaded;
    QString failure;
    bool ok = false;
    try {
        loaded = co_await m_rolesRepo->fetchRoles();
        ok = true;
    } catch (const std::exception& e) {
        failure = ErrorText::of(e);
    }
    if (!self || session != m_session || load != m_rolesLoad) co_return;
    if (ok) {
        m_roles = std::move(loaded);
        Q_EMIT rolesChanged();
    }
    // The chosen role may be missing from the new list, and the filter then falls back to all
    // roles. The page number can stay, because lifting the role filter never leaves fewer rows.
    if (!roleFilterOptions().contains(m_roleFilter)) {
        m_roleFilter = kAllRoles;
        m_roleFilterLower = m_roleFilter.toLower();
        filtersEdited();
    }
    recomputeRoleUserCounts();
    if (ok)
        setRolesState(LoadState::Ready);
    else
        setRolesState(LoadState::Failed, failure);
}

// Error text is kept only with Failed, so leaving that state clears it. Nothing is emitted when
// both state and text stay the same, for instance when a second load starts while the first is
// still Loading.
void UsersRolesController::setUsersState(LoadState state, const QString& failure) {
    const QString error = state == LoadState::Failed ? failure : QString();
    if (m_usersState == state && m_usersError == error) return;
    m_usersState = state;
    m_usersError = error;
    Q_EMIT loadingChanged();
}

void UsersRolesController::setRolesState(LoadState state, const QString& failure) {
    const QString error = state == LoadState::Failed ? failure : QString();
    if (m_rolesState == state && m_rolesError == error) return;
    m_rolesState = state;
    m_rolesError = error;
    Q_EMIT loadingChanged();
}

void UsersRolesController::setUsers(QList<AppUser> users) {
    m_users = std::move(users);
    usersEdited();
}

// Has to follow every change of m_users, even of a single field: m_rowKeys runs parallel to it by
// row, and the cached rows are positions in it. Role numbers are given afresh too, so the old keys
// cannot be mixed with new ones. The signal goes out last, when listeners can already filter.
void UsersRolesController::usersEdited() {
    m_rowKeys.clear();
    m_roleKeys.clear();
    m_rowKeys.reserve(size_t(m_users.size()));
    for (const AppUser& user : std::as_const(m_users)) m_rowKeys.push_back(keysOf(user));
    m_filtered.reset();
    Q_EMIT usersChanged();
}

void UsersRolesController::filtersEdited() {
    m_filtered.reset();
    Q_EMIT filtersChanged();
}

// ---------------------------------------------------------------- filters, paging, ticks

void UsersRolesController::setTab(UsersTab tab) {
    m_tab = tab;
    Q_EMIT tabChanged();
}

void UsersRolesController::setFilter(UsersFilter filter) {
    m_filter = filter;
    m_page = 1;
    // Ticks are dropped with the old view, so no user stays ticked behind a filter that hides the
    // row.
    clearUserSelection();
    filtersEdited();
}

void UsersRolesController::setRoleFilter(const QString& roleName) {
    // A name that is not on offer means all roles. Until the roles are loaded, that is the outcome
    // for any name, as the options then hold nothing else.
    m_roleFilter = roleFilterOptions().contains(roleName) ? roleName : kAllRoles;
    m_roleFilterLower = m_roleFilter.toLower();
    m_page = 1;
    clearUserSelection();
    filtersEdited();
}

// Emits without dropping the cached rows: the page only picks a slice of them.
void UsersRolesController::_resetPaging() {
    m_page = 1;
    Q_EMIT filtersChanged();
}

// For edits that can shorten the view. If the only row of page 3 goes, two pages remain and m_page
// becomes 2; a page that still exists is left alone, without a signal.
void UsersRolesController::clampPage() {
    if (m_page <= totalPages()) return;
    m_page = totalPages();
    Q_EMIT filtersChanged();
}

void UsersRolesController::nextPage() {
    if (m_page < totalPages()) goTo(m_page + 1);
}

void UsersRolesController::prevPage() {
    if (m_page > 1) goTo(m_page - 1);
}

void UsersRolesController::goTo(int page) {
    m_page = std::clamp(page, 1, totalPages());
    Q_EMIT filtersChanged();
}

void UsersRolesController::toggleUserSelect(const QString& userId) {
    // QSet::remove returns false when the id was not there, which is exactly the case in which it
    // has to be added.
    if (!m_selectedUserIds.remove(userId)) m_selectedUserIds.insert(userId);
    Q_EMIT selectionChanged();
}

void UsersRolesController::toggleRoleSelect(const QString& roleId) {
    if (!m_selectedRoleIds.remove(roleId)) m_selectedRoleIds.insert(roleId);
    Q_EMIT roleSelectionChanged();
}

void UsersRolesController::selectRoles(const QStringList& roleIds, bool selected) {
    for (const QString& id : roleIds) {
        if (selected)
            m_selectedRoleIds.insert(id);
        else
            m_selectedRoleIds.remove(id);
    }
    Q_EMIT roleSelectionChanged();
}

void UsersRolesController::toggleSelectAllVisibleUsers() {
    const QList<AppUser> page = pagedUsers();
    if (page.isEmpty()) return;
    // Decided before the loop, which changes the set being asked about. With 2 of 5 visible users
    // ticked, the press ticks all 5, and the next press unticks them. Ticks on other pages are
    // untouched.
    const bool allTicked = isAllVisibleUsersSelected();
    for (const AppUser& user : page) {
        if (allTicked)
            m_selectedUserIds.remove(user.id);
        else
            m_selectedUserIds.insert(user.id);
    }
    Q_EMIT selectionChanged();
}

void UsersRolesController::clearUserSelection() {
    if (m_selectedUserIds.isEmpty()) return;
    m_selectedUserIds.clear();
    Q_EMIT selectionChanged();
}

// Counts the users in one pass under trimmed lowercase names, then looks each role up: "Admin" and
// " admin" both count for the role "Admin". A role without users gets 0, the default of
// QHash::value. rolesChanged goes out only if some count really moved.
void UsersRolesController::recomputeRoleUserCounts() {
    if (m_roles.isEmpty()) return;
    QHash<QString, int> counts;
    for (const AppUser& user : std::as_const(m_users)) ++counts[user.role.trimmed().toLower()];
    bool recounted = false;
    for (qsizetype i = 0; i < m_roles.size(); ++i) {
        const int count = counts.value(m_roles[i].name.trimmed().toLower());
        if (count == m_roles[i].usersCount) continue;
        m_roles[i] = m_roles[i].withUsersCount(count);
        recounted = true;
    }
    if (!recounted) return;
    Q_EMIT rolesChanged();
}

// ---------------------------------------------------------------- actions

void UsersRolesController::startAddForm() {
    // The number is the key under which a creation in doubt is kept, so each opened form needs a
    // new one. A write still on its way from the earlier form keeps that form's number.
    ++m_addForm;
    m_addDoubt.forgetAll();
}

// True only when the user was stored. The texts are taken by value because the coroutine still
// needs them after its waits, when the caller's strings may be gone. The first check that fails
// tells its reason and nothing is sent.
QCoro::Task<bool> UsersRolesController::addUserFromForm(QString fullName, QString email,
                                                        QString phoneNumber, QString roleName,
                                                        QString password,
                                                        QString passwordConfirmation) {
    QPointer<UsersRolesController> self(this);
    fullName = fullName.trimmed();
    email = email.trimmed();
    phoneNumber = phoneNumber.trimmed();
    roleName = roleName.trimmed();
    // Uses `this` without a check, so it may only be called before the first co_await below.
    auto refuse = [this](const QString& message) {
        showError(message);
        return false;
    };
    if (fullName.isEmpty()) co_return refuse(u"Full name is required"_s);
    if (email.isEmpty() || !email.contains(u'@')) co_return refuse(u"Enter a valid email"_s);
    if (roleName.isEmpty()) co_return refuse(u"Please choose a role"_s);
    // The role's name as the list spells it is what gets sent later, not the text passed in. It is
    // a copy, so a reload of the roles during the question does not disturb it.
    const std::optional<AppRole> role = findRoleByName(roleName);
    if (!role) co_return refuse(u"Selected role not found. Please create the role first."_s);
    // Compares without case, but only with the users loaded here. One created elsewhere since the
    // last load passes this check.
    const QString emailKey = email.toLower();
    for (const AppUser& user : std::as_const(m_users))
        if (user.email.toLower() == emailKey)
            co_return refuse(u"A user with this email already exists"_s);
    // Passwords go to the server exactly as typed: sign-in sends them untouched, so a trimmed
    // copy would not let the new user in with what was typed. Blank ones count as missing.
    if (password.trimmed().isEmpty() || passwordConfirmation.trimmed().isEmpty())
        co_return refuse(u"Password and confirm password are required to create a user."_s);
    if (password != passwordConfirmation) co_return refuse(u"Passwords do not match."_s);

    // Taken before the question and the write, so that a change of company during either wait is
    // noticed afterwards.
    const quint64 session = m_session;
    // The same user may have been created already from this form: it goes again only when the
    // user says so. (A form opened since is another: its own user goes unasked.)
    const QString form = QString::number(m_addForm);
    const bool send = co_await m_addDoubt.maySend(form);
    if (!self || !send) co_return false;
    // Until its outcome is told: leaving the page meanwhile asks first.
    WriteStep step(
        {.kind = WritesOnTheirWay::Kind::User,
         .owner = this,
         .told = {u"the new user %1"_s.arg(AppUser::sentenceName(fullName, email)), u"created"_s},
         .fromPage = true,
         .doubt = &m_addDoubt,
         .doubtKey = form});
    const WriteResult<AppUser> written = co_await step.run(m_addRepo->createUser(
        fullName, email, phoneNumber, role->name, password, passwordConfirmation));
    // With the controller gone there is no list to update and no notice to give; the caller still
    // learns whether the user was stored.
    if (!self) co_return written.outcome.isStored();
    if (written.outcome.isUnknown()) {
        // The user may have been created: the list is read again before another can be sent
        // (a user it lists is then refused by the e-mail check; one it lacks is asked about).
        showError(kAddUnknown);
        // Awaited, so the caller gets its false only once the list has been read again or that
        // read has failed. Nothing after it touches a member, since the controller may have gone
        // meanwhile.
        if (session == m_session) co_await fetchUsers();
        co_return false;
    }
    if (!written.outcome.isStored()) {
        showError(written.outcome.reason());
        co_return false;
    }
    if (session != m_session) co_return true;  // made for the previous company's list
    // The value is read without a check: the outcomes that are not stored have returned above, and
    // a stored one has to carry its user.
    AppUser created = *written.value;
    if (!created.lastActive || created.lastActive->trimmed().isEmpty())
        created.lastActive = u"Just now"_s;
    // Putting the user in front shifts every row by one, so the keys must be rebuilt before
    // anything filters. The return to page 1 then shows the new user at the top, if the filters
    // let it through.
    m_users.prepend(std::move(created));
    usersEdited();
    clearUserSelection();
    recomputeRoleUserCounts();
    _resetPaging();
    co_return true;
}

// Only asks. Neither this nor suspendUser() does the other's part, so the caller has to await the
// answer and start the change itself.
QCoro::Task<bool> UsersRolesController::confirmSuspend() {
    return UserQuestions::get().confirm(Confirmation::destructive(
        KitIcons::Glyph::block, u"Suspend"_s, u"Are you sure you want to suspend user?"_s,
        u"Suspend"_s, QuestionLook::userDestructive));
}

QCoro::Task<bool> UsersRolesController::confirmActivate() {
    return UserQuestions::get().confirm(Confirmation::positive(
        MaterialGlyph::checkCircleOutline, u"Activate"_s,
        u"Are you sure you want to activate user?"_s, u"Activate"_s, QuestionLook::userPositive));
}

QCoro::Task<bool> UsersRolesController::confirmDelete() {
    return UserQuestions::get().confirm(Confirmation::destructive(
        KitIcons::Glyph::deleteOutline, u"Delete"_s, u"Are you sure you want to delete user?"_s,
        u"Delete"_s, QuestionLook::userDestructive));
}

// Not a coroutine itself: it hands on the task of m_changes, which ignores the call while another
// change of the same user is on its way.
QCoro::Task<void> UsersRolesController::suspendUser(QString userId) {
    return m_changes.setStatus(std::move(userId), false);
}

QCoro::Task<void> UsersRolesController::activateUser(QString userId) {
    return m_changes.setStatus(std::move(userId), true);
}

QCoro::Task<void> UsersRolesController::deleteUser(QString userId) {
    return m_changes.deleteUser(std::move(userId));
}

// ---------------------------------------------------------------- what the changes of users read

std::optional<AppUser> UsersRolesController::listedUser(const QString& id) const {
    return userById(id);
}

// Replaces the first entry with this id and does nothing when there is none.
void UsersRolesController::putUser(const AppUser& user) {
    for (qsizetype i = 0; i < m_users.size(); ++i) {
        if (m_users[i].id != user.id) continue;
        m_users[i] = user;
        usersEdited();
        Q_EMIT selectionChanged();
        recomputeRoleUserCounts();
        // A new status or role can take the user out of the current filter. With only active users
        // shown, suspending the last one on the last page leaves m_page one too high. The rows
        // were dropped by usersEdited() above, so the page count is already the new one.
        clampPage();
        return;
    }
}

// Removes every entry with the id, and its tick even when no entry was listed, so a later action
// on the ticked users does not include it.
void UsersRolesController::takeUser(const QString& id) {
    const qsizetype removed =
        m_users.removeIf([&id](const AppUser& user) { return user.id == id; });
    if (removed > 0) usersEdited();
    if (m_selectedUserIds.remove(id)) Q_EMIT selectionChanged();
    recomputeRoleUserCounts();
    clampPage();
}

// A plain read that leaves m_users, the loading state and the load counter alone. The caller takes
// the one user it asked about from the result and puts or takes only that entry.
QCoro::Task<QList<AppUser>> UsersRolesController::readUsers() {
    return m_usersRepo->fetchUsers();
}

void UsersRolesController::showSuccess(const QString& message) const {
    UserNotices::tell(NoticeLook::savedRoundBrief, u"Success"_s, message);
}

void UsersRolesController::showError(const QString& message) const {
    UserNotices::tell(NoticeLook::failedRoundBrief, u"Error"_s, message);
}

void UsersRolesController::showInfo(const QString& message) const {
    UserNotices::tell(NoticeLook::info, u"User"_s, message);
}

// ---------------------------------------------------------------- sessions

void UsersRolesController::dropBusinessData() {
    // Makes the answers still on their way out of date: fetchUsers(), fetchRoles() and
    // addUserFromForm() compare the number they noted with this one before they change the lists.
    ++m_session;
    m_changes.forgetDoubts();
    m_users.clear();
    m_roles.clear();
    m_selectedUserIds.clear();
    m_selectedRoleIds.clear();
    m_filter = UsersFilter::all;
    m_roleFilter = kAllRoles;
    m_roleFilterLower = m_roleFilter.toLower();
    m_page = 1;
    // Set directly instead of through the setters, which would emit while other members still hold
    // the earlier company's data. All signals follow below, once everything is cleared.
    m_usersState = m_rolesState = LoadState::Idle;
    m_usersError.clear();
    m_rolesError.clear();
    usersEdited();
    Q_EMIT rolesChanged();
    Q_EMIT filtersChanged();
    Q_EMIT selectionChanged();
    Q_EMIT roleSelectionChanged();
    Q_EMIT loadingChanged();
}

// Lists are loaded again for another company or when a load was under way; otherwise the same
// company keeps what it has. The wish to reload outlives this call: if a cashier of another
// company signs in, the lists are emptied and m_reloadPending stays set, and the next sign-in that
// may read them starts the load.
void UsersRolesController::onSignedIn(bool otherCompany) {
    // A change of the earlier session never ends here (its answer is dropped): nothing waits for
    // it any more.
    m_changes.forgetChanging();
    if (otherCompany) {
        dropBusinessData();
        m_reloadPending = true;
    } else if (isLoadingUsers() || isLoadingRoles()) {
        // A load of the earlier session never ends (its answer is dropped): it is made again.
        if (isLoadingUsers()) setUsersState(LoadState::Idle);
        if (isLoadingRoles()) setRolesState(LoadState::Idle);
        m_reloadPending = true;
    }
    // A cashier may not read the lists: the load waits for the next sign-in that may.
    if (!m_reloadPending || !signedInMayListUsers()) return;
    // Cleared before the loads start, so a further sign-in to the same company does not repeat
    // them once they have ended.
    m_reloadPending = false;
    fetchRoles();
    fetchUsers();
}

// Without a registered AuthService the answer is no, and a pending reload keeps waiting.
bool UsersRolesController::signedInMayListUsers() {
    const AuthService* auth = Registry::instance().find<AuthService>();
    return auth && RoleAccess::canAccessRoute(auth->userRole(), u"/usersRoles"_s);
}
