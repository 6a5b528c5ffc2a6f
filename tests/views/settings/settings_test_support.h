#pragma once

#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QWidget>

// Shared steps of the settings page tests.
namespace SettingsTest {

inline int requests(TestEnv& env, const QString& method, const QString& path) {
    int n = 0;
    for (const LoggedRequest& r : env.server()->requests())
        if (r.method == method && r.path == path) ++n;
    return n;
}

inline void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The window at `width`, showing the route table's pages.
inline void showWindow(TestEnv& env, int width) {
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 800);
    env.window()->show();
}

// The visible widget of type T in the window, once there is one.
template <class T>
T* shown(TestEnv& env, const QString& name = {}) {
    T* found = nullptr;
    waitUntil([&] {
        for (T* w : env.window()->findChildren<T*>(name))
            if (w->isVisible()) found = w;
        return found != nullptr;
    });
    return found;
}

}  // namespace SettingsTest
