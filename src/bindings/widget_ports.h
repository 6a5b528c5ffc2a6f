#pragma once

// Installs the widget layer's implementations of what controllers use to tell and ask the user,
// move between pages and reach the desktop (UserNotices, UserQuestions, PageRoutes,
// DesktopServices).
namespace WidgetPorts {
void install();
}
