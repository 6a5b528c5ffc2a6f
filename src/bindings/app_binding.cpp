#include "bindings/app_binding.h"

#include "controllers/pos/pos_controller.h"
#include "platform/registry.h"
#include "services/auth_service.h"

void AppBinding::dependencies() {
    Registry::instance().put(new AuthService(), Registry::Lifetime::Permanent);
    // Registering it starts the product and category loads at once.
    Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
}
