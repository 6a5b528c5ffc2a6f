/*
 * Brings the shown user and the stored session user forward together, from two sources. A reload
 * merges the server's answer into the shown user, while an applied edit replaces that user whole.
 * Both then fill a blank "last active" and pass the result to _persistUser, which updates a copy
 * of the stored user and hands it to storeSessionUser. The m_edits count connects the two paths,
 * so that an edit applied during a reload wins over its answer.
 */
#include "controllers/profile/own_profile_controller.h"

#include "helpers/date_format.h"
#include "models/model_json.h"
#include "platform/user_notices.h"
#include "services/auth_service.h"
#include "utils/error_text.h"
#include "utils/json_read.h"

using namespace Qt::Literals::StringLiterals;

namespace {
// Text made only of spaces counts as missing.
bool blank(const std::optional<QString>& text) {
    return !text || text->trimmed().isEmpty();
}

// Writes `value` under every key of `keys` that `map` holds (readers differ in which one they
// read first), or under `fallback` when it holds none.
void writeUnderKnownKeys(QJsonObject& map, std::initializer_list<QLatin1StringView> keys,
                         QLatin1StringView fallback, const QJsonValue& value) {
    // Each listed key that is present gets the value, not just the first, so two spellings cannot
    // disagree. A map with "full_name" and "fullName" gets both updated and no "name" added.
    bool written = false;
    for (const QLatin1StringView key : keys) {
        if (map.contains(key)) {
            map.insert(key, value);
            written = true;
        }
    }
    if (!written) map.insert(fallback, value);
}
}  // namespace

OwnProfileController::OwnProfileController(const AppUser& user, QObject* parent)
    : QObject(parent), m_user(_ensureLastActive(user)), m_auth(AuthService::findOrRegister()) {}

void OwnProfileController::selectTab(Tab tab) {
    if (tab == m_tab) return;
    m_tab = tab;
    Q_EMIT tabChanged(tab);
}

QCoro::Task<void> OwnProfileController::loadFreshProfile() {
    // Loading is set before the await below, so a second call made meanwhile stops here.
    if (isLoading()) co_return;
    // The controller can be destroyed while the read is awaited, so both the normal and the
    // failure path check this before touching a member.
    QPointer<OwnProfileController> self(this);
    // Taken before the request and compared after it: with 2 here and an edit making it 3, the
    // answer is dropped, yet the state still ends as Ready.
    const quint64 edits = m_edits;
    m_state = LoadState::Loading;
    m_error.clear();
    Q_EMIT changed();
    try {
        const QJsonObject fetched = co_await repository.fetchUserRecord();
        if (!self) co_return;
        if (m_edits == edits) {
            m_user = _ensureLastActive(merge(m_user, fetched));
            if (m_auth) _persistUser(*m_auth, m_user);
        }
    } catch (const std::exception& e) {
        if (!self) co_return;
        m_error = ErrorText::of(e);
        m_state = LoadState::Failed;
        Q_EMIT changed();
        co_return;
    }
    m_state = LoadState::Ready;
    Q_EMIT changed();
}

void OwnProfileController::applyEdited(const AppUser& edited) {
    ++m_edits;
    m_user = _ensureLastActive(edited);
    if (m_auth) _persistUser(*m_auth, m_user);
    Q_EMIT changed();
    UserNotices::tell(NoticeLook::savedBrief, u"Success"_s, u"Profile updated successfully"_s);
}

// Values the answer lacks or sends empty keep what is shown, so an empty phone number does not
// clear the shown one. The answer's id is not taken.
AppUser OwnProfileController::merge(const AppUser& shown, const QJsonObject& fetched) {
    const AppUser f = AppUser::fromJson(fetched);
    AppUser::Changes c;
    if (!f.fullName.isEmpty()) c.fullName = f.fullName;
    if (!f.email.isEmpty()) c.email = f.email;
    if (!f.phoneNumber.isEmpty()) c.phoneNumber = f.phoneNumber;
    // The reader names a missing role "Staff"; only a role the answer names is taken.
    if (const auto role = AppUser::roleIn(fetched); role && !role->isEmpty()) c.role = *role;
    if (!blank(f.image)) c.image = f.image;
    if (!blank(f.lastActive)) c.lastActive = f.lastActive;
    if (f.joindate) c.joindate = f.joindate;
    if (f.updatedAt) c.updatedAt = f.updatedAt;
    return shown.copyWith(c);
}

