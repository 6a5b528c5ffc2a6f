// The business settings and the signed-in user's own record: user details and their update with
// a photo, the password change, and the shop settings record (threshold, currency, time zone).
#include "dev_server.h"
#include "route_helpers.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;
using namespace DevRoutes;

namespace {
// The settings records' own time form ("2026-08-01T10:00:00.000Z").
QString isoNow() {
    // The UTC time is what makes this format end in "Z"; a local time would be written without any
    // zone mark.
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}


// Gives the position rather than the record, because a company is changed by writing a new object
// back at its index, as updateUser() does. Callers must handle -1, the answer when no company has
// the id.
qsizetype companyIndex(const DemoState& s, qint64 id) {
    for (qsizetype i = 0; i < s.companies.size(); ++i)
        if (s.companies.at(i).toObject().value(u"id"_s).toInteger() == id) return i;
    return -1;
}

// The user's record as the details call describes it: the person and their business.
QJsonObject details(DemoState& s, const DemoUser& user) {
    // Works on a copy, so the business fields go into the answer and not into the stored user
    // record.
    QJsonObject out = user.json;
    const qsizetype at = companyIndex(s, user.companyId());
    // A user whose company is not in the list still gets an answer, made of the personal fields
    // alone.
    if (at < 0) return out;
    const QJsonObject company = s.companies.at(at).toObject();
    out.insert(u"businessName"_s, company.value(u"name"_s));
    out.insert(u"businessCategory"_s, company.value(u"business_type"_s));
    out.insert(u"businessEmail"_s, company.value(u"email"_s));
    out.insert(u"location"_s, company.value(u"address"_s));
    return out;
}

DevResponse userDetails(const DevRequest&, DemoState& s, DemoUser& user) {
    return DevResponse::json(
        200, QJsonObject{{u"status"_s, u"success"_s}, {u"user"_s, details(s, user)}});
}

// The multipart update of the signed-in user: any of the person's fields ("fullName", "email",
// "phoneNumber"), the business's ("businessName", "businessEmail", "businessCategory") and a photo
// ("profile_pic"). Only what is sent changes.
DevResponse updateUser(const DevRequest& r, DemoState& s, DemoUser& user) {
    // Presence and content are asked separately: has() tells whether a field was sent, field()
    // gives its trimmed text. A blank "fullName" is thus an error, while an absent one leaves the
    // stored name as it is.
    const auto has = [&](const QString& key) { return r.formFields.contains(key); };
    const auto field = [&](const QString& key) { return r.formFields.value(key).trimmed(); };
    QJsonObject errors;
    // Keeps the first message for a key; a later one for the same key is dropped.
    const auto reject = [&](const QString& key, const QString& message) {
        if (!errors.contains(key)) errors.insert(key, QJsonArray{message});
    };
    if (has(u"fullName"_s) && field(u"fullName"_s).isEmpty())
        reject(u"fullName"_s, u"The full name field is required."_s);
    if (has(u"email"_s)) {
        const QString email = field(u"email"_s);
        // The tests go from empty to malformed to taken, so the user lookup runs only for a
        // well-formed address. Sending one's own current address passes, as the two ids are then
        // equal.
        if (email.isEmpty())
            reject(u"email"_s, u"The email field is required."_s);
        else if (!looksLikeEmail(email))
            reject(u"email"_s, u"The email must be a valid email address."_s);
        else if (const DemoUser* other = s.userByEmail(email); other && other->id() != user.id())
            reject(u"email"_s, u"The email has already been taken."_s);
    }
    if (has(u"businessName"_s) && field(u"businessName"_s).isEmpty())
        reject(u"businessName"_s, u"The business name field is required."_s);
    if (has(u"businessEmail"_s) && !looksLikeEmail(field(u"businessEmail"_s)))
        reject(u"businessEmail"_s, u"The business email must be a valid email address."_s);
    // Points into r.files, which outlives this call. With several "profile_pic" files the last one
    // wins; with none the pointer stays null and the stored photo is left alone.
    const DevRequest::File* photo = nullptr;
    for (const DevRequest::File& f : r.files)
        if (f.field == "profile_pic"_L1) photo = &f;
    if (photo && photo->content.isEmpty())
        reject(u"profile_pic"_s, u"The profile pic must be an image."_s);
    // The checks stand before this return and the writes after it, so a refused request changes
    // neither the user, the business nor the uploads.
    if (!errors.isEmpty()) return invalidData(errors);

    if (has(u"fullName"_s)) user.json.insert(u"full_name"_s, field(u"fullName"_s));
    if (has(u"email"_s)) user.json.insert(u"email"_s, field(u"email"_s));
    // The phone number has no check above, so sending it blank stores an empty text.
    if (has(u"phoneNumber"_s)) user.json.insert(u"phone_number"_s, field(u"phoneNumber"_s));
    if (photo) {
        // The running number keeps two uploads with the same file name apart: with nextUploadId at
        // 7, a file that safeFileName() calls "me.png" is kept as "profiles/7-me.png". The number
        // is filled in first because it cannot bring a "%2" of its own into the text.
        const QString path =
            u"profiles/%1-%2"_s.arg(s.settings.nextUploadId++).arg(safeFileName(photo->filename, u"photo"_s));
        s.settings.uploads.insert(path, photo->content);
        user.json.insert(u"profile_pic"_s, path);
    }
    // The company is copied out, changed and put back; without the replace() the changes would
    // stay in the copy. When the user has no company in the list, this block is skipped and the
    // rest of the update stands.
    if (const qsizetype at = companyIndex(s, user.companyId()); at >= 0) {
        QJsonObject company = s.companies.at(at).toObject();
        if (has(u"businessName"_s)) company.insert(u"name"_s, field(u"businessName"_s));
        if (has(u"businessEmail"_s)) company.insert(u"email"_s, field(u"businessEmail"_s));
        if (has(u"businessCategory"_s))
            company.insert(u"business_type"_s, field(u"businessCategory"_s));
        s.companies.replace(at, company);
    }
    user.json.insert(u"updated_at"_s, isoNow());
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Profile updated successfully"_s},
                                              {u"user"_s, details(s, user)}});
}

