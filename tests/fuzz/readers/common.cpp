// What every repository reads of a refused answer: "message", "errors" in the server's order.

#include "fuzz_reader.h"

#include "repo/api_call.h"
#include "utils/field_errors.h"
#include "utils/ordered_json.h"

namespace {

// Every reader here that needs a whole answer gets the fuzzed bytes as the body of a 422, so the
// body is the one thing that changes between inputs.
ApiResponse refused(const QByteArray& body) {
    ApiResponse response;
    response.status = 422;
    response.body = body;
    return response;
}

const Fuzz::Readers kReaders{
    {"api.failure_message", "failures", Fuzz::bytes([](const QByteArray& input) {
         const ApiResponse response = refused(input);
         Fuzz::requireText(
             ApiCall::failureMessage(response, QStringLiteral("Something went wrong")),
             "the failure");
         // message and firstFieldError may come back empty, which is accepted; the text is checked
         // when there is one.
         if (const auto text = ApiCall::message(response)) Fuzz::requireText(*text, "the message");
         if (const auto text = ApiCall::firstFieldError(response))
             Fuzz::requireText(*text, "the field error");
         (void)ApiCall::decode(response);
     })},
    {"api.field_errors", "failures", Fuzz::bytes([](const QByteArray& input) {
         const ApiResponse response = refused(input);
         // The field errors are read twice: here from the whole answer, and below by handing the
         // "errors" value straight to FieldErrors::fromJson.
         const FieldErrors errors = ApiCall::fieldErrors(response);
         (void)errors.firstMessage();
         (void)FieldErrors::fromJson(response.object().value(QLatin1StringView("errors")));
     })},
    {"json.member_keys", "failures", Fuzz::bytes([](const QByteArray& input) {
         (void)OrderedJson::memberKeys(input, u"errors");
         (void)OrderedJson::memberKeys(input, u"data");
     })},
};

}  // namespace
