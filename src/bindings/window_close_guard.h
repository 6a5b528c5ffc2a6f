#pragma once

class QWidget;

// Asks before `window` closes while a write is on its way ("Close anyway"), as LeaveGuard asks
// before the session ends.
namespace WindowCloseGuard {
void install(QWidget* window);
}
