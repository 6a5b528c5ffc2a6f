#include "bindings/contact_support_binding.h"

void ContactSupportBinding::dependencies() {
    // The support controller joins here when the support centre is built.
}
