#pragma once

#include "models/invoice/invoicemodel.h"
#include "platform/http_client.h"

#include <QByteArrayView>
#include <QList>

#include <optional>

// Reading the body of an answer 200 to GET "/api/invoice". Free of any network or thread, and it
// can be fed any bytes. The lines' product pictures are resolved against the API base address
// `apiBase`.
namespace InvoiceListAnswer {

// The invoices under "data", in the server's order; none when "data" is missing or null. Fails
// with MalformedResponse for a body that is not JSON, and with AppError for a body that is not an
// object, a "data" that is not a list, an element that is not an object or an invoice that cannot
// be read (Invoicemodel::listFromJson).
QList<Invoicemodel> read(const ApiResponse& response, const QString& apiBase);

// The same reading through QJsonDocument, for any shape of answer.
QList<Invoicemodel> readThroughDocument(const ApiResponse& response, const QString& apiBase);

// The same reading, straight from the bytes, for an answer of the usual shape: an object whose
// "data" is a list of invoice objects (or null), written without anything unusual (see
// JsonScanner; no escaped member names, no repeated members, no lists or objects in the members
// read as texts or numbers). Gives none for anything else, also for answers that fail to read:
// `read` then reads it through the document, with the same result as if this had not been tried.
// Never throws.
std::optional<QList<Invoicemodel>> readUsual(QByteArrayView body, const QString& apiBase);

}  // namespace InvoiceListAnswer