DevResponse uploadedPhoto(const DevRequest& r, DemoState& s) {
    const QString file = r.params.value(0);
    // Rebuilds the key under which updateUser() stored the photo; the address carries only the
    // part after "profiles/".
    const auto it = s.settings.uploads.constFind(u"profiles/"_s + file);
    if (it == s.settings.uploads.constEnd())
        return DevResponse::raw(404, "Not found", u"text/plain"_s);
    // Takes the text after the last dot: "7-me.PNG" gives "png". A name without a dot gives the
    // whole name, which then counts as JPEG like every other ending.
    const QString ext = file.section(u'.', -1).toLower();
    return DevResponse::raw(200, it.value(), ext == "png"_L1 ? u"image/png"_s : u"image/jpeg"_s);
}

// The new password is stored exactly as typed: it is what the next sign-in compares with.
DevResponse updatePassword(const DevRequest& r, DemoState&, DemoUser& user) {
    const QJsonObject body = r.json();
    const QString current = body.value(u"current_password"_s).toString();
    const QString password = body.value(u"password"_s).toString();
    const QString confirmation = body.value(u"password_confirmation"_s).toString();
    QJsonObject errors;
    if (current.isEmpty())
        errors.insert(u"current_password"_s,
                      QJsonArray{u"The current password field is required."_s});
    // The new password gets one message at most: empty first, then too short, then not confirmed.
    // "abc12" has 5 characters, so it is refused for its length even when the confirmation
    // matches.
    if (password.isEmpty())
        errors.insert(u"password"_s, QJsonArray{u"The password field is required."_s});
    else if (password.size() < 6)
        errors.insert(u"password"_s, QJsonArray{u"The password must be at least 6 characters."_s});
    else if (password != confirmation)
        errors.insert(u"password"_s, QJsonArray{u"The password confirmation does not match."_s});
    if (!errors.isEmpty()) return invalidData(errors);
    // Compared only once the fields are complete, and answered with a plain error instead of the
    // per-field list used above.
    if (current != user.password)
        return DevResponse::error(422, u"The current password is incorrect."_s);
    user.password = password;
    user.json.insert(u"updated_at"_s, isoNow());
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Password updated successfully"_s}});
}

// The starting values of a business without a record. It is built anew on each call, so
// "updated_at" is the moment the record was made.
QJsonObject defaultRecord() {
    return QJsonObject{{u"low_stock_threshold"_s, 5},
                       {u"currency_code"_s, u"NGN"_s},
                       {u"currency_symbol"_s, u"\u20A6"_s},
                       {u"timezone"_s, u"Africa/Lagos"_s},
                       {u"updated_at"_s, isoNow()}};
}

