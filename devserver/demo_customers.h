#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// The customers of each demo business and the reminders asked for. The list the server sends is
// worked out at each read: the customers on record, then every other customer the business's
// invoices name, with their orders, payments and balances taken from those invoices.
struct DemoCustomers {
    QHash<qint64, QJsonArray> byCompany;  // company id -> customers on record, in list order
    struct Reminder {
        qint64 customerId = 0;
        QJsonObject body;  // the request body as received
    };
    QList<Reminder> reminders;
};
