/*
 * Opens six success or message dialogs one at a time over the reports page and checks that Escape
 * closes each without changing the route. The row's title does double duty: it selects the branch
 * that brings the dialog up, and it is the text the dialog on top must then show. Product rows go
 * through saveProduct, the others drive the report form, the till or ConfirmActionDialog directly.
 * DialogHost holds the dialogs for the whole program, so its open count must be back at zero
 * before the next row.
 */
#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/inventory_controller.h"
#include "controllers/pos/pos_controller.h"
#include "controllers/reports/report_controller.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/primary_button.h"
#include "dev_server.h"
#include "platform/auth_text_controller.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/reports/reports.h"
#include "views/reports/widget/report_form.h"

#include <QLabel>
#include <QtTest>

namespace tst_success_dialog_keys {

using namespace Qt::Literals::StringLiterals;

namespace {
// The title the dialog on top shows, whichever kind it is.
QString topTitle() {
    // Tries the four label names in order and returns the text of the first one found. No dialog,
    // or one without such a label, gives an empty string, which matches no row's title and so
    // fails the comparison in the test.
    QWidget* top = DialogHost::topContent();
    if (!top) return {};
    for (const char* name :
         {"successDialogTitle", "successReportTitle", "paymentSuccessTitle", "confirmDialogTitle"})
        if (auto* label = top->findChild<QLabel*>(QLatin1String(name))) return label->text();
    return {};
}

// A product saved through the product form, which reports it with its success dialog.
bool saveProduct(const QString& title) {
    InventoryController* inventory =
        InventoryController::findOrRegister(Registry::Lifetime::Permanent);
    AddProductController* form = AddProductController::findOrRegister();
    // Both lists must have arrived first: the form needs its categories, and first() below must
    // not be called on an empty product list.
    if (!waitUntil([&] {
            return !form->isLoadingCategories() && !form->categories().isEmpty() &&
                   !inventory->isLoading() && !inventory->products().isEmpty();
        }))
        return false;
    // A copy, so it stays valid if the save changes the controller's list.
    const Product listed = inventory->products().first();
    if (title == u"Item Added Successfully"_s) {
        form->itemNameCtrl()->setText(u"Zobo Drink"_s);
        form->unitPriceCtrl()->setText(u"1,250"_s);
        form->purchasePriceCtrl()->setText(u"900"_s);
        form->setCategory(u"beverages"_s);
        form->incQty();
        awaitTask(form->submitAdd());
    } else if (title == u"Item Updated Successfully"_s) {
        // The product is submitted just as it was loaded; an edit without changes is enough to
        // bring up the dialog.
        form->loadForEdit(listed);
        awaitTask(form->submitEdit());
    } else {
        form->loadForUpdateStock(listed);
        form->incQty();
        awaitTask(form->submitUpdateStock());
    }
    // Exactly one dialog, so that the single Escape in the test can bring the count from 1 to 0.
    return waitUntil([] { return DialogHost::openCount() == 1; });
}
}  // namespace

// Escape, the desktop's back action, closes each success dialog as its close button does,
// whether or not a tap beside it closes it, and the message that a money write may have gone
// through as its "OK" does.
class TestSuccessDialogKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after each data row, also when a check failed halfway and left its dialog open.
    void cleanup() { DialogHost::closeAll(); }

    void escapeClosesASuccessDialog_data() {
        QTest::addColumn<QString>("title");
        QTest::newRow("product added") << "Item Added Successfully";
        QTest::newRow("product edited") << "Item Updated Successfully";
        QTest::newRow("stock updated") << "Stock Updated Successfully";
        QTest::newRow("report requested") << "Success!";
        QTest::newRow("sale recorded") << "Payment successful";
        QTest::newRow("outcome unknown") << "Error";
    }
    void escapeClosesASuccessDialog() {
        QFETCH(QString, title);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        QVERIFY(env.showActive(1280, 800));
        Navigator::instance().offAllNamed(u"/reports"_s);
        settleLayouts();
        auto* page = qobject_cast<ReportsPage*>(Navigator::instance().currentPage());
        QVERIFY(page);
        ReportForm* report = page->currentWidget()->findChild<ReportForm*>();
        QVERIFY(report);

        // The prefix "Item" covers the added and edited rows, "Stock" the third; "Success!"
        // matches neither.
        if (title.startsWith(u"Item"_s) || title.startsWith(u"Stock"_s)) {
            QVERIFY(saveProduct(title));
        } else if (title == u"Success!"_s) {
            // A report of another type than the form starts with: "Go back" resets the form.
            report->controller()->setReportType(ReportController::ReportType::products);
            report->generateButton()->click();
            QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        } else if (title == u"Payment successful"_s) {
            auto* pos =
                Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
            // The cart takes the first product, so the list must be loaded and not empty.
            QVERIFY(waitUntil([pos] { return !pos->isLoading() && !pos->products().isEmpty(); }));
            pos->addToCart(pos->products().first());
            awaitTask(pos->printTotal());
        } else {
            // No sale is made here: the message is opened directly, with "Error" as its title.
            ConfirmActionDialog::inform(title, PosController::kSaleOutcomeUnknown);
        }
        settleLayouts();
        QCOMPARE(topTitle(), title);
        // Read while the dialog is open, so that an Escape which also left the page would show as
        // a different route.
        const QString route = Navigator::instance().currentRoute();

        WindowInput::pressKey(env.window(), Qt::Key_Escape);
        settleLayouts();
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(Navigator::instance().currentRoute(), route);  // closed, nothing opened
        if (title == u"Success!"_s) {
            // The type was set to products before the report was requested, so finding
            // transactions here shows that Escape ran the reset and did more than hide the dialog.
            QCOMPARE(report->controller()->reportType(),
                     ReportController::ReportType::transactions);
            QVERIFY(report->controller()->resultMessage().isEmpty());
        }
    }
};

}  // namespace tst_success_dialog_keys

OVRA_TEST_MAIN(tst_success_dialog_keys::TestSuccessDialogKeys)
#include "tst_success_dialog_keys.moc"
