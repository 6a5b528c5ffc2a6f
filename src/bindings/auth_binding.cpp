#include "bindings/auth_binding.h"

void AuthBinding::dependencies() {
    // The sign-in controller joins here when sign-in is built.
}
