/*
 * Opens six dialogs through the app's real window and checks what Enter and Escape do in each. A
 * data row names the dialog, the widget that must hold the focus and the key; the test then takes
 * one branch per dialog, which opens the page, clicks its way to the dialog and stores in
 * `pressed` a check of the main button's effect. All rows share the ending: one open dialog, the
 * right focus, the key sent to the window, the dialog gone, and only then `pressed`. The dialog
 * host and the print hook are static state, so they are reset after each row.
 */
#include "controllers/invoice/invoice_controller.h"
#include "controllers/pos/pos_test_fixture.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/primary_button.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/focus_ring.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/receipt_printer.h"
#include "routes/app_routes.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/invoice/layout/invoice_list_layout.h"
#include "views/invoice/widgets/invoice_toolbar.h"
#include "views/pos/pospage.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_cart_section.h"
#include "views/reports/reports.h"
#include "views/reports/widget/chip_button.h"
#include "views/reports/widget/date_field.h"
#include "views/reports/widget/report_form.h"
#include "views/transaction/transactionpage.h"
#include "views/transaction/widget/transaction_history_view.h"
#include "views/transaction/widget/transaction_row.h"
#include "views/transaction/widget/transaction_table.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

namespace tst_dialog_main_buttons {

using namespace Qt::Literals::StringLiterals;

namespace {
using TestLayout::settle;

// Shows `route` in the active window at 1280x900 and returns the shown widget of type T in it.
template <typename T>
T* openPage(TestEnv& env, const QString& route) {
    Navigator::instance().setRoutes(AppRoutes::routes());
    // Null here, like a page that never shows, reaches the caller's QVERIFY. The window has to be
    // active because QApplication::focusWidget() is null while no window of the application has
    // the focus.
    if (!env.showActive(1280, 900)) return nullptr;
    Navigator::instance().offAllNamed(route);
    T* found = nullptr;
    waitUntil([&] {
        settle();
        found = nullptr;
        // Hidden widgets are found too, hence the visibility check; with several visible, the last
        // one found wins.
        for (T* candidate : env.window()->findChildren<T*>())
            if (candidate->isVisible()) found = candidate;
        return found != nullptr;
    });
    return found;
}

// One recorded sale with one sold line.
void serveOneSale(TestEnv& env) {
    // `data` is spliced in as text, so it must be valid JSON itself. The handler keeps its own
    // copy because it runs after this function has returned.
    auto list = [](const QByteArray& data) -> DevServer::Handler {
        return [data](const DevRequest&, DemoState&) {
            return DevResponse::raw(200, "{\"data\":" + data + "}", u"application/json"_s);
        };
    };
    // Both answers name the sale by 7, as `id` here and as `transaction_id` in the sold line
    // below, and 1 x 1500.00 makes the total: change them together.
    env.server()->override(
        u"GET"_s, u"/api/allTransaction"_s,
        list(
            R"([{"id":7,"totalAmount":"1500.00","paymentMethod":"pos","cashier_name":"Tunde Bello",)"
            R"("created_at":"2026-01-07T14:05:00.000000Z"}])"));
    env.server()->override(
        u"GET"_s, u"/api/allTransProduct"_s,
        list(
            R"([{"transaction_id":7,"quantity":1,"unit_price":"1500.00","product":{"itemName":"Rice 5kg"}}])"));
}
}  // namespace

// Every dialog opens on its main button, with the focus shown, so that Enter through the window
// does what that button does with no Tab first; Escape closes it and does nothing else.
class TestDialogMainButtons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every data row, also one that a failed check ended early. A dialog left open
    // would upset the next row's count, and the hook refers to a local of the finished test
    // function.
    void cleanup() {
        DialogHost::closeAll();
        ReceiptPrinter::setPrintHookForTests({});
    }