AppUser OwnProfileController::_ensureLastActive(const AppUser& user, const QDateTime& now) {
    // A label already present is returned as it is, not worked out again from the dates.
    if (!blank(user.lastActive)) return user;
    const std::optional<QDateTime> stamp = user.updatedAt ? user.updatedAt : user.joindate;
    AppUser::Changes c;
    c.lastActive = stamp ? _relativeTime(*stamp, now) : u"-"_s;
    return user.copyWith(c);
}

QString OwnProfileController::_relativeTime(const QDateTime& time, const QDateTime& now) {
    // Whole-number division rounds down: 3599 seconds gives "59m ago" and 7200 gives "2h ago". A
    // time later than now gives a negative count and reads "Just now"; from 604800 seconds on, the
    // date is shown.
    const qint64 seconds = time.secsTo(now);
    if (seconds < 60) return u"Just now"_s;
    if (seconds < 3600) return u"%1m ago"_s.arg(seconds / 60);
    if (seconds < 86400) return u"%1h ago"_s.arg(seconds / 3600);
    if (seconds < 7 * 86400) return u"%1d ago"_s.arg(seconds / 86400);
    return DateFormat::monthDayYear(time);
}

void OwnProfileController::_persistUser(AuthService& auth, const AppUser& user) {
    const auto stored = auth.getCurrentUser();
    if (!stored) return;
    // Starting from the stored object keeps the entries that AppUser does not carry.
    QJsonObject map = *stored;
    writeUnderKnownKeys(map, {"full_name"_L1, "fullName"_L1}, "name"_L1, user.fullName);
    map.insert("email"_L1, user.email);
    writeUnderKnownKeys(map, {"phone_number"_L1, "phoneNumber"_L1}, "phone"_L1, user.phoneNumber);
    // A role is written only when it differs from what the stored user already says, so that a
    // role nobody named is never stored as one.
    if (AuthService::roleOf(map) != user.role)
        map.insert(map.contains("role_name"_L1) ? "role_name"_L1 : "role"_L1, user.role);
    // The picture goes where the user reader looks first; no picture leaves the stored one.
    if (!blank(user.image))
        writeUnderKnownKeys(
            map, {"profileImageUrl"_L1, "profile_pic"_L1, "avatar"_L1, "avatar_url"_L1, "photo"_L1},
            "profile_pic"_L1, *user.image);
    if (!blank(user.lastActive)) {
        const QString last = user.lastActive->trimmed();
        // Unlike the names above, only the first key found is updated: a map holding just
        // "lastLogin" is written there, and one holding none of the four gets "last_active".
        QLatin1StringView key = "last_active"_L1;
        for (const QLatin1StringView k :
             {"last_active"_L1, "lastActive"_L1, "last_login"_L1, "lastLogin"_L1}) {
            if (map.contains(k)) {
                key = k;
                break;
            }
        }
        map.insert(key, last);
    }
    map.insert("updated_at"_L1,
               ModelJson::isoText(user.updatedAt.value_or(QDateTime::currentDateTime())));
    storeSessionUser(auth, map);
}

void OwnProfileController::storeSessionUser(AuthService& auth, const QJsonObject& user) {
    const auto stored = auth.user();
    // The wrapper is copied and only its "user" entry replaced, so the entries beside it survive.
    // Otherwise the user object itself becomes the whole stored value.
    if (stored && stored->value("user"_L1).isObject()) {
        QJsonObject wrapper = *stored;
        wrapper.insert("user"_L1, user);
        auth.saveUser(wrapper);
        return;
    }
    auth.saveUser(user);
}
