/*
 * Fetches the service-wide settings object for a signed-in user. fetchSystemSettings does the
 * exchange and hands the answer to the static readSystemSettings, which uses no member and so can
 * judge an answer on its own.
 */
#include "repo/systemsettings/systems_setting_repo.h"

#include "repo/api_call.h"
#include "repo/malformed_response.h"
#include "repo/network_failure.h"
#include "utils/app_error.h"

using namespace Qt::Literals::StringLiterals;

QJsonObject SystemsSettingRepo::readSystemSettings(const ApiResponse& response) {
    // Must come before the status check: without an HTTP answer, a lost connection would be
    // reported as a failed fetch.
    if (!response.hasHttpAnswer()) {
        if (HttpClient::classify(response) == HttpClient::Transport::NoConnection)
            throw AppError(u"No internet connection"_s);
        throw NetworkFailure::withDetail(response);
    }
    if (response.status != 200) throw AppError(u"Failed to fetch system settings"_s);
    const QJsonDocument doc = ApiCall::decode(response);
    if (!doc.isObject()) throw MalformedResponse(u"the answer is not a JSON object"_s);
    const QJsonValue settings = doc.object().value("system_settings"_L1);
    // A null value counts as missing, but an empty object passes and is returned empty.
    if (settings.isNull() || settings.isUndefined()) throw AppError(u"System settings not found"_s);
    if (!settings.isObject())
        throw AppError(u"Unexpected response format: \"system_settings\" is not an object"_s);
    return settings.toObject();
}

QCoro::Task<QJsonObject> SystemsSettingRepo::fetchSystemSettings() const {
    ApiRequest call = ApiRequest::get(u"/api/system-settings"_s).sending(ApiHeaders::json());
    call.token(ApiCall::requireToken());
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    co_return readSystemSettings(response);
}
