// The users-and-roles controller over 5,000 users: a status filter or a role chosen and the new
// page of ten produced, as the users page asks for it.
#include "controllers/users_roles_controller.h"
#include "dev_server.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "support/await_task.h"
#include "support/test_env.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

namespace {
constexpr int kUsers = 5000;

const QStringList& roleNames() {
    static const QStringList names{"Admin",      "Manager",       "Cashier",   "Staff",
                                   "Accountant", "Store Manager", "Auditor",   "Support",
                                   "Supervisor", "Trainee",       "Marketing", "Inventory Clerk"};
    return names;
}

QByteArray usersBody() {
    QJsonArray list;
    for (int i = 1; i <= kUsers; ++i) {
        QJsonObject user{{"id", i},
                         {"fullName", QStringLiteral("Person %1").arg(i)},
                         {"email", QStringLiteral("person%1@bench.test").arg(i)},
                         {"role", roleNames().at(i % roleNames().size())},
                         {"created_at", "2026-01-01T09:00:00Z"},
                         {"updated_at", "2026-03-01T09:00:00Z"}};
        if (i % 3 == 0)
            user.insert("isActive", 1);
        else if (i % 3 == 1)
            user.insert("status", i % 7 == 0 ? "suspended" : "pending");
        list.append(user);
    }
    return QJsonDocument(QJsonObject{{"status", "success"}, {"data", list}})
        .toJson(QJsonDocument::Compact);
}

QByteArray rolesBody() {
    QJsonArray list;
    for (const QString& name : roleNames()) list.append(QJsonObject{{"name", name}});
    return QJsonDocument(QJsonObject{{"status", "success"}, {"roles", list}})
        .toJson(QJsonDocument::Compact);
}

struct World {
    World() : env(true) {
        const QByteArray users = usersBody();
        const QByteArray roles = rolesBody();
        env.server()->override("GET", "/api/allUsers", [users](const DevRequest&, DemoState&) {
            return DevResponse::raw(200, users, QStringLiteral("application/json"));
        });
        env.server()->override("GET", "/api/roles", [roles](const DevRequest&, DemoState&) {
            return DevResponse::raw(200, roles, QStringLiteral("application/json"));
        });
        env.signInWith(QJsonObject{{"email", "bench@bench.test"}}, QStringLiteral("token"));
        c = UsersRolesController::findOrRegister();
        waitUntil([this] { return !c->isLoadingUsers() && !c->isLoadingRoles(); }, 60000);
        if (c->users().size() != kUsers)
            qFatal("the users did not load (%d)", int(c->users().size()));
    }
    TestEnv env;
    UsersRolesController* c = nullptr;
};

World& world() {
    static World* w = new World();
    return *w;
}

// What the page reads after a choice: the page's rows, the page count and the header tick.
void readPage(UsersRolesController* c) {
    benchmark::DoNotOptimize(c->pagedUsers());
    benchmark::DoNotOptimize(c->totalPages());
    benchmark::DoNotOptimize(c->isAllVisibleUsersSelected());
}

void BM_StatusFilterChoice(benchmark::State& state) {
    UsersRolesController* c = world().c;
    c->setRoleFilter(UsersRolesController::kAllRoles);
    const UsersFilter filters[] = {UsersFilter::active, UsersFilter::inactive,
                                   UsersFilter::suspended, UsersFilter::all};
    int i = 0;
    for (auto _ : state) {
        c->setFilter(filters[i++ % 4]);
        readPage(c);
    }
}

void BM_RoleChoice(benchmark::State& state) {
    UsersRolesController* c = world().c;
    c->setFilter(UsersFilter::all);
    const QStringList options = c->roleFilterOptions();
    int i = 0;
    for (auto _ : state) {
        c->setRoleFilter(options.at(i++ % options.size()));
        readPage(c);
    }
}

void BM_RoleAndStatusOnALaterPage(benchmark::State& state) {
    UsersRolesController* c = world().c;
    int i = 0;
    for (auto _ : state) {
        c->setRoleFilter(roleNames().at(i % roleNames().size()));
        c->setFilter(i % 2 ? UsersFilter::inactive : UsersFilter::all);
        c->goTo(20);
        readPage(c);
        ++i;
    }
}
}  // namespace

BENCHMARK(BM_StatusFilterChoice)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RoleChoice)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_RoleAndStatusOnALaterPage)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
