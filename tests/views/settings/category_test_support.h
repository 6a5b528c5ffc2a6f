#pragma once

#include "controllers/product_category/product_category_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/navigator.h"
#include "support/await_task.h"
#include "support/test_env.h"

#include <QJsonArray>
#include <QSignalSpy>

// Shared set-up of the category tests: a signed-in admin of the demo business whose category
// list is cut (or padded) to a given size, and the category controller with that list loaded.
namespace CategoryTest {

inline const QString kAdmin = QStringLiteral("admin@ovra.test");

// Keeps the first `count` categories of the demo business, adding numbered ones past the seed;
// the other business keeps its own.
inline void keepCategories(TestEnv& env, int count) {
    env.server()->withState([&](DemoState& s) {
        QJsonArray ours;
        QJsonArray kept;
        for (const QJsonValue& c : s.catalogue.categories) {
            if (c.toObject().value("company_id").toInteger(DemoState::kDemoCompanyId) == DemoState::kDemoCompanyId)
                ours.append(c);
            else
                kept.append(c);
        }
        for (int i = 0; i < count; ++i) {
            if (i < ours.size()) {
                kept.append(ours.at(i));
                continue;
            }
            kept.append(QJsonObject{{"id", s.catalogue.nextCategoryId++},
                                    {"name", QStringLiteral("Extra %1").arg(i)},
                                    {"status", "active"},
                                    {"company_id", DemoState::kDemoCompanyId},
                                    {"created_at", "2024-03-05"}});
        }
        s.catalogue.categories = kept;
        return 0;
    });
}

// The demo category with this name, as the server holds it.
inline QJsonObject serverCategory(TestEnv& env, const QString& name) {
    return env.server()->withState([&](DemoState& s) {
        for (const QJsonValue& v : s.catalogue.categories)
            if (v.toObject().value("name").toString() == name) return v.toObject();
        return QJsonObject();
    });
}

inline int requestCount(TestEnv& env, const QString& method, const QString& pathPrefix) {
    int n = 0;
    for (const LoggedRequest& r : env.server()->requests())
        if (r.method == method && r.path.startsWith(pathPrefix)) ++n;
    return n;
}

// Registers the controller (for the current page) and waits for its first list load.
inline ProductCategoryController* loadedController() {
    auto* c = new ProductCategoryController();
    QSignalSpy loaded(c, &ProductCategoryController::categoriesChanged);
    Registry::instance().put(c, Registry::Lifetime::RouteScoped);
    if (loaded.isEmpty()) loaded.wait(15000);
    return c;
}

// A page under the ones the tests open, so that "back" has somewhere to go.
inline void pushBasePage() { Navigator::instance().push(new QWidget(), QStringLiteral("base")); }

}  // namespace CategoryTest
