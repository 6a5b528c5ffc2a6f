#pragma once

#include "platform/route_guard.h"

// The registration of the sign-in and password-reset routes: a new LoginController at every
// lookup.
class AuthBinding : public RouteBinding {
public:
    void dependencies() override;
};
