/*
 * Creates an invoice on the server and reads back the record it answers with. addInvoice first
 * gathers the token and company id, then has requestBody build the JSON, which normalises both
 * dates through parseInvoiceDate; a failure in any of these steps ends the call before anything is
 * sent. After the exchange, a success is read by createdInvoice, and other statuses become an
 * AppError.
 */
#include "repo/invoice/add_invoice_repository.h"

#include "platform/api_config.h"
#include "platform/http_client.h"
#include "repo/api_call.h"
#include "utils/app_error.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"

using namespace Qt::Literals::StringLiterals;

QDate AddInvoiceRepository::parseInvoiceDate(const QVariant& value) {
    if (value.typeId() == QMetaType::QDate) return value.toDate();
    // The date is taken in the date-time's own time zone, without conversion, so 23:30 stays on
    // the same day.
    if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
    const QString raw = value.typeId() == QMetaType::QString ? value.toString() : QString();
    if (value.typeId() != QMetaType::QString || raw.trimmed().isEmpty())
        throw AppError(u"Invalid or empty date: \"%1\""_s.arg(value.toString()));
    // For example, "05/03/2024 at 14:00" is cut to "05/03/2024", fails the first pattern and is
    // read by the second as 5 March 2024. Day comes before month, so "12/31/2024" matches neither
    // and throws.
    const qsizetype at = raw.indexOf(" at"_L1);
    const QString text = (at >= 0 ? raw.left(at) : raw).trimmed();
    QDate date = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!date.isValid()) date = QDate::fromString(text, u"dd/MM/yyyy"_s);
    if (!date.isValid()) throw AppError(u"Invalid date format: \"%1\""_s.arg(text));
    return date;
}

QByteArray AddInvoiceRepository::requestBody(const Invoicemodel& invoice, qint64 companyId) {
    // Both dates are sent as yyyy-MM-dd whatever form they came in.
    const QString issue = parseInvoiceDate(invoice.issueDate).toString(u"yyyy-MM-dd"_s);
    const QString due = parseInvoiceDate(invoice.dueDate).toString(u"yyyy-MM-dd"_s);
    QList<OrderedJson::Object> lines;
    lines.reserve(invoice.items.size());
    for (const ItemModel& line : invoice.items) {
        OrderedJson::Object item{{u"product_id"_s, line.product.id},
                                 {u"quantity"_s, line.quantity}};
        item.insertReal(u"unit_price"_s, line.unitPrice);
        lines.append(item);
    }
    OrderedJson::Object body{{u"company_id"_s, companyId},
                             {u"customerName"_s, invoice.customerName},
                             {u"customerPhoneNumber"_s, invoice.customerPhoneNumber},
                             {u"customerEmail"_s, invoice.customerEmail},
                             {u"issueDate"_s, issue},
                             {u"dueDate"_s, due}};
    body.insertReal(u"amountPaid"_s, invoice.amountPaid);
    body.insertReal(u"totalAmount"_s, invoice.total());
    body.insert(u"items"_s, lines);
    return body.toJson();
}

Invoicemodel AddInvoiceRepository::createdInvoice(const ApiResponse& response) {
    const QJsonDocument doc = ApiCall::decode(response);
    if (!doc.isObject()) throw AppError(u"the answer is not a JSON object"_s);
    const QJsonObject body = doc.object();
    // The choice goes by the key's presence, not its value: with "invoice" set to null, "data" is
    // not tried and the check below throws.
    const QJsonValue created = body.contains("invoice"_L1) ? body.value("invoice"_L1)
                               : body.contains("data"_L1)  ? body.value("data"_L1)
                                                           : QJsonValue(body);
    if (!created.isObject()) throw AppError(u"the answer holds no invoice object"_s);
    return Invoicemodel::fromJson(created.toObject(), ApiConfig::baseUrl());
}

QCoro::Task<Invoicemodel> AddInvoiceRepository::addInvoice(Invoicemodel invoice) {
    const QString token = ApiCall::requireToken();
    const auto company = ApiCall::sessionCompanyId();
    if (!company) throw AppError(u"Company ID not found"_s);

    ApiRequest call =
        ApiRequest::post(u"/api/createInvoice"_s).sending(ApiHeaders::json()).token(token);
    // Built before the wait, so an unreadable date throws while nothing has reached the server
    // yet.
    call.jsonBody = requestBody(invoice, *company);
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    ApiCall::requireAnswer(response);

    if (response.isOk()) {
        const auto said = response.json();
        // Thrown outside readWriteAnswer on purpose of the distinction: a stated refusal stays a
        // plain AppError with the server's words, and does not become an UnreadWriteAnswer, which
        // would leave open whether the invoice exists.
        if (ApiCall::saysFailed(said)) throw AppError(ApiCall::refusalText(response, kFallback));
        // The answer names the created invoice; one that does not (a page that is not the
        // server's, JSON cut short, an answer of another shape) leaves open whether it was.
        co_return ApiCall::readWriteAnswer([&response] { return createdInvoice(response); });
    }
    // The result is dropped because only the throw matters; it has to come before refusalText, so
    // that the line below words only answers that are JSON.
    ApiCall::decode(response);  // an answer that is not JSON fails with the reading error
    throw AppError(ApiCall::refusalText(response, kFallback));
}
