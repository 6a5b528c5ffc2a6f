/*
 * Lists, reads and writes support tickets over HTTP. Each operation builds an ApiRequest and
 * passes it to exchange, which adds the token and rejects refused statuses; the body then goes
 * through decoded and, except for listings, unwrap. Writes take their answer through writeAnswer,
 * so an unreadable body is not mistaken for a refusal. The one state kept between calls is the
 * ticket reader, which lets fetchTicket reuse replies it has already read.
 */
#include "repo/support/support_repository.h"

#include "models/model_json.h"
#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/support/ticket_answer_reader.h"
#include "utils/app_error.h"
#include "utils/ordered_json.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <climits>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString kTickets = u"/api/support-tickets"_s;
// The sentences of refused answers, one per operation.
const QString kListFailed = u"Failed to load tickets: "_s;
const QString kDetailsFailed = u"Failed to load ticket details: "_s;
const QString kCreateFailed = u"Failed to create ticket: "_s;
const QString kReplyFailed = u"Failed to send reply: "_s;
const QString kAttachmentFailed = u"Failed to send attachment: "_s;
const QString kReplies = u"/replies"_s;

QString ticketPath(qint64 id) {
    return kTickets + u'/' + ApiRequest::segment(QString::number(id));
}

[[noreturn]] void wrongType(const QString& what) {
    throw AppError(u"Unexpected response format: %1"_s.arg(what));
}

// Sends the call with the session's token; throws for no answer and for a status other than
// 200 (or 201 with `createdToo`): the sentence `failure` and the status, then the body when
// `withBody`.
QCoro::Task<ApiResponse> exchange(ApiRequest call, QString failure, bool createdToo,
                                  bool withBody = false) {
    // Throws before anything is sent when there is no token. The parameters are taken by value so
    // that they live in the coroutine across the await.
    call.token(ApiCall::requireToken());
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    ApiCall::requireAnswer(response);
    // Reads accept 200 alone; writes pass `createdToo`, since a server may answer a POST with 201.
    if (response.status == 200 || (createdToo && response.status == 201)) co_return response;
    QString text = failure + QString::number(response.status);
    // With the body, a refusal reads like "Failed to send attachment: 413 Too large".
    if (withBody) text += u' ' + QString::fromUtf8(response.body);
    throw AppError(text);
}

// An empty body is an empty object; anything else must be JSON.
QJsonValue decoded(const ApiResponse& response) {
    if (response.body.trimmed().isEmpty()) return QJsonObject();
    const QJsonDocument doc = ApiCall::decode(response);
    if (doc.isArray()) return doc.array();
    // Gives an empty object when the document holds neither an array nor an object.
    return doc.object();
}

// The answer of a write that the server accepted (200 or 201). A body that cannot be read (an
// HTML page, JSON cut short) leaves the write's fate unknown: UnreadWriteAnswer.
QJsonValue writeAnswer(const ApiResponse& response) {
    // decoded and unwrap run inside the callable because readWriteAnswer can only convert failures
    // thrown there.
    return ApiCall::readWriteAnswer([&] { return SupportRepository::unwrap(decoded(response)); });
}

// A page number or count of the listing: `fallback` when the key is missing or null, AppError when
// it is not a whole number.
int wholeOr(const QJsonObject& page, QLatin1StringView key, int fallback) {
    const QJsonValue v = page.value(key);
    if (v.isNull() || v.isUndefined()) return fallback;
    if (!ModelJson::isWholeNumber(v)) wrongType(u"\"%1\" is not a whole number"_s.arg(key));
    // Clamped while still a double, because converting an out-of-range double to int is undefined:
    // 3000000000 becomes 2147483647.
    return int(qBound(double(INT_MIN), v.toDouble(), double(INT_MAX)));
}
}  // namespace

// The test is for the key, not its value: {"data":null} gives null, whereas {"id":7} comes back
// whole.
QJsonValue SupportRepository::unwrap(const QJsonValue& answer) {
    if (answer.isObject() && answer.toObject().contains("data"_L1))
        return answer.toObject().value("data"_L1);
    return answer;
}

// Two levels are called "data": the outer one is the page, the inner one its tickets, as in
// {"data":{"data":[],"current_page":1}}. A missing or null outer "data" reads as an empty page 1
// of 1 with total 0.
SupportPagination<SupportTicket> SupportRepository::readTicketPage(const QJsonValue& answer) {
    if (!answer.isObject()) wrongType(u"the answer is not an object"_s);
    const QJsonValue data = answer.toObject().value("data"_L1);
    if (!data.isNull() && !data.isUndefined() && !data.isObject())
        wrongType(u"\"data\" is not an object"_s);
    const QJsonObject page = data.toObject();

    SupportPagination<SupportTicket> result;
    const QJsonValue list = page.value("data"_L1);
    if (!list.isNull() && !list.isUndefined()) {
        if (!list.isArray()) wrongType(u"the tickets are not a list"_s);
        const QJsonArray tickets = list.toArray();
        result.data.reserve(tickets.size());
        for (const QJsonValue& element : tickets) {
            // One entry of the wrong type fails the whole page; tickets are not skipped silently.
            if (!element.isObject()) wrongType(u"a ticket is not an object"_s);
            result.data.append(SupportTicket::fromJson(element.toObject()));
        }
    }
    // The links are checked but not kept in the result: a number in either one fails the page,
    // null does not.
    for (const auto key : {"next_page_url"_L1, "prev_page_url"_L1}) {
        const QJsonValue v = page.value(key);
        if (!v.isNull() && !v.isUndefined() && !v.isString())
            wrongType(u"\"%1\" is not a text"_s.arg(key));
    }
    result.currentPage = wholeOr(page, "current_page"_L1, 1);
    result.lastPage = wholeOr(page, "last_page"_L1, 1);
    // Without a "total", the tickets just read are counted, so this must come after the list is
    // filled.
    result.total = wholeOr(page, "total"_L1, int(result.data.size()));
    return result;
}

