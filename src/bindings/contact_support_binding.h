#pragma once

#include "platform/route_guard.h"

// The registration of the support pages: one ContactSupportController, made at first lookup.
class ContactSupportBinding : public RouteBinding {
public:
    void dependencies() override;
};
