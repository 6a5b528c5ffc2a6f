#pragma once

#include "dev_server.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// Changes the local server's records behind the client's back, as another user (or the till of
// another cashier) would.
namespace ServerState {

// Product `id` of the catalogue now holds `quantity`.
inline void setStock(DevServer& server, qint64 id, int quantity) {
    server.withState([id, quantity](DemoState& s) {
        for (qsizetype i = 0; i < s.catalogue.products.size(); ++i) {
            QJsonObject product = s.catalogue.products.at(i).toObject();
            if (product.value(QStringLiteral("id")).toInteger() != id) continue;
            product.insert(QStringLiteral("quantity"), quantity);
            s.catalogue.products.replace(i, product);
        }
    });
}

// The quantity product `id` holds on the server (-1 when there is no such product).
inline int stock(DevServer& server, qint64 id) {
    int quantity = -1;
    server.withState([id, &quantity](DemoState& s) {
        for (const QJsonValue& product : std::as_const(s.catalogue.products))
            if (product.toObject().value(QStringLiteral("id")).toInteger() == id)
                quantity = product.toObject().value(QStringLiteral("quantity")).toInt();
    });
    return quantity;
}

// A write's answer lost after the server carried it out (`stores`) or before: "dropped" (the
// connection closes without a byte of answer), "cut" (the answer stops after its head) or "303"
// (a redirect in its place).
inline DevServer::Handler lostAnswer(DevServer::Handler usual, const QString& loss, bool stores) {
    return [usual, loss, stores](const DevRequest& request, DemoState& state) {
        DevResponse answer = stores ? usual(request, state) : DevResponse();
        if (loss == QStringLiteral("303"))
            return DevResponse::redirect(303, QStringLiteral("/elsewhere"));
        if (loss == QStringLiteral("cut"))
            answer.dropConnection = true;
        else
            answer.closeUnanswered = true;
        return answer;
    };
}

// Invoice `id` now has `paid` recorded as paid.
inline void setAmountPaid(DevServer& server, qint64 id, double paid) {
    server.withState([id, paid](DemoState& s) {
        for (qsizetype i = 0; i < s.invoices.invoices.size(); ++i) {
            QJsonObject invoice = s.invoices.invoices.at(i).toObject();
            if (invoice.value(QStringLiteral("id")).toInteger() != id) continue;
            for (const char* key : {"paidAmount", "paid_amount", "amount_paid"})
                invoice.remove(QLatin1String(key));
            invoice.insert(QStringLiteral("amountPaid"), paid);
            s.invoices.invoices.replace(i, invoice);
        }
    });
}

}  // namespace ServerState
