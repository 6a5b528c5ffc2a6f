// The users page over 5,000 users, on the offscreen platform at 1280 by 800: a status filter or a
// role chosen, and the page of ten refilled, laid out and repainted (what the change marked for
// repainting, as the event loop paints it).
#include "controllers/users_roles_controller.h"
#include "dev_server.h"
#include "my_app.h"
#include "page_repaint.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {
// Both the size of the served list and the count checked after loading and after each fresh
// opening, so a figure can't come from a partly loaded list.
constexpr int kUsers = 5000;

// Users take these twelve names in turn by id, so 5,000 users give 416 or 417 to each role. The
// static list is built once and handed out by reference.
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
        // Three record shapes by id: 3 carries isActive, 1 carries the status "pending", 7 carries
        // "suspended" (7 % 3 is 1 and 7 % 7 is 0), and 2 carries neither field. As twelve is a
        // multiple of three, all users of one role share the same shape.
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

// The signed-in client and its in-process server, shared by all the benchmarks here. Filters
// chosen in one benchmark are still set when the next begins, which is why each sets both before
// it starts.
struct World {
    World() : env(true) {
        const QByteArray users = usersBody();
        const QByteArray roles = rolesBody();
        // The answers are replaced before the sign-in and before the controller is obtained, so
        // its loads meet the large lists. Each handler holds its own copy of the body, since the
        // locals end with the constructor.
        env.server()->override("GET", "/api/allUsers", [users](const DevRequest&, DemoState&) {
            return DevResponse::raw(200, users, QStringLiteral("application/json"));
        });
        env.server()->override("GET", "/api/roles", [roles](const DevRequest&, DemoState&) {
            return DevResponse::raw(200, roles, QStringLiteral("application/json"));
        });
        env.signInWith(QJsonObject{{"email", "bench@bench.test"}, {"role_name", "Admin"}},
                       QStringLiteral("token"));
        c = UsersRolesController::findOrRegister();
        waitUntil([this] { return !c->isLoadingUsers() && !c->isLoadingRoles(); }, 60000);
        if (c->users().size() != kUsers)
            qFatal("the users did not load (%d)", int(c->users().size()));
        MyApp::applyTheme();
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
    }

    // Closes what is open and opens the users page anew, laid out and painted.
    void freshPage() {
        openPageAfresh(QStringLiteral("/usersRoles"), env.window());
        if (c->users().size() != kUsers) qFatal("the users page reloaded the users");
    }
    TestEnv env;
    UsersRolesController* c = nullptr;
};

// Built on the first call, which must come after QApplication exists because it creates widgets.
// It is never deleted: a static object's destructor would run after main's QApplication is gone.
World& world() {
    static World* w = new World();
    return *w;
}

// Opens the page afresh and makes sure `change` repaints something of it.
void freshPageRepaintedBy(const std::function<void()>& change) {
    requireRepaintOfPage([] { world().freshPage(); }, change);
}

void BM_StatusFilterChoice(benchmark::State& state) {
    UsersRolesController* c = world().c;
    c->setRoleFilter(UsersRolesController::kAllRoles);
    c->setFilter(UsersFilter::all);
    const UsersFilter filters[] = {UsersFilter::active, UsersFilter::inactive,
                                   UsersFilter::suspended, UsersFilter::all};
    int i = 0;
    // The check takes the first filter, active, which differs from the one just set. The loop
    // continues with the same counter from inactive, so each choice differs from the one before
    // it, also on wrapping round.
    freshPageRepaintedBy([&] { c->setFilter(filters[i++ % 4]); });
    for (auto _ : state) {
        c->setFilter(filters[i++ % 4]);
        showChange();
    }
}

void BM_RoleChoice(benchmark::State& state) {
    UsersRolesController* c = world().c;
    c->setFilter(UsersFilter::all);
    c->setRoleFilter(UsersRolesController::kAllRoles);
    // Fetched once, outside the timed loop, so that only the choice and its repainting are
    // measured.
    const QStringList options = c->roleFilterOptions();
    int i = 0;
    freshPageRepaintedBy([&] { c->setRoleFilter(options.at(i++ % options.size())); });
    for (auto _ : state) {
        c->setRoleFilter(options.at(i++ % options.size()));
        showChange();
    }
}

void BM_RoleAndStatusOnALaterPage(benchmark::State& state) {
    UsersRolesController* c = world().c;
    c->setFilter(UsersFilter::all);
    c->setRoleFilter(UsersRolesController::kAllRoles);
    int i = 0;
    const auto choose = [&] {
        // With twelve roles and a step of two, a role at an even position is always paired with
        // all and one at an odd position with inactive. The page is chosen last, so that it
        // applies to the list as both filters leave it.
        c->setRoleFilter(roleNames().at(i % roleNames().size()));
        c->setFilter(i % 2 ? UsersFilter::inactive : UsersFilter::all);
        c->goTo(20);
        ++i;
    };
    freshPageRepaintedBy(choose);
    for (auto _ : state) {
        choose();
        showChange();
    }
}
}  // namespace

BENCHMARK(BM_StatusFilterChoice)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RoleChoice)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RoleAndStatusOnALaterPage)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // Must be set before QApplication is constructed, as Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
