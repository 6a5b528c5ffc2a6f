/*
 * Reads the "user" object of a support ticket into a SupportUser, leaving a field without a value
 * when its key is missing.
 */
#include "models/support/support_user_model.h"

#include "models/model_json.h"

using namespace Qt::Literals::StringLiterals;

SupportUser SupportUser::fromJson(const QJsonObject& json) {
    constexpr auto record = "support user"_L1;
    SupportUser u;
    u.id = ModelJson::optionalWholeNumber(json, "id"_L1, record);
    // These keys are in camel case, unlike the ticket's own "user_id" style, and must match
    // exactly.
    u.fullName = ModelJson::optionalText(json, "fullName"_L1, record);
    u.email = ModelJson::optionalText(json, "email"_L1, record);
    u.phoneNumber = ModelJson::optionalText(json, "phoneNumber"_L1, record);
    u.businessName = ModelJson::optionalText(json, "businessName"_L1, record);
    u.role = ModelJson::optionalText(json, "role"_L1, record);
    u.profileImageUrl = ModelJson::optionalText(json, "profileImageUrl"_L1, record);
    return u;
}
