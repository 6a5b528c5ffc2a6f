#pragma once

#include "dev_server.h"

#include <QJsonObject>
#include <QString>

// A user of the local server's second demo business (made when the server has none yet, with the
// same records the seeded one has: its own profile and shop settings in yen, zone " utc ").
inline QString secondCompanyUser(DevServer& server) {
    return server.withState([](DemoState& s) {
        qint64 company = 0;
        for (const QJsonValue& v : std::as_const(s.companies)) {
            const qint64 id = v.toObject().value(QStringLiteral("id")).toInteger();
            if (id != DemoState::kDemoCompanyId) {
                company = id;
                break;
            }
        }
        if (company == 0) {
            company = 2;
            s.companies.append(QJsonObject{{"id", company},
                                           {"name", "Sakura Mart"},
                                           {"business_type", "Fashion"},
                                           {"email", "hello@sakura.test"},
                                           {"phone", "+81312345678"},
                                           {"address", "1-2-3 Shibuya, Tokyo"}});
            s.settings.records.insert(company,
                                      QJsonObject{{"low_stock_threshold", 10},
                                                  {"currency_code", "JPY"},
                                                  {"currency_symbol", QStringLiteral("\u00A5")},
                                                  {"timezone", " utc "}});
        }
        for (const DemoUser& u : std::as_const(s.users))
            if (u.companyId() == company) return u.email();
        return s
            .addUser("Kenji Sato", "owner@sakura.test", s.options.demoPassword, "Admin", company)
            .email();
    });
}
