#pragma once

#include "controllers/invoice/invoice_controller.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/mail_link.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Shared by the invoice controller tests: invoices as the server writes them, and a controller
// registered as the list page registers it, once its first load is over.
namespace InvoiceFixture {

using namespace Qt::Literals::StringLiterals;

inline QJsonObject invoice(qint64 id, const QString& customer, const QString& issued, double total = 100,
                           double paid = 0, const QString& due = u"2099-01-01"_s) {
    return QJsonObject{{u"id"_s, id},           {u"customerName"_s, customer}, {u"customerEmail"_s, u"c%1@shop.test"_s.arg(id)},
                       {u"issueDate"_s, issued}, {u"dueDate"_s, due},           {u"totalAmount"_s, total},
                       {u"amountPaid"_s, paid}};
}

inline DevServer::Handler listOf(const QJsonArray& invoices) {
    return [invoices](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, invoices}});
    };
}

using ServerAnswers::raw;

// `count` invoices with ids 1..count, customers "Customer <id>", issued on consecutive days of
// 2024 from 1 May.
inline QJsonArray numbered(int count) {
    QJsonArray list;
    for (int i = 1; i <= count; ++i)
        list.append(invoice(i, u"Customer %1"_s.arg(i), QDate(2024, 5, 1).addDays(i - 1).toString(Qt::ISODate)));
    return list;
}

// Signed in as the admin, routes in place, the window shown; the list answered with `invoices`
// (the demo server's own when none).
inline InvoiceController* start(TestEnv& env, const std::optional<QJsonArray>& invoices = std::nullopt) {
    env.signInAs(DemoState::kAdminEmail);
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->show();
    if (invoices) env.server()->override(u"GET"_s, u"/api/invoice"_s, listOf(*invoices));
    InvoiceController* c = InvoiceController::findOrRegister();
    waitUntil([c] { return !c->isLoading(); });
    return c;
}

inline QList<LoggedRequest> requestsTo(TestEnv& env, const QString& method, const QString& pathStart) {
    return env.server()->requests(method, pathStart);
}

inline QStringList ids(const QList<Invoicemodel>& invoices) {
    QStringList out;
    for (const Invoicemodel& i : invoices) out.append(QString::number(i.id));
    return out;
}

}  // namespace InvoiceFixture
