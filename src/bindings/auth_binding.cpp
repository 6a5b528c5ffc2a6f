#include "bindings/auth_binding.h"

#include "controllers/auth/login_controller.h"
#include "platform/registry.h"

void AuthBinding::dependencies() {
    // Every lookup makes a new controller, tied to the page that is current when it is made.
    Registry::instance().create<LoginController>([] { return new LoginController(); });
}
