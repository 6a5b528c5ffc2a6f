#pragma once

#include "controllers/pos/pos_controller.h"
#include "platform/registry.h"

// The point-of-sale controller registered at start-up (registered here, permanently, only if
// it somehow is not).
inline PosController* posController() {
    return Registry::instance().findOrPut<PosController>([] { return new PosController(); },
                                                          Registry::Lifetime::Permanent);
}
