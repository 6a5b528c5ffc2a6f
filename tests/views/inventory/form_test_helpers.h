#pragma once

#include "controllers/inventory/inventory_controller.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/test_env.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <memory>

// Opening the product form pages in the test window at a chosen width.
namespace FormPages {

inline void show(TestEnv& env, int width) {
    env.window()->resize(width, 900);
    env.window()->show();
    env.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(env.window(), 15000));
}

// The inventory list the forms save into, registered as the inventory page does.
inline InventoryController* openInventory() {
    return InventoryController::findOrRegister(Registry::Lifetime::Permanent);
}

// A test with the local server, the program's routes and the demo admin signed in, and the
// inventory list the forms save into.
inline std::unique_ptr<TestEnv> signedInWithInventory() {
    auto env = std::make_unique<TestEnv>(true);
    Navigator::instance().setRoutes(AppRoutes::routes());
    env->signInAs(QStringLiteral("admin@ovra.test"));
    openInventory();
    return env;
}

// Lets the page's first frame and its after-frame start run: what was posted before a marker
// is handled before it, so the wait ends once the marker has come round, twice over for what
// the start itself posts.
inline void settle() {
    for (int round = 0; round < 2; ++round) {
        auto reached = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            qApp, [reached] { *reached = true; }, Qt::QueuedConnection);
        QVERIFY(waitUntil([reached] { return *reached; }));
    }
}

template <class T>
T* find(TestEnv& env, const QString& name) {
    return TestLayout::visible<T>(env.window(), name);
}

inline QPushButton* stepperButton(QWidget* stepper, bool plus) {
    return stepper->findChild<QPushButton*>(plus ? QStringLiteral("stepperPlus") : QStringLiteral("stepperMinus"));
}

}  // namespace FormPages
