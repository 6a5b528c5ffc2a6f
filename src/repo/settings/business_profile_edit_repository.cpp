/*
 * Sends the profile as form fields and turns the answer back into a BusinessProfile. An answer
 * ends in one of three ways: refused, accepted but unreadable, or saved. Refusals get their
 * wording from _parseError. Both paths lean on the static helpers of BusinessProfileRepository, so
 * a change to those helpers changes reading and saving alike.
 */
#include "repo/settings/business_profile_edit_repository.h"

#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/settings/business_profile_repository.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

QCoro::Task<BusinessProfile> BusinessProfileEditRepository::updateBusinessProfile(
    QString businessCategory, QString businessEmail, QString businessName,
    std::optional<QString> photoFile, QString phoneNumber) const {
    const QString token = ApiCall::requireToken();
    // The texts are trimmed and the e-mail is lowercased as well, so what is sent can differ from
    // what was typed.
    QList<MultipartField> fields{
        {u"businessName"_s, businessName.trimmed(), {}},
        {u"businessEmail"_s, businessEmail.trimmed().toLower(), {}},
        {u"businessCategory"_s, businessCategory.trimmed(), {}},
        {u"phoneNumber"_s, phoneNumber.trimmed(), {}},
    };
    if (photoFile) {
        // A photo that went away since it was picked fails the save: a request without it would
        // be reported as a saved photo.
        fields.append(ApiCall::uploadPart(u"profile_pic"_s, *photoFile, {}, kPhotoUnreadable));
    }
    ApiRequest request = ApiRequest::post(u"/api/updateUser"_s);
    request.form(std::move(fields)).sending(ApiHeaders::acceptOnly()).token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    // The status alone does not decide: a 200 or 201 whose body reports a failure is treated as a
    // refusal too.
    if (!response.isOk() || ApiCall::saysFailed(response.json()))
        throw AppError(_parseError(response.body));
    // A success answer without the user record (an HTML page, a body cut short) does not say
    // whether the profile was saved.
    co_return ApiCall::readWriteAnswer([&response] {
        // A body that is not JSON comes out of _safeJson as a string, which _extractUserMap turns
        // into an empty object, so it ends in the throw below.
        const QJsonObject user = BusinessProfileRepository::_extractUserMap(
            BusinessProfileRepository::_safeJson(response.body));
        if (user.isEmpty()) throw AppError(u"Unexpected response format"_s);
        return BusinessProfile::fromJson(user);
    });
}

QString BusinessProfileEditRepository::_parseError(const QByteArray& body) {
    using Read = BusinessProfileRepository;
    // The raw body is searched first, so the database error is found in whichever member holds it,
    // and even when the body is not JSON.
    if (Read::isDuplicateEntry(QString::fromUtf8(body))) return Read::kDuplicate;
    const QJsonValue decoded = Read::_safeJson(body);
    if (!decoded.isObject()) return Read::kSomethingWrong;
    const QJsonValue message = decoded.toObject().value("message"_L1);
    if (!message.isNull() && !message.isUndefined()) {
        const QString text = JsonRead::textForm(message);
        return Read::isDuplicateEntry(text) ? Read::kDuplicate : text;
    }
    const auto entries = Read::errorEntries(body);
    // This pass accepts only a non-empty list: {"phoneNumber": ["A"], "businessEmail": ["B"]}
    // gives "B", but with "businessEmail": "B" as plain text the next pass gives "A".
    for (const auto& [field, value] : entries) {
        if (field == "businessEmail"_L1 && value.isArray() && !value.toArray().isEmpty())
            return JsonRead::textForm(value.toArray().first());
    }
    for (const auto& [field, value] : entries) {
        if (value.isNull()) continue;
        return Read::errorText(value);
    }
    return Read::kSomethingWrong;
}
