#pragma once

class SettingsController;

namespace SettingsRegistration {

// Registers what the settings tabs need, in this order, each only when none is registered: the
// settings controller (permanently; it reads the profile), then for the current page the product
// category, time zone and currency, change-password and threshold controllers (their reads start
// at once, whichever tab is shown). Gives the settings controller.
SettingsController* registerControllers();

}  // namespace SettingsRegistration