    void dialogsOpenOnTheirMainButton_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        // The first text selects the branch in the test, where a name that matches none falls
        // through to the invoice branch; the second is the object name of the widget expected to
        // have the focus.
        const QList<std::pair<QString, QString>> dialogs{
            {u"sale recorded"_s, u"paymentSuccessPrint"_s},
            {u"no held sales"_s, u"heldSalesClose"_s},
            {u"two held sales"_s, u"heldSaleContinue"_s},
            {u"sale details"_s, u"transactionDetailsCancel"_s},
            {u"report date"_s, u"datePickerOk"_s},
            {u"invoice date range"_s, u"dateRangeSave"_s},
        };
        // Six dialogs by two keys give twelve rows, named like "report date, Escape".
        for (const auto& [dialog, focused] : dialogs) {
            QTest::addRow("%s, Enter", qPrintable(dialog))
                << dialog << focused << int(Qt::Key_Return);
            QTest::addRow("%s, Escape", qPrintable(dialog))
                << dialog << focused << int(Qt::Key_Escape);
        }
    }
    void dialogsOpenOnTheirMainButton() {
        QFETCH(QString, dialog);
        QFETCH(QString, focused);
        QFETCH(int, key);
        const bool enter = key == Qt::Key_Return;
        PosFixture f;
        QVERIFY(f.loaded);
        TestEnv& env = f.env;
        QWidget* window = env.window();
        int printed = 0;
        ReceiptPrinter::setPrintHookForTests(
            [&printed](const QByteArray&, const QString&) { ++printed; });
        // What the main button did, checked once the dialog has closed.
        std::function<bool()> pressed;

        if (dialog == u"sale recorded"_s) {
            // Opening the till reloads its products: the scan waits for them.
            const qsizetype loads = f.requestsTo(u"/api/products"_s).size();
            auto* body = openPage<PosBody>(env, u"/pos"_s);
            QVERIFY(body);
            // `loads` was counted before the page opened, so a higher count proves that the page's
            // own request went out; isLoading() alone could still be false from before it.
            QVERIFY(waitUntil([&] {
                return f.requestsTo(u"/api/products"_s).size() > loads && !f.pos->isLoading();
            }));
            settle();
            WindowInput::scan(window, u"5449000011527"_s);
            QVERIFY(waitUntil([&] { return body->cart()->width() == 366; }));
            settle();
            WindowInput::click(body->cart()->continueButton());
            settle();
            QVERIFY(body->cart()->completeButton()->isVisible());
            WindowInput::click(body->cart()->completeButton());
            QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
            // Exactly one, so a receipt printed twice fails as well as none.
            pressed = [&printed] { return printed == 1; };
        } else if (dialog == u"no held sales"_s || dialog == u"two held sales"_s) {
            auto* body = openPage<PosBody>(env, u"/pos"_s);
            QVERIFY(body);
            auto* hold = body->findChild<QPushButton*>(u"posHoldSale"_s);
            QVERIFY(hold);
            if (dialog == u"two held sales"_s) {
                // With something in the cart the button parks the sale. Closing all dialogs after
                // each click makes sure that the one counted later comes from the last click.
                for (const QString& id : {u"1"_s, u"3"_s}) {
                    f.pos->addToCart(f.productById(id));
                    WindowInput::click(hold);
                    DialogHost::closeAll();
                }
                QCOMPARE(f.pos->heldSales().size(), 2);
                // The cart must be empty here, since the final click on the same button is meant
                // to open the held sales, not to park another one.
                QVERIFY(f.pos->cartItems().isEmpty());
                // The oldest sale, not the one parked last, goes back into the cart.
                pressed = [&f] { return f.cartLines() == QStringList{u"1x1"_s}; };
            } else {
                // Closing is all this button does, so there is no effect to check, and the Escape
                // part leaves this dialog out of its `pressed` check.
                pressed = [] { return true; };
            }
            WindowInput::click(hold);
        } else if (dialog == u"sale details"_s) {
            env.signInAs(DemoState::kCashierEmail);
            // Set before the page opens, so that its first read already gets this sale.
            serveOneSale(env);
            auto* history = openPage<TransactionHistoryView>(env, u"/transactionPage"_s);
            QVERIFY(history);
            // Also guards rows().first() below, which must not be called on an empty list.
            QVERIFY(waitUntil([&] { return history->table()->rows().size() == 1; }));
            settle();
            WindowInput::click(history->table()->rows().first()->viewButton());
            pressed = [] { return true; };
        } else if (dialog == u"report date"_s) {
            ReportForm* report = openPage<ReportForm>(env, u"/reports"_s);
            QVERIFY(report);
            WindowInput::click(report->chip(u"Custom"_s));
            settle();
            WindowInput::click(report->endField()->field());
            // "OK" takes the day the picker opened on.
            pressed = [report] { return !report->endField()->text().isEmpty(); };
        } else {
            auto* list = openPage<InvoiceListLayout>(env, u"/invoicepage"_s);
            QVERIFY(list);
            // `pressed` copies this pointer, as the local is gone by the time the check runs.
            InvoiceController* invoices = list->controller();
            QVERIFY(waitUntil([invoices] { return !invoices->isLoading(); }));
            // "Pick date range", the menu's first entry, clicked as a person clicks it.
            WindowInput::click(list->toolbar()->dateRangeButton());
            QMenu* menu = nullptr;
            // The menu is a popup window of its own, so it is taken from the application, and the
            // click is given in the menu's coordinates.
            QVERIFY(waitUntil([&menu] {
                menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                return menu != nullptr;
            }));
            settle();
            WindowInput::click(menu, menu->actionGeometry(menu->actions().at(0)).center());
            // "Save" keeps the last seven days the picker opened on.
            pressed = [invoices] {
                // Opened on the 15th, the range must start on the 8th. A range not set is an empty
                // optional, which equals no date, so the check is false after Escape.
                return invoices->rangeStart() ==
                       std::optional<QDate>(QDate::currentDate().addDays(-7));
            };
        }
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        settle();

        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), focused);
        // The name alone could also match a widget on the page underneath.
        QVERIFY(DialogHost::topContent()->isAncestorOf(focus));
        QVERIFY(FocusRing::shownOver(focus));

        WindowInput::pressKey(window, key);
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        // Lets late effects arrive before the checks that nothing happened.
        settle();
        if (enter) {
            QVERIFY(pressed());
        } else {
            // Closed, and nothing printed, picked or resumed.
            if (dialog != u"no held sales"_s && dialog != u"sale details"_s) QVERIFY(!pressed());
            QCOMPARE(printed, 0);
            // `pressed` is also false when the wrong sale came back, so the cart itself is
            // checked.
            if (dialog == u"two held sales"_s) QVERIFY(f.pos->cartItems().isEmpty());
        }
    }
};

}  // namespace tst_dialog_main_buttons

// The class needs its namespace here, outside of it. The .moc file is included below because a
// class with Q_OBJECT is defined in this source file.
OVRA_TEST_MAIN(tst_dialog_main_buttons::TestDialogMainButtons)
#include "tst_dialog_main_buttons.moc"
