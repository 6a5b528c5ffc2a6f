/*
 * Writes the body of a sale as JSON text by hand. QJsonObject would sort the keys and write 100.0
 * as 100, so the pieces are joined here in a fixed order, with realText for amounts and jsonString
 * for the payment method.
 */
#include "repo/transaction/create_transaction_request.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <array>
#include <charconv>
#include <cmath>

QByteArray CreateTransactionRequest::realText(double value) {
    if (!std::isfinite(value)) return QByteArrayLiteral("0.0");  // JSON has no NaN or infinity
    // The shortest form of a double takes at most 24 characters, so 32 always suffice.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    QByteArray text(buffer.data(), int(result.ptr - buffer.data()));
    // 100.0 arrives as "100" and becomes "100.0"; "19.99" and "1e+22" stay as they are.
    if (!text.contains('.') && !text.contains('e')) text += ".0";
    return text;
}

namespace {
QByteArray jsonString(const QString& text) {
    // QJsonDocument does the escaping; strip the array brackets around the one string.
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // ["cash"] has 8 bytes; the 6 from index 1 are "cash" with its quotes.
    return array.mid(1, array.size() - 2);
}
}  // namespace

QByteArray CreateTransactionItem::toJson() const {
    return QByteArrayLiteral("{\"product_id\":") + QByteArray::number(productId) +
           QByteArrayLiteral(",\"quantity\":") + QByteArray::number(quantity) +
           QByteArrayLiteral(",\"unit_price\":") + CreateTransactionRequest::realText(unitPrice) +
           '}';
}

QByteArray CreateTransactionRequest::toJson() const {
    QByteArray out = QByteArrayLiteral("{\"totalAmount\":") + realText(totalAmount) +
                     QByteArrayLiteral(",\"paymentMethod\":") + jsonString(paymentMethod) +
                     QByteArrayLiteral(",\"items\":[");
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Commas go before every item but the first, so an empty sale gives "items":[].
        if (i > 0) out += ',';
        out += items.at(i).toJson();
    }
    out += "]}";
    return out;
}
