// Product categories and products.
#include "dev_server.h"

void seedCatalogue(DemoState& state) { Q_UNUSED(state); }

void installCatalogueRoutes(DevServer& server) { Q_UNUSED(server); }
