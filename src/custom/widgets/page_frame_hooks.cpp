/*
 * Keeps one process-wide set of hooks, which starts with harmless defaults, so callers can call
 * any hook before the application installs its own.
 */
#include "custom/widgets/page_frame_hooks.h"

namespace {
PageFrameHooks& installedPageFrameHooks() {
    // Until the application sets its own: no session, no section, nothing to open.
    static PageFrameHooks hooks{
        .role = [] { return QStringLiteral("Staff"); },
        .currentUser = [] { return std::optional<HeaderUser>(); },
        .displayName = [] { return QStringLiteral("User"); },
        .email = [] { return std::optional<QString>(); },
        .isAuthenticated = [] { return false; },
        .signOut = [] {},
        .watchSession = [](QObject*, std::function<void()>) {},
        .sections = []() -> DrawerSections* { return nullptr; },
        .openOwnProfile = [] {},
    };
    return hooks;
}
}  // namespace

const PageFrameHooks& PageFrameHooks::get() {
    return installedPageFrameHooks();
}

// Replaces the whole set: a function left empty in `hooks` doesn't fall back to its default.
// References from get() see the new set.
void PageFrameHooks::set(PageFrameHooks hooks) {
    installedPageFrameHooks() = std::move(hooks);
}
