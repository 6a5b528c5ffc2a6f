#pragma once

#include "demo_customers.h"
#include "demo_dashboard.h"
#include "demo_invoices.h"
#include "demo_settings.h"
#include "demo_support.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

#include "demo_users_roles.h"

struct DevRequest;

// A signed-up person of a demo business.
struct DemoUser {
    QJsonObject json;  // as the server describes the user ("id", "full_name", "email", ...)
    QString password;
    QString id() const;
    QString email() const;
    qint64 companyId() const;
};

// What the feature route files keep between requests. Each feature owns its own member.
struct DemoCatalogue {
    QJsonArray categories;
    QJsonArray products;
    qint64 nextCategoryId = 1;
    qint64 nextProductId = 1;
    qint64 nextUploadId = 1;
    QHash<QString, QByteArray> uploads;  // stored path ("storage/products/<file>") -> bytes
};

struct DemoSales {
    QJsonArray transactions;
    QJsonArray soldLines;
    // What the goods of each sale cost the shop (their purchase prices when sold), by
    // transaction id: the dashboard's profit.
    QHash<qint64, double> costs;
    qint64 nextTransactionId = 1;
    qint64 nextLineId = 1;
};

struct DemoAuth {
    QHash<QString, QString>
        resetCodes;  // lower-cased e-mail -> six-digit code of the pending reset
};

// The in-memory data of the local server.
struct DemoState {
    static constexpr qint64 kDefaultLargeCatalogueSize = 20000;

    struct Options {
        bool largeCatalogue = false;                             // many products, for benchmarks
        qint64 largeCatalogueSize = kDefaultLargeCatalogueSize;  // how many, when largeCatalogue
        QString demoPassword = QStringLiteral("Ovra@2026");
        // Print each password-reset code on the console (the command-line server: it stands in
        // for the e-mail the real service sends).
        bool printResetCodes = false;
    };

    explicit DemoState(Options options);

    Options options;
    QList<DemoUser> users;
    QJsonArray companies;
    QHash<QString, QString> tokens;  // bearer token -> user id
    qint64 nextUserId = 1;

    DemoAuth auth;
    DemoCatalogue catalogue;
    DemoSales sales;
    DemoCustomers customers;
    DemoDashboard dashboard;
    DemoSettings settings;
    DemoInvoices invoices;
    DemoSupport support;
    DemoUsersRoles usersRoles;

    // The demo accounts printed at start.
    static inline const QString kAdminEmail = QStringLiteral("admin@ovra.test");
    static inline const QString kCashierEmail = QStringLiteral("cashier@ovra.test");
    static inline const qint64 kDemoCompanyId = 1;
    // A second business with its own admin and a small catalogue of its own, for checks that one
    // business never sees another's data after a sign-in.
    static inline const QString kOtherAdminEmail = QStringLiteral("admin@kola.test");
    static inline const qint64 kOtherCompanyId = 2;

    DemoUser* userById(const QString& id);
    DemoUser* userByEmail(const QString& email);
    // The user whose bearer token the request carries; null when it carries none that is valid.
    DemoUser* userFor(const DevRequest& request);
    QString issueToken(const QString& userId);
    DemoUser& addUser(const QString& fullName, const QString& email, const QString& password,
                      const QString& role, qint64 companyId);
};
