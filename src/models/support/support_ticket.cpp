/*
 * Turns a support ticket's JSON into a SupportTicket and derives from it the texts and the time
 * that a conversation list shows. fromJson reads the plain fields first, then the nested user and
 * replies, then the preview fields, which may arrive under several key names. The display methods
 * work only on the stored fields, each trying its sources in a fixed order and taking the first
 * usable one. A ticket is not changed in place by them; copyWith gives a new one with a fresher
 * preview.
 */
#include "models/support/support_ticket.h"

#include "models/model_json.h"
#include "utils/app_error.h"
#include "utils/chat/chat_utils.h"
#include "utils/json_read.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr auto kTicketRecord = "support ticket"_L1;

std::optional<QString> text(const QJsonObject& json, QLatin1StringView key) {
    return ModelJson::optionalText(json, key, kTicketRecord);
}

// The first of `keys` whose value is not null.
QJsonValue firstPresent(const QJsonObject& json, std::initializer_list<QLatin1StringView> keys) {
    // An empty text counts as present and ends the search. Undefined tells the caller that no key
    // held a value, so the caller need not know which keys were tried.
    for (const auto key : keys) {
        const QJsonValue v = json.value(key);
        if (!v.isNull() && !v.isUndefined()) return v;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// The path of one document object: its "url", else "path", else "file".
QString documentPath(const QJsonObject& object) {
    const QJsonValue v = firstPresent(object, {"url"_L1, "path"_L1, "file"_L1});
    return v.isUndefined() ? QString() : JsonRead::textForm(v).trimmed();
}

// Treats a missing text and a blank one alike, so callers need a single isEmpty() test.
QString trimmedOr(const std::optional<QString>& text) {
    return text ? text->trimmed() : QString();
}
}  // namespace

// Keeps the order sent and drops blank paths. For example [" a.pdf ", {"path": "b.pdf"}, 5] gives
// "a.pdf" and "b.pdf": inside a list only texts and objects count, while a bare number outside a
// list is kept in its text form.
QStringList SupportTicket::supportingDocsFrom(const QJsonValue& value) {
    QStringList docs;
    const auto add = [&docs](const QString& path) {
        if (!path.isEmpty()) docs.append(path);
    };
    switch (value.type()) {
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            break;
        case QJsonValue::String:
            add(value.toString().trimmed());
            break;
        case QJsonValue::Array:
            for (const QJsonValue& element : value.toArray()) {
                if (element.isString())
                    add(element.toString().trimmed());
                else if (element.isObject())
                    add(documentPath(element.toObject()));
            }
            break;
        case QJsonValue::Object:
            add(documentPath(value.toObject()));
            break;
        default:
            add(JsonRead::textForm(value).trimmed());
            break;
    }
    return docs;
}

SupportTicket SupportTicket::fromJson(const QJsonObject& json) {
    SupportTicket t;
    t.id = ModelJson::optionalWholeNumber(json, "id"_L1, kTicketRecord);
    t.ticketNumber = text(json, "ticket_number"_L1);
    t.userId = ModelJson::optionalWholeNumber(json, "user_id"_L1, kTicketRecord);
    t.companyId = ModelJson::optionalWholeNumber(json, "company_id"_L1, kTicketRecord);
    t.subject = text(json, "subject"_L1);
    t.typeOfIssue = text(json, "type_of_issue"_L1);
    t.priority = text(json, "priority"_L1);
    t.status = text(json, "status"_L1);
    t.firstMessage = text(json, "first_message"_L1);
    t.supportingDocument = json.value("supporting_document"_L1);
    // Reads the field set on the line above, so the raw value must be stored first.
    t.supportingDocs = supportingDocsFrom(t.supportingDocument);
    t.contactPhone = text(json, "contact_phone"_L1);
    t.resolvedAt = ModelJson::optionalDateText(json, "resolved_at"_L1, kTicketRecord);
    t.closedAt = ModelJson::optionalDateText(json, "closed_at"_L1, kTicketRecord);
    t.createdAt = ModelJson::optionalDateText(json, "created_at"_L1, kTicketRecord);
    t.updatedAt = ModelJson::optionalDateText(json, "updated_at"_L1, kTicketRecord);

    const QJsonValue user = json.value("user"_L1);
    if (!user.isNull() && !user.isUndefined()) {
        if (!user.isObject())
            throw AppError(
                u"Unexpected response format: \"user\" of a support ticket is not an object"_s);
        t.user = SupportUser::fromJson(user.toObject());
    }

    const QJsonValue replies = json.value("public_replies"_L1);
    // A value that is not a list is read as no replies, but inside a list one element that is not
    // an object fails the whole ticket.
    if (replies.isArray()) {
        const QJsonArray list = replies.toArray();
        t.publicReplies.reserve(list.size());
        for (const QJsonValue& element : list) {
            if (!element.isObject())
                throw AppError(
                    u"Unexpected response format: a reply of a support ticket is not an object"_s);
            t.publicReplies.append(SupportReply::fromJson(element.toObject()));
        }
    }

    // The preview takes the text form of whatever was sent, so a number here does not throw as it
    // would in the fields above.
    const QJsonValue preview = firstPresent(
        json, {"last_message"_L1, "latest_message"_L1, "lastMessage"_L1, "preview"_L1});
    if (!preview.isUndefined()) t.lastMessage = JsonRead::textForm(preview);
    const QJsonValue previewAt = firstPresent(
        json, {"last_message_at"_L1, "latest_message_at"_L1, "lastMessageAt"_L1, "updated_at"_L1});
    if (previewAt.isString()) {
        t.lastMessageAt = ModelJson::isoDateTime(previewAt.toString());
        // An invalid time must not stay set, or activityTime() would return it instead of falling
        // back to updatedAt.
        if (t.lastMessageAt && !t.lastMessageAt->isValid()) t.lastMessageAt.reset();
    }
    t.unread = ModelJson::optionalWholeNumber(json, "unread"_L1, kTicketRecord).value_or(0);
    t.lastReadAt = ModelJson::optionalDateText(json, "last_read_at"_L1, kTicketRecord);
    return t;
}

// An argument without a value keeps the old field, so this cannot clear a preview; an empty text
// does replace it.
SupportTicket SupportTicket::copyWith(std::optional<QString> message,
                                      std::optional<QDateTime> at) const {
    SupportTicket copy = *this;
    if (message) copy.lastMessage = std::move(message);
    if (at) copy.lastMessageAt = std::move(at);
    return copy;
}

QString SupportTicket::titleText() const {
    if (const QString s = trimmedOr(subject); !s.isEmpty()) return s;
    if (const QString n = trimmedOr(ticketNumber); !n.isEmpty()) return n;
    return u"Support Ticket"_s;
}

// Looks at the stored preview, then the last reply in the list, then the opening message, and ends
// with a dash. Each step is reached only when the one before has nothing to show.
QString SupportTicket::subtitleText() const {
    using ChatUtils::isAttachmentPlaceholder;
    const auto cut = [](const QString& s) { return ChatUtils::cut(s, kPreviewLength); };

    const QString p = trimmedOr(lastMessage);
    if (!p.isEmpty()) return isAttachmentPlaceholder(p) ? ChatUtils::kAttachmentMarker : cut(p);

    if (!publicReplies.isEmpty()) {
        const SupportReply& last = publicReplies.constLast();
        const QString r = trimmedOr(last.message);
        const bool files = !last.attachments.isEmpty();
        // Files stand in for the text only when the reply has no words of its own; a reply with
        // both shows its words.
        if (files && (r.isEmpty() || isAttachmentPlaceholder(r)))
            return ChatUtils::kAttachmentMarker;
        if (!r.isEmpty()) return cut(r);
    }

    const QString f = trimmedOr(firstMessage);
    const bool docs = !supportingDocs.isEmpty();
    if (docs && (f.isEmpty() || isAttachmentPlaceholder(f))) return ChatUtils::kAttachmentMarker;
    if (f.isEmpty()) return u"—"_s;
    return cut(f);
}

// Can still be empty when the ticket carries none of the three times.
std::optional<QDateTime> SupportTicket::activityTime() const {
    if (lastMessageAt) return lastMessageAt;
    if (updatedAt) return updatedAt;
    return createdAt;
}
