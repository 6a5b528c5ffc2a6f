// Sign-in, password reset and sign-up.
#include "dev_server.h"

void installAuthRoutes(DevServer& server) { Q_UNUSED(server); }
