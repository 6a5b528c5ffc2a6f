#include "bindings/contact_support_binding.h"

#include "controllers/contact_support/contact_support_controller.h"
#include "platform/registry.h"

void ContactSupportBinding::dependencies() {
    // Made at its first lookup, for the page being opened; a controller already registered stays.
    Registry::instance().lazyPut<ContactSupportController>(
        [] { return new ContactSupportController; });
}
