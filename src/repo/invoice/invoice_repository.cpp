/*
 * Builds the invoice requests, sends each through HttpClient and turns the answer into a model, a
 * flag or an exception. Each operation takes the session token first, so a missing one fails
 * before sending. Then it checks that an answer came at all, next the status, and last the body.
 * The two writes also look for a failure told inside a successful answer.
 */
#include "repo/invoice/invoice_repository.h"

#include "platform/api_config.h"
#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/invoice/invoice_list_answer.h"
#include "repo/network_failure.h"
#include "repo/record_gone.h"
#include "utils/app_error.h"
#include "utils/error_text.h"
#include "utils/ordered_json.h"

using namespace Qt::Literals::StringLiterals;

namespace {
QString pathFor(const QString& base, qint64 id) {
    return base + u'/' + ApiRequest::segment(QString::number(id));
}

// The answer's body as a JSON object; AppError when it is not one.
QJsonObject objectBody(const ApiResponse& response) {
    // Decoding comes first, so a body that is JSON but holds a list at its top gets past this line
    // and fails the check below.
    const QJsonDocument doc = ApiCall::decode(response);
    if (!doc.isObject())
        throw AppError(u"Unexpected response format: the answer is not a JSON object"_s);
    return doc.object();
}
}  // namespace

QCoro::Task<QList<Invoicemodel>> InvoiceRepository::fetchAllInvoices() {
    // Stands outside the try, so a missing token reaches the caller in its own words, without the
    // "Error fetching invoices: " prefix.
    const QString token = ApiCall::requireToken();
    const ApiResponse response = co_await HttpClient::send(
        ApiRequest::get(u"/api/invoice"_s).sending(ApiHeaders::json()).token(token));
    try {
        ApiCall::requireAnswer(response);
        if (response.status != 200)
            throw AppError(u"Failed to load invoices: "_s + QString::number(response.status));
        co_return InvoiceListAnswer::read(response, ApiConfig::baseUrl());
    } catch (const AppError& e) {
        // The new exception is a plain AppError, so a subtype such as MalformedResponse is lost
        // here and just the text survives. A status of 500 reads "Error fetching invoices: Failed
        // to load invoices: 500".
        throw AppError(u"Error fetching invoices: "_s + e.message());
    }
}

QCoro::Task<Invoicemodel> InvoiceRepository::fetchInvoiceById(qint64 id) {
    const QString token = ApiCall::requireToken();
    const ApiResponse response =
        co_await HttpClient::send(ApiRequest::get(pathFor(u"/api/invoiceDetails"_s, id))
                                      .sending(ApiHeaders::json())
                                      .token(token));
    ApiCall::requireAnswer(response);
    // Tested before the general status check, which would otherwise report a 404 as a plain
    // AppError and hide from callers that the invoice is gone.
    if (response.status == 404) throw RecordGone(u"Failed to fetch invoice: 404"_s);
    if (response.status != 200)
        throw AppError(u"Failed to fetch invoice: "_s + QString::number(response.status));
    // A missing "data" gives an undefined value and a null one stays null; neither is an object,
    // so both end in the error below.
    const QJsonValue data = objectBody(response).value("data"_L1);
    if (!data.isObject())
        throw AppError(u"Unexpected response format: \"data\" is not an invoice"_s);
    co_return Invoicemodel::fromJson(data.toObject(), ApiConfig::baseUrl());
}

QCoro::Task<bool> InvoiceRepository::deleteInvoice(qint64 id) {
    const QString token = ApiCall::requireToken();
    ApiRequest call = ApiRequest::del(pathFor(u"/api/deleteInvoice"_s, id))
                          .sending(ApiHeaders::acceptOnly())
                          .token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    // No answer: not sent, or sent and its answer lost; told in our sentence for the kind.
    ApiCall::requireAnswer(response);
    QString reason;
    if (response.status == 200 || response.status == 204) {
        // Nothing is read of the answer; a page that is not the server's says nothing of it.
        const auto body = ApiCall::writeAnswerBody(response);
        // A successful status alone does not settle it: when the body says the deletion failed,
        // the refusal text is taken and the method goes on to throw.
        if (!ApiCall::saysFailed(body)) co_return true;
        reason = ApiCall::refusalText(response, kDeleteFailed);
    } else {
        reason = ApiCall::refusalText(response, kDeleteFailed, ApiCall::PlainBody::AsText);
    }
    // Both branches meet here, so the server's wording for a missing record is replaced whether it
    // came with a 200 or an error status. It has to happen before the emptiness check below, which
    // falls back to the general text when cleaning leaves nothing.
    if (reason.contains("No query results for model"_L1)) reason = kNotFound;
    reason = ErrorText::clean(reason);
    throw AppError(reason.isEmpty() ? kDeleteFailed : reason);
}

QByteArray InvoiceRepository::paymentBody(const PaymentRecord& record, qint64 companyId) {
    // The 0 stands in when this static method is called directly without an invoice id;
    // recordPayment refuses such a record beforehand.
    OrderedJson::Object body{{u"invoiceId"_s, record.invoiceId.value_or(0)}};
    body.insertReal(u"amountPaid"_s, record.amountPaid);
    body.insert(u"paymentMethod"_s, record.paymentMethod);
    // An invalid date means the payment is dated now. A valid one is converted to this machine's
    // zone: 10:00 UTC is written as "12:00:00.000" where local time is two hours ahead.
    const QDateTime when =
        record.paymentDate.isValid() ? record.paymentDate : QDateTime::currentDateTime();
    body.insert(u"paymentDate"_s, when.toLocalTime().toString(u"yyyy-MM-dd'T'HH:mm:ss.zzz"_s));
    body.insert(u"company_id"_s, companyId);
    return body.toJson();
}

QCoro::Task<void> InvoiceRepository::recordPayment(PaymentRecord record) {
    const QString token = ApiCall::requireToken();
    const auto company = ApiCall::sessionCompanyId();
    // Both values are dereferenced below, so this check must stay ahead of building the request.
    if (!company || !record.invoiceId) throw AppError(kPaymentFailed);
    ApiRequest call = ApiRequest::post(pathFor(u"/api/createRecord"_s, *record.invoiceId))
                          .sending(ApiHeaders::json())
                          .token(token);
    call.jsonBody = paymentBody(record, *company);
    const ApiResponse response = co_await HttpClient::send(std::move(call));
    // Comes before the other checks because the payment may already be stored: reporting
    // kPaymentFailed here would invite a second entry of the same payment.
    if (response.outcomeUnknown) throw NetworkFailure::of(response);
    if (!response.hasHttpAnswer())
        throw NetworkFailure(HttpClient::classify(response), kPaymentFailed);
    if (!response.isOk()) throw AppError(kPaymentFailed);
    // Nothing is read of the answer; a page that is not the server's (a captive portal's) says
    // nothing of the payment.
    if (ApiCall::saysFailed(ApiCall::writeAnswerBody(response))) throw AppError(kPaymentFailed);
}