// Finds or creates, so even a read through readSettings() can add a record. The reference points
// into the stored records: a change made through it needs no step to put it back.
QJsonObject& recordOf(DemoState& s, qint64 company) {
    auto it = s.settings.records.find(company);
    if (it == s.settings.records.end()) it = s.settings.records.insert(company, defaultRecord());
    return it.value();
}

DevResponse readSettings(const DevRequest&, DemoState& s, DemoUser& user) {
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"setting"_s, recordOf(s, user.companyId())}});
}

// Changes only the keys sent: "low_stock_threshold" (a whole number, 0 or more), "currency_code"
// with "currency_symbol", "timezone".
DevResponse updateSettings(const DevRequest& r, DemoState& s, DemoUser& user) {
    const QJsonObject body = r.json();
    QJsonObject errors;
    // Undefined means the key was not sent. A JSON null is a sent value and fails the number test
    // below.
    const QJsonValue threshold = body.value(u"low_stock_threshold"_s);
    if (!threshold.isUndefined()) {
        // The cast drops any fraction, so 2.5 becomes 2, no longer equals itself and is refused; 0
        // and 5 pass.
        const double v = threshold.toDouble(-1);
        if (!threshold.isDouble() || v < 0 || v != double(qint64(v)))
            errors.insert(
                u"low_stock_threshold"_s,
                QJsonArray{u"The low stock threshold must be a whole number of 0 or more."_s});
    }
    for (const QString& key : {u"currency_code"_s, u"currency_symbol"_s, u"timezone"_s}) {
        const QJsonValue v = body.value(key);
        // Trimming serves the test only: a text of spaces is refused, but an accepted text is
        // stored with the spaces it came with.
        if (!v.isUndefined() && (!v.isString() || v.toString().trimmed().isEmpty()))
            errors.insert(key, QJsonArray{u"The %1 field must be a text."_s.arg(
                                   QString(key).replace(u'_', u' '))});
    }
    if (!errors.isEmpty()) return invalidData(errors);
    // The symbol is not asked about here, so a "currency_symbol" sent alone ends in this error; it
    // is stored when the code or the time zone comes with it, or the threshold.
    if (threshold.isUndefined() && !body.contains(u"currency_code"_s) &&
        !body.contains(u"timezone"_s))
        return DevResponse::error(422, u"Nothing to update."_s);
    // Fetched after the checks, so a refused request does not create a record.
    QJsonObject& record = recordOf(s, user.companyId());
    // Copies just these four keys; anything else in the body is ignored, and a key that was not
    // sent keeps its stored value.
    for (const QString& key :
         {u"low_stock_threshold"_s, u"currency_code"_s, u"currency_symbol"_s, u"timezone"_s})
        if (body.contains(key)) record.insert(key, body.value(key));
    record.insert(u"updated_at"_s, isoNow());
    return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s},
                                              {u"message"_s, u"Settings updated successfully"_s},
                                              {u"setting"_s, record}});
}
}  // namespace

// The demo business keeps the defaults; every other seeded business has a record of its own in
// yen with a time zone written loosely (" utc "), as older records of the service are.
void seedSettings(DemoState& state) {
    // The companies must be in the state before this runs, since the records are made from that
    // list. std::as_const keeps the loop from detaching the array.
    for (const QJsonValue& v : std::as_const(state.companies)) {
        const qint64 id = v.toObject().value(u"id"_s).toInteger();
        QJsonObject record = defaultRecord();
        if (id != DemoState::kDemoCompanyId) {
            record.insert(u"low_stock_threshold"_s, 10);
            record.insert(u"currency_code"_s, u"JPY"_s);
            record.insert(u"currency_symbol"_s, u"\u00A5"_s);
            record.insert(u"timezone"_s, u" utc "_s);
        }
        // Replaces a record already stored under this id, so running the seed again resets the
        // settings.
        state.settings.records.insert(id, record);
    }
}

void installSettingsRoutes(DevServer& server) {
    server.route(u"GET"_s, u"/api/userdetails"_s, signedIn(userDetails));
    server.route(u"POST"_s, u"/api/updateUser"_s, signedIn(updateUser));
    server.route(u"PUT"_s, u"/api/updatePassword"_s, signedIn(updatePassword));
    server.route(u"GET"_s, u"/api/settings"_s, signedIn(readSettings));
    server.route(u"PUT"_s, u"/api/updateSetting"_s, signedIn(updateSettings));
    // The group matches one path segment without a slash, which uploadedPhoto() reads as its first
    // parameter. This handler takes no user, so it is registered without signedIn().
    server.route(u"GET"_s, u"/uploads/profiles/([^/]+)"_s, uploadedPhoto);
}
