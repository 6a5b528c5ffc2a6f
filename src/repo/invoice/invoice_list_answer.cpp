#include "repo/invoice/invoice_list_answer.h"

#include "repo/api_call.h"
#include "repo/json_scanner.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <string_view>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace InvoiceListAnswer {

QList<Invoicemodel> read(const ApiResponse& response, const QString& apiBase) {
    if (auto invoices = readUsual(response.body, apiBase)) return std::move(*invoices);
    return readThroughDocument(response, apiBase);
}

QList<Invoicemodel> readThroughDocument(const ApiResponse& response, const QString& apiBase) {
    const QJsonDocument doc = ApiCall::decode(response);
    if (!doc.isObject())
        throw AppError(u"Unexpected response format: the answer is not a JSON object"_s);
    const QJsonValue data = doc.object().value("data"_L1);
    if (data.isNull() || data.isUndefined()) return {};
    if (!data.isArray()) throw AppError(u"Unexpected response format: \"data\" is not a list"_s);
    return Invoicemodel::listFromJson(data.toArray(), apiBase);
}

namespace {

// What the invoices of one answer share: repeated texts, the last date read, and each product
// object of the lines, read once for all the lines that carry the same bytes.
struct ReadShared {
    explicit ReadShared(const QString& apiBase) : memo(apiBase) {}
    JsonTextPool pool;
    ItemModel::ReadMemo memo;
    std::unordered_map<std::string_view, Product> products;
};

// The members whose texts usually repeat from invoice to invoice.
bool repeatsInInvoices(int member) {
    switch (member) {
        case InvoiceFields::kCustomerName:
        case InvoiceFields::kCustomerNameSnake:
        case InvoiceFields::kIssueDate:
        case InvoiceFields::kIssueDateSnake:
        case InvoiceFields::kDueDate:
        case InvoiceFields::kDueDateSnake:
        case InvoiceFields::kPaymentStatus:
        case InvoiceFields::kPaymentStatusSnake:
        case InvoiceFields::kStatus:
            return true;
        default:
            return false;
    }
}

// A line's product: the object's bytes parsed once, then read as the document reader reads it.
bool readProduct(JsonScanner& in, ReadShared& shared, Product& out) {
    std::string_view raw;
    if (in.peek() != '{' || !in.rawValue(raw)) return false;
    auto known = shared.products.find(raw);
    if (known == shared.products.end()) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(
            QByteArray::fromRawData(raw.data(), qsizetype(raw.size())), &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) return false;
        known = shared.products.emplace(raw, Product::fromJson(doc.object(), shared.memo.apiBase))
                    .first;
    }
    out = known->second;
    return true;
}

// The scalar members of a record: each known one once, as `Fields::memberNamed` finds it, its
// text shared through the pool when `pooled(member)`; other members are only checked to be well
// formed.
template <typename Fields, typename Pooled>
bool readMember(JsonScanner& in, std::string_view name, Fields& fields, quint32& seen,
                ReadShared& shared, Pooled pooled) {
    const int member = Fields::memberNamed(QLatin1StringView(name.data(), qsizetype(name.size())));
    if (member < 0) return in.skipValue();
    if (seen & (1u << member)) return false;
    seen |= 1u << member;
    return in.scalar(fields.member[member], pooled(member) ? &shared.pool : nullptr);
}

bool repeatsInLines(int member) {
    return member == ItemFields::kCreatedAt || member == ItemFields::kUpdatedAt;
}

bool readLine(JsonScanner& in, ReadShared& shared, ItemModel& line) {
    ItemFields fields;
    Product product;
    bool sawProduct = false;
    quint32 seen = 0;
    const bool read = in.object([&](std::string_view name) {
        if (name == "product") {
            if (sawProduct) return false;
            sawProduct = true;
            return readProduct(in, shared, product);
        }
        return readMember(in, name, fields, seen, shared, repeatsInLines);
    });
    if (!read || !sawProduct) return false;
    line = ItemModel::fromFields(fields, shared.memo);
    line.product = std::move(product);
    return true;
}

bool readInvoice(JsonScanner& in, ReadShared& shared, Invoicemodel& invoice) {
    InvoiceFields fields;
    QList<ItemModel> lines;
    bool sawItems = false;
    quint32 seen = 0;
    const bool read = in.object([&](std::string_view name) {
        if (name == "items") {
            if (sawItems) return false;
            sawItems = true;
            return in.arrayOrNull([&] {
                lines.append(ItemModel());
                return readLine(in, shared, lines.last());
            });
        }
        return readMember(in, name, fields, seen, shared, repeatsInInvoices);
    });
    if (!read) return false;
    invoice = Invoicemodel::fromFields(fields);
    invoice.items = std::move(lines);
    return true;
}

}  // namespace

std::optional<QList<Invoicemodel>> readUsual(QByteArrayView body, const QString& apiBase) {
    try {
        JsonScanner in(body);
        ReadShared shared(apiBase);
        QList<Invoicemodel> invoices;
        bool sawData = false;
        const bool read = in.object([&](std::string_view name) {
            if (name != "data") return in.skipValue();
            if (sawData) return false;
            sawData = true;
            return in.arrayOrNull([&] {
                invoices.append(Invoicemodel());
                return readInvoice(in, shared, invoices.last());
            });
        });
        in.skipSpace();
        if (!read || !in.atEnd()) return std::nullopt;
        return invoices;
    } catch (const AppError&) {
        // A line that does not read: the document reader decides what the answer says.
        return std::nullopt;
    }
}

}  // namespace InvoiceListAnswer
