// The business pages: customers, the dashboard's figures, settings, users and roles, and the
// support centre's tickets and contact settings.

#include "fuzz_reader.h"

#include "repo/customers/customer_repository.h"
#include "repo/metrics/revenue_metrics_repo.h"
#include "repo/metrics/sales_metrics_repo.h"
#include "repo/product/product_repo.h"
#include "repo/roles/roles_repository.h"
#include "repo/settings/business_profile_repository.h"
#include "repo/settings/currency_settings_repository.h"
#include "repo/settings/inventory_threshold_repository.h"
#include "repo/settings/timezone_settings_repository.h"
#include "repo/statistics/statistics_repo.h"
#include "repo/statistics/top_selling_category_repo.h"
#include "repo/support/support_repository.h"
#include "repo/systemsettings/systems_setting_repo.h"
#include "repo/users/user_profile_repository.h"
#include "repo/users/users_repository.h"

namespace {

// One repository of each kind for the whole run: a call may keep its repository after it waits.
template <class R>
R& repository() {
    // A static local in a template is a separate object for each R, built on the first call and
    // kept until the program exits. The reference therefore outlives any call that still holds the
    // repository, which an object local to a lambda would not. The other side of this is that
    // whatever a repository stores in itself carries over from one input to the next. R must have
    // a default constructor, and readers that name the same R share one object.
    static R instance;
    return instance;
}

// Every entry here is a fetch with the statuses 200 and 500 and no check of its own, so this file
// does nothing with a result beyond asking for it. The repository is looked up inside each lambda,
// when the call is made, and not while the table is being built. The currency, threshold and
// timezone readers share the group settings.shop, and the business and own profile readers share
// settings.profile, though each goes through a different repository. A new entry needs a name of
// its own, since the reader to run is found by name.
const Fuzz::Readers kReaders{
    {"repo.customers.list", "customers",
     Fuzz::answers([] { return repository<CustomerRepository>().fetchCustomers(); }, {200, 500})},
    {"repo.dashboard.statistics", "dashboard.statistics",
     Fuzz::answers([] { return repository<StatisticsRepo>().fetchStatistics(); }, {200, 500})},
    {"repo.dashboard.revenue", "dashboard.revenue",
     Fuzz::answers([] { return repository<RevenueMetricsRepo>().fetchRevenueMetrics(QStringLiteral("daily")); },
                   {200, 500})},
    {"repo.dashboard.sales", "dashboard.sales",
     Fuzz::answers([] { return repository<SalesMetricsRepo>().fetchSalesMetrics(QStringLiteral("monthly")); },
                   {200, 500})},
    {"repo.dashboard.categories", "dashboard.categories",
     Fuzz::answers([] { return repository<TopSellingCategoryRepo>().fetchTopSellingCategories(); }, {200, 500})},
    {"repo.dashboard.top_products", "dashboard.top_products",
     Fuzz::answers([] { return repository<ProductRepo>().fetchTopProducts(); }, {200, 500})},
    {"repo.settings.profile", "settings.profile",
     Fuzz::answers([] { return repository<BusinessProfileRepository>().fetchBusinessProfile(); }, {200, 500})},
    {"repo.settings.currency", "settings.shop",
     Fuzz::answers([] { return repository<CurrencySettingsRepository>().fetchCurrencySettings(); }, {200, 500})},
    {"repo.settings.threshold", "settings.shop",
     Fuzz::answers([] { return repository<InventoryThresholdRepository>().fetchInventoryThreshold(); },
                   {200, 500})},
    {"repo.settings.timezone", "settings.shop",
     Fuzz::answers([] { return repository<TimezoneSettingsRepository>().fetchTimezoneSettings(); }, {200, 500})},
    {"repo.users.list", "users",
     Fuzz::answers([] { return repository<UsersRepository>().fetchUsers(); }, {200, 500})},
    {"repo.users.own_profile", "settings.profile",
     Fuzz::answers([] { return repository<UserProfileRepository>().fetchUserProfile(); }, {200, 500})},
    {"repo.roles.list", "roles",
     Fuzz::answers([] { return repository<RolesRepository>().fetchRoles(); }, {200, 500})},
    {"repo.support.tickets", "support",
     Fuzz::answers([] { return repository<SupportRepository>().fetchTickets(); }, {200, 500})},
    {"repo.support.system_settings", "support.system",
     Fuzz::answers([] { return repository<SystemsSettingRepo>().fetchSystemSettings(); }, {200, 500})},
};

}  // namespace
