#include "bindings/app_binding.h"

#include "platform/registry.h"
#include "services/auth_service.h"

void AppBinding::dependencies() {
    Registry::instance().put(new AuthService(), Registry::Lifetime::Permanent);
}
