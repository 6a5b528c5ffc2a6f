// Sales recorded at the point of sale and the transaction history.
#include "dev_server.h"

void seedSales(DemoState& state) { Q_UNUSED(state); }

void installSalesRoutes(DevServer& server) { Q_UNUSED(server); }