QCoro::Task<SupportPagination<SupportTicket>> SupportRepository::fetchTickets() {
    ApiRequest call = ApiRequest::get(kTickets).sending(ApiHeaders::acceptOnly());
    call.query.addQueryItem(u"page"_s, u"1"_s);
    const ApiResponse response = co_await exchange(std::move(call), kListFailed, false);
    // Not unwrapped first: readTicketPage looks for the outer "data" itself and would take the
    // ticket list for the page.
    co_return readTicketPage(decoded(response));
}

QCoro::Task<QJsonValue> SupportRepository::fetchTicketDetails(qint64 ticketId) {
    ApiRequest call = ApiRequest::get(ticketPath(ticketId)).sending(ApiHeaders::acceptOnly());
    const ApiResponse response = co_await exchange(std::move(call), kDetailsFailed, false);
    co_return unwrap(decoded(response));
}

// Accepts both shapes of the data: {"ticket":{"id":7}} gives the inner object, {"id":7} is the
// ticket itself. A "ticket" that is neither null nor an object fails instead of falling back to
// the outer object.
SupportTicket SupportRepository::ticketOfDetails(const QJsonValue& details) {
    QJsonValue value = details;
    if (details.isObject()) {
        const QJsonValue inner = details.toObject().value("ticket"_L1);
        if (!inner.isNull() && !inner.isUndefined()) value = inner;
    }
    if (!value.isObject())
        throw AppError(u"Unexpected response format: the ticket is not an object"_s);
    return SupportTicket::fromJson(value.toObject());
}

SupportTicket SupportRepository::readTicketAnswer(const ApiResponse& response) {
    return ticketOfDetails(unwrap(decoded(response)));
}

QCoro::Task<SupportTicket> SupportRepository::fetchTicket(qint64 ticketId) {
    // Made on first use and kept, since its savings come from comparing an answer with the one
    // before.
    if (!m_ticketReader) m_ticketReader = std::make_shared<TicketAnswerReader>();
    // Held by the call: the repository may go while the answer is on its way.
    const std::shared_ptr<TicketAnswerReader> reader = m_ticketReader;
    ApiRequest call = ApiRequest::get(ticketPath(ticketId)).sending(ApiHeaders::acceptOnly());
    const ApiResponse response = co_await exchange(std::move(call), kDetailsFailed, false);
    // Nothing after the await may touch a member, only the local `reader`.
    co_return reader->read(response);
}

QCoro::Task<QJsonValue> SupportRepository::createTicket(QString firstMessage, QString subject,
                                                        QString typeOfIssue) {
    ApiRequest call = ApiRequest::post(kTickets).sending(ApiHeaders::json());
    call.jsonBody = OrderedJson::Object{
        {u"subject"_s, subject},
        {u"first_message"_s, firstMessage},
        {u"type_of_issue"_s,
         typeOfIssue}}.toJson();
    const ApiResponse response = co_await exchange(std::move(call), kCreateFailed, true);
    // The result is the answer's data as JSON, not a SupportTicket; an accepted write with an
    // empty body gives an empty object.
    co_return writeAnswer(response);
}

QCoro::Task<QJsonValue> SupportRepository::sendReply(QString message, qint64 ticketId) {
    ApiRequest call = ApiRequest::post(ticketPath(ticketId) + kReplies).sending(ApiHeaders::json());
    call.jsonBody = OrderedJson::Object{{u"message"_s, message}, {u"is_support"_s, false}}.toJson();
    const ApiResponse response = co_await exchange(std::move(call), kReplyFailed, true);
    co_return writeAnswer(response);
}

QCoro::Task<QJsonValue> SupportRepository::sendAttachment(QString filePath, QString message,
                                                          qint64 ticketId) {
    // A message of blanks only becomes one space; otherwise the outer blanks are dropped, so "  hi
    // " goes out as "hi".
    const QString text = message.trimmed().isEmpty() ? u" "_s : message.trimmed();
    // Checked before anything is sent: a reply must not go out without the file it announces.
    ApiCall::requireToken();
    if (!QFileInfo(filePath).isFile() || !QFileInfo(filePath).isReadable())
        throw AppError(u"Failed to send attachment: the file cannot be read"_s);
    ApiRequest call =
        ApiRequest::post(ticketPath(ticketId) + kReplies).sending(ApiHeaders::acceptOnly());
    // Form fields are texts, hence "0" where sendReply writes a JSON false. The file entry leaves
    // its text empty and gives the path instead.
    call.form({{u"message"_s, text, {}},
               {u"is_support"_s, u"0"_s, {}},
               {u"attachments[]"_s, {}, filePath}});
    const ApiResponse response = co_await exchange(std::move(call), kAttachmentFailed, true, true);
    co_return writeAnswer(response);
}
