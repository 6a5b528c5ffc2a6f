#pragma once

#include "models/api_result.h"
#include "models/customer.h"
#include "platform/http_client.h"

#include <QList>
#include <QObject>

#include <QCoroTask>

// The business's customers on the server: GET "/api/customers" lists them all, POST
// "/api/customers/{id}/send-reminder" asks the server to send one of them a payment reminder.
// Both read the session's token at each call and send nothing without one ("User not
// authenticated").
class CustomerRepository : public QObject {
    Q_OBJECT
public:
    explicit CustomerRepository(QObject* parent = nullptr) : QObject(parent) {}

    // Every customer, in the server's order. Throws AppError when the list cannot be had: no
    // token, no answer, a status outside 2xx, a body that is not a JSON object, a "status" other
    // than "success", or a customer whose "id" or "total_orders" is not a whole number.
    QCoro::Task<QList<Customer>> fetchCustomers() const;

    // Asks for a reminder with `message` (left out of the body when blank) and gives the sent
    // answer's sentence. A refused answer throws ApiException with its sentence; a missing token
    // throws AppError, a missing answer NetworkFailure, and a success whose body is neither empty
    // nor JSON UnreadWriteAnswer (the reminder may have been sent).
    QCoro::Task<QString> sendReminder(qint64 customerId, QString message) const;

    // The readers of the two answers, apart from the exchange (readReminderAnswer throws
    // UnreadWriteAnswer as sendReminder does).
    static QList<Customer> readCustomers(const ApiResponse& response);
    static ApiResult readReminderAnswer(int status, const QByteArray& body);

    static inline const QString kReminderSent = QStringLiteral("Reminder sent successfully");
    static inline const QString kReminderFailed = QStringLiteral("Failed to send reminder");
    static inline const QString kFetchFailed = QStringLiteral("Failed to fetch customers");
};
