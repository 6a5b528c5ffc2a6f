/*
 * Reads one reply of a support ticket, strict about its numbers, texts and date but lenient about
 * its flag and attachments.
 */
#include "models/support/support_reply_model.h"

#include "models/model_json.h"
#include "utils/json_read.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr auto kReplyRecord = "support reply"_L1;

// A list gives its non-blank entries untrimmed; a lone text gives one trimmed entry; any other
// shape gives an empty list.
QStringList attachmentsOf(const QJsonValue& value) {
    QStringList out;
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            if (element.isNull() || element.isUndefined()) continue;
            const QString text = JsonRead::textForm(element);
            if (!text.trimmed().isEmpty()) out.append(text);
        }
    } else if (value.isString() && !value.toString().trimmed().isEmpty()) {
        out.append(value.toString().trimmed());
    }
    return out;
}
}  // namespace

SupportReply SupportReply::fromJson(const QJsonObject& json) {
    // The results are dropped: these two calls matter only for the type check they make.
    ModelJson::optionalWholeNumber(json, "id"_L1, kReplyRecord);
    ModelJson::optionalWholeNumber(json, "ticket_id"_L1, kReplyRecord);
    SupportReply r;
    r.userId = ModelJson::optionalWholeNumber(json, "user_id"_L1, kReplyRecord);
    // Stops at the first key that yields a text, so the keys after it are not type-checked.
    for (const auto key : {"message"_L1, "reply"_L1, "body"_L1}) {
        if (auto text = ModelJson::optionalText(json, key, kReplyRecord)) {
            r.message = std::move(text);
            break;
        }
    }
    r.createdAt = ModelJson::optionalDateText(json, "created_at"_L1, kReplyRecord);
    const QJsonValue support = json.value("is_support"_L1);
    // A 1 or a "true" text reads as false, without an error.
    r.isSupport = support.isBool() && support.toBool();
    r.attachments = attachmentsOf(json.value("attachments"_L1));
    return r;
}
