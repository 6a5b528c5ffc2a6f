#pragma once

#include <QString>

#include <QCoroTask>

// Asks the server to generate a report and e-mail it: POST "/api/reports/generate".
class ReportRepository {
public:
    // Sends {"email", "report_type", "date_from", "date_to", "payment_method"} in that order, all
    // texts. The result is the text to show: the answer's "message", else "Report generated
    // successfully". Fails (AppError) with "User not authenticated" before sending without a
    // token; for a status outside 200..299 with "Server error: " and the raw body when the
    // answer is not JSON, else the first message of the first field in "errors" that has one,
    // else the answer's "message", else "Failed to generate report"; with the standard sentences
    // when no answer came back. A status from 200 to 299 whose body is not a JSON object fails
    // as UnreadWriteAnswer: the report may be on its way.
    QCoro::Task<QString> generateReport(QString dateFrom, QString dateTo, QString email,
                                        QString paymentMethod, QString reportType) const;
};
