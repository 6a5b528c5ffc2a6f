#pragma once

#include <QJsonArray>

// The invoices of the local server, as stored: each an object in the form the server answers
// with (the demo data mixes the key spellings the client must read).
struct DemoInvoices {
    QJsonArray invoices;
    QJsonArray payments;  // recorded payments, oldest first
    qint64 nextInvoiceId = 1;
    qint64 nextLineId = 1;
    qint64 nextPaymentId = 1;
};
