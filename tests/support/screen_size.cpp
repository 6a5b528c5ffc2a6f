/*
 * Resizes the offscreen platform's first screen by rewriting its JSON configuration. The
 * constructor reads the configuration, keeps it and applies a changed copy; the destructor applies
 * the kept one. On another platform the entry lookups give null, and nothing changes.
 */
#include "support/screen_size.h"

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface.h>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>

namespace {
// The offscreen platform's own entry points for its configuration.
using GetConfiguration = QJsonObject (*)(QPlatformNativeInterface*);
using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);

QPlatformNativeInterface* native() {
    return QGuiApplication::platformName() == QLatin1String("offscreen")
               ? QGuiApplication::platformNativeInterface()
               : nullptr;
}

// `F` must match the entry's real signature: the cast checks nothing.
template <class F>
F entry(const char* name) {
    QPlatformNativeInterface* platform = native();
    return platform ? reinterpret_cast<F>(platform->nativeResourceForIntegration(name)) : nullptr;
}

bool apply(const QJsonObject& configuration) {
    const auto set = entry<SetConfiguration>("setConfiguration");
    if (!set) return false;
    set(configuration, native());
    // The screen's change is queued as a window-system event: deliver it now.
    QWindowSystemInterface::flushWindowSystemEvents();
    return true;
}
}  // namespace

ScreenSize::ScreenSize(QSize size, Frames frames) {
    const auto get = entry<GetConfiguration>("configuration");
    if (!get) return;
    m_former = get(native());
    QJsonObject changed = m_former;
    QJsonArray screens = changed.value(QStringLiteral("screens")).toArray();
    // `m_ok` stays false here, though the destructor still applies `m_former`.
    if (screens.isEmpty()) return;
    QJsonObject first = screens.first().toObject();
    first.insert(QStringLiteral("width"), size.width());
    first.insert(QStringLiteral("height"), size.height());
    // toArray() and toObject() give copies, so each changed level must be put back into the one
    // above.
    screens.replace(0, first);
    changed.insert(QStringLiteral("screens"), screens);
    if (frames == Frames::None) changed.insert(QStringLiteral("windowFrameMargins"), false);
    m_ok = apply(changed) && QGuiApplication::primaryScreen() &&
           QGuiApplication::primaryScreen()->availableGeometry().size() == size;
}

ScreenSize::~ScreenSize() {
    // Empty when the constructor found no entry to read: there is nothing to put back.
    if (!m_former.isEmpty()) apply(m_former);
}
