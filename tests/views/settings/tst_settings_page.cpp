#include "controllers/product_category/product_category_controller.h"
#include "controllers/settings/change_password_controller.h"
#include "controllers/settings/inventory_threshold_controller.h"
#include "controllers/settings/settings_controller.h"
#include "controllers/settings/timezone_currency_controller.h"
#include "platform/registry.h"
#include "support/test_main.h"
#include "views/settings/layout/business_profile/business_profile_tab.h"
#include "views/settings/layout/inventory_threshold/inventory_threshold_tab.h"
#include "views/settings/layout/settings_body.h"
#include "views/settings/layout/settings_desktop.h"
#include "views/settings/layout/settings_tablet.h"
#include "views/settings/settings_test_support.h"
#include "views/settings/widgets/top_tab.h"
#include "views/settings/widgets/wide_scroll_area.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace tst_settings_page {

using namespace SettingsTest;

class TestSettingsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first opening registers the five controllers and starts every read at once, whichever
    // tab is shown.
    void firstOpening() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        showWindow(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        Registry& registry = Registry::instance();
        QVERIFY(registry.find<SettingsController>());
        QVERIFY(registry.find<ProductCategoryController>());
        QVERIFY(registry.find<TimezoneCurrencyController>());
        QVERIFY(registry.find<ChangePasswordController>());
        QVERIFY(registry.find<InventoryThresholdController>());
        auto* body = shown<SettingsBody>(env);
        QVERIFY(body);
        QVERIFY(body->tabButton(SettingsTab::businessProfile)->isSelected());
        QVERIFY(qobject_cast<BusinessProfileTab*>(body->tabView()));
        QVERIFY(waitUntil([&] {
            return requests(env, "GET", "/api/userdetails") == 1 &&
                   requests(env, "GET", "/api/category") >= 1 &&
                   requests(env, "GET", "/api/settings") == 3;
        }));
        QStringList labels;
        for (TopTab* tab : body->tabButtons()) labels << tab->text();
        QCOMPARE(labels,
                 (QStringList{"Business Profile", "Product Category", "Timezone & Currency Setup",
                              "Change Password", "Inventory Threshold"}));
        // Leaving through the drawer keeps the settings route, its controllers and the chosen tab.
        QTest::mouseClick(body->tabButton(SettingsTab::inventoryThreshold), Qt::LeftButton);
        QVERIFY(qobject_cast<InventoryThresholdTab*>(body->tabView()));
        auto* threshold = registry.find<InventoryThresholdController>();
        Navigator::instance().toNamed(QStringLiteral("/inventory"));
        Navigator::instance().toNamed(QStringLiteral("/settings"));
        settle();
        SettingsBody* again = nullptr;
        QVERIFY(waitUntil([&] {
            again = Navigator::instance().currentPage()->findChild<SettingsBody*>();
            return again != nullptr;
        }));
        QVERIFY(again->tabButton(SettingsTab::inventoryThreshold)->isSelected());
        QCOMPARE(registry.find<InventoryThresholdController>(), threshold);
        settle();
        QCOMPARE(requests(env, "GET", "/api/userdetails"), 1);
        QCOMPARE(requests(env, "GET", "/api/settings"), 3);
    }

    // A category controller registered for good by the product form serves the tab as it is.
    void aPermanentCategoryControllerIsUsed() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        auto* permanent = Registry::instance().put(new ProductCategoryController(),
                                                   Registry::Lifetime::Permanent);
        showWindow(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        QCOMPARE(Registry::instance().find<ProductCategoryController>(), permanent);
    }

    void tappingTheSelectedTabChangesNothing() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        showWindow(env, 1280);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        auto* body = shown<SettingsBody>(env);
        QWidget* view = body->tabView();
        QSignalSpy changed(SettingsController::findOrRegister(),
                           &SettingsController::selectedTabChanged);
        QTest::mouseClick(body->tabButton(SettingsTab::businessProfile), Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(body->tabView(), view);
    }

    // The tablet's tab view is 1100 wide and scrolls sideways; widening keeps the tab.
    void tabletViewScrollsSideways() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        SettingsController::findOrRegister()->setTab(SettingsTab::timezoneCurrency);
        showWindow(env, 900);
        Navigator::instance().offAllNamed(QStringLiteral("/settings"));
        auto* tablet = shown<SettingsTablet>(env);
        QVERIFY(tablet);
        auto* body = tablet->findChild<SettingsBody*>();
        settle();
        WideScrollArea* scroller = body->viewScroller();
        QVERIFY(scroller);
        QCOMPARE(body->tabView()->width(), 1100);
        QVERIFY(scroller->horizontalScrollBar()->maximum() > 0);
        env.window()->resize(1280, 800);
        auto* desktop = shown<SettingsDesktop>(env);
        QVERIFY(desktop);
        QVERIFY(desktop->findChild<SettingsBody*>()
                    ->tabButton(SettingsTab::timezoneCurrency)
                    ->isSelected());
    }
};

}  // namespace tst_settings_page

OVRA_TEST_MAIN(tst_settings_page::TestSettingsPage)
#include "tst_settings_page.moc"
