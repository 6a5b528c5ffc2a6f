/*
 * Drives the invoice list, the details page, the add form and the payment form in a real window
 * against a development server. A page test usually makes its own TestEnv, opens the list through
 * openList() or openActiveList() and goes on from the list's controller. That controller holds the
 * invoices, the ticks and the form values, so the tests compare it with the widgets on one side
 * and with the requests the server logged on the other. Tests of sending first replace a server
 * handler so that its answer is held, lost or refused, then press and wait. Keys and clicks that
 * go through the window system need the window to be active beforehand.
 */
#include "controllers/inventory/inventory_controller.h"
#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/date_picker_dialog.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/filter_button.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/primary_button.h"
#include "custom/widgets/row_actions_menu.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/stepper_field.h"
#include "custom/widgets/tablerowshell.h"
#include "dev_server.h"
#include "platform/auth_text_controller.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/mail_link.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/app_client.h"
#include "support/await_task.h"
#include "support/lasting_message.h"
#include "support/server_answers.h"
#include "support/server_state.h"
#include "support/shown_widget.h"
#include "support/test_env.h"
#include "support/test_images.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/inventory/widgets/inventory_table.h"
#include "views/invoice/layout/invoice_list_layout.h"
#include "views/invoice/widgets/add_invoice_view.h"
#include "views/invoice/widgets/date_box.h"
#include "views/invoice/widgets/form_input_box.h"
#include "views/invoice/widgets/form_select_box.h"
#include "views/invoice/widgets/form_select_popup.h"
#include "views/invoice/widgets/invoice_details_view.h"
#include "views/invoice/widgets/invoice_item_card.h"
#include "views/invoice/widgets/invoice_items_table.h"
#include "views/invoice/widgets/invoice_pager.h"
#include "views/invoice/widgets/invoice_product_thumb.h"
#include "views/invoice/widgets/invoice_status_pill.h"
#include "views/invoice/widgets/invoice_table.h"
#include "views/invoice/widgets/invoice_toolbar.h"
#include "views/invoice/widgets/update_invoice_view.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>
#include <QtTest>

#include <algorithm>

namespace tst_invoice_pages {

using namespace Qt::Literals::StringLiterals;

namespace {
// The result can be null when no such page is on show, which is why openList() and fillPayment()
// check it before they go on.
template <class T>
T* shown(TestEnv& env) {
    return shownWidget<T>(env.window());
}

// Opens the invoice list at a width, signed in as `email`, once the invoices have loaded.
InvoiceListLayout* openList(TestEnv& env, int width,
                            const QString& email = DemoState::kAdminEmail) {
    env.signInAs(email);
    // The route table and the window's width are set before the page is opened: the route could
    // not be resolved without the first, and the page picks its layout by the second.
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 800);
    env.window()->show();
    Navigator::instance().toNamed(u"/invoicepage"_s);
    InvoiceListLayout* page = shown<InvoiceListLayout>(env);
    // A reload replaces the invoices, so tests that read rows at once need the loading to be over.
    // A page that was not found is returned as null without waiting.
    if (page) waitUntil([page] { return !page->controller()->isLoading(); });
    return page;
}

// The texts come in the order findChildren() yields the labels.
// rowsFollowThePageAsItShrinksAndGrows() compares that order with the table's own cell texts.
QStringList rowTexts(Tablerowshell* row) {
    QStringList texts;
    for (ElidedLabel* label : row->findChildren<ElidedLabel*>()) texts << label->text();
    return texts;
}

// Returns a copy, so a model taken earlier does not follow a later reload: call it again for the
// current figures. The id must be in the list, because the search result is used without comparing
// it with the end.
Invoicemodel byId(InvoiceController* c, qint64 id) {
    return *std::find_if(c->allInvoices().begin(), c->allInvoices().end(),
                         [id](const Invoicemodel& i) { return i.id == id; });
}

// The list at desktop width in the active window, for input through the window system.
InvoiceListLayout* openActiveList(TestEnv& env) {
    InvoiceListLayout* list = openList(env, 1280);
    env.window()->activateWindow();
    // Without an active window the keys would not reach the focused field. Null lets the caller's
    // QVERIFY stop the test here and not at some later, less obvious check.
    if (!QTest::qWaitForWindowActive(env.window())) return nullptr;
    return list;
}

// The payment form of invoice 12 (900 in all, 400 paid) over the list, filled in through the
// window: `typed` in "Amount Paid" and "Cash" chosen.
UpdateInvoiceView* fillPayment(TestEnv& env, InvoiceController* c, const QString& typed) {
    // The form is filled from the list's copy of the invoice, so "already paid" starts at what the
    // list holds, even if the server has moved on since.
    c->openUpdateInvoice(byId(c, 12));
    auto* form = shown<UpdateInvoiceView>(env);
    if (!form) return nullptr;
    // The clicks below go to positions on screen, so the fields need their final places first.
    settleLayouts();
    QWidget* window = env.window();
    WindowInput::click(form->amountBox()->field());
    // The field already holds the amount paid so far. Selecting all of it makes the typed text
    // replace it; without this "500" would be added to "400.00".
    WindowInput::pressKey(window, Qt::Key_A, Qt::ControlModifier);
    WindowInput::type(window, typed);
    FormSelectPopup* methods = form->methodBox()->openMenu();
    QListView* choices = methods->list();
    // visualRect() is given in the viewport's coordinates, so the click has to go to the viewport
    // and not to the list view around it. Entry 0 is "Cash".
    WindowInput::click(choices->viewport(),
                       choices->visualRect(methods->model()->index(0)).center());
    waitUntil([&] { return c->paymentMethod() == u"Cash"_s; });
    return form;
}

// The lines `label`'s text wraps into at `width`, as a word-wrapping label breaks it.
QStringList wrappedLines(const QLabel* label, int width) {
    // The text is laid out apart from the label, so many widths can be tried without resizing the
    // window.
    const QString text = label->text();
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    // createLine() returns an invalid line once the text is used up, which ends the loop. Each
    // line needs its width before the next is made, because the width decides where it breaks.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(width);
    layout.endLayout();
    QStringList lines;
    // A piece may still end in the space the line broke at, so callers that look at its last
    // character trim it first.
    for (int i = 0; i < layout.lineCount(); ++i)
        lines.append(text.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength()));
    return lines;
}
}  // namespace

// Page tests keep their environment on the stack, so it goes when the test ends, whether it passed
// or failed. What lives in statics survives from one test to the next.
class TestInvoicePages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Keeps reminders from starting a mail program. detailsPage() puts in an opener that refers to
    // its own local list, so setting this one before each test also makes sure that no later test
    // calls into a list that is gone.
    void init() {
        MailLink::setOpenerForTests([](const QUrl&) { return true; });
    }

    // A width switch builds the list page again: its search box and date-range button show the
    // filter the list is still narrowed by.
    void filtersShownAfterAWidthSwitch_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Both rows cross a layout limit: pages change below 700 and again at 1100, so 1280 to 600
        // and 600 to 900 each force a new page.
        QTest::newRow("desktop to phone") << 1280 << 600;
        QTest::newRow("phone to tablet") << 600 << 900;
    }
    void filtersShownAfterAWidthSwitch() {
        QFETCH(int, from);
        QFETCH(int, to);
        TestEnv env(true);
        InvoiceListLayout* page = openList(env, from);
        QVERIFY(page);
        // The controller outlives the page. The same pointer is used after the switch, and it is
        // where the rebuilt page has to take the filter from.
        InvoiceController* c = page->controller();
        QTest::keyClicks(page->toolbar()->searchField(), u"INV-0001"_s);
        const QDate start(2024, 1, 1), end = QDate::currentDate().addDays(400);
        c->setDateRange(start, end);
        const QString range =
            InvoiceController::formatDate(start) + u" – "_s + InvoiceController::formatDate(end);
        QCOMPARE(page->toolbar()->dateRangeButton()->label(), range);
        // Noted before the switch: an equal count afterwards shows that the filter still applies
        // and is not merely displayed.
        const int matches = c->totalCount();

        // The old page is deleted at some point, and a new one could even get the same address.
        // The QPointer turns null with the old page, so the wait below can tell the two apart.
        const QPointer<InvoiceListLayout> before(page);
        env.window()->resize(to, 800);
        InvoiceListLayout* rebuilt = nullptr;
        QVERIFY(waitUntil([&] {
            rebuilt = shown<InvoiceListLayout>(env);
            return rebuilt && (!before || rebuilt != before);
        }));
        QCOMPARE(rebuilt->toolbar()->searchField()->text(), u"INV-0001"_s);
        QCOMPARE(rebuilt->toolbar()->dateRangeButton()->label(), range);
        QCOMPARE(c->searchQuery(), u"INV-0001"_s);
        QCOMPARE(c->totalCount(), matches);
        // Clearing the range from the new page shows the plain label again.
        c->setDateRange(std::nullopt, std::nullopt);
        QCOMPARE(rebuilt->toolbar()->dateRangeButton()->label(), u"Date Range"_s);
    }

    // The list as a person sees it, as admin and as cashier, at the three widths.
    void listPage_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("email");
        // Three widths for two accounts make six rows. The expectations below do not depend on the
        // account, so a difference between admin and cashier shows up as a failure.
        for (const int width : {600, 900, 1280})
            for (const QString& who : {DemoState::kAdminEmail, DemoState::kCashierEmail})
                QTest::addRow("%d %s", width, qPrintable(who)) << width << who;
    }
    void listPage() {
        QFETCH(int, width);
        QFETCH(QString, email);
        TestEnv env(true);
        InvoiceListLayout* page = openList(env, width, email);
        QVERIFY(page);
        QCOMPARE(Navigator::instance().currentRoute(), u"/invoicepage"_s);
        InvoiceTable* table = page->table();
        // A page holds eight invoices. With the 22 the server starts with, that makes pages of 8,
        // 8 and 6.
        QCOMPARE(table->rowCount(), 8);
        // The limits match the layouts: below 700 the button has its short label, and below 1100
        // the table keeps a fixed width and scrolls sideways.
        QCOMPARE(page->addButton()->text(), width < 700 ? u"Add"_s : u"Add Invoice"_s);
        if (width < 1100)
            QCOMPARE(table->sidewaysArea()->widget()->width(), InvoiceTable::kSidewaysWidth);
        // Narrower than its 1100, the table shows its sideways bar.
        if (width < 1100) QVERIFY(table->sidewaysArea()->horizontalScrollBar()->isVisible());
        // Row 1 is invoice 1: number, amount, customer, dates, phone, status.
        const QStringList texts = rowTexts(table->row(0));
        QVERIFY2(texts.contains(u"#INV-00001"_s), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"Chinedu Okeke"_s));
        QVERIFY(texts.contains(u"+2348031112233"_s));
        QCOMPARE(table->row(0)->findChild<StatusPill*>()->text(), u"Paid"_s);
        // The menu's entries are compared as a whole list, so an extra entry or another order
        // fails as well. Invoice 1 is paid and still offers "Update Payment".
        QStringList labels;
        for (const auto& entry : table->rowMenu(0)->shownEntries()) labels << entry.label;
        QCOMPARE(labels, (QStringList{u"View Invoice"_s, u"Update Payment"_s, u"Send Reminder"_s,
                                      u"Delete Invoice"_s}));
        // The pager: page 1 of 3.
        QVERIFY(!page->pager()->previousButton()->isEnabled());
        QVERIFY(page->pager()->nextButton()->isEnabled());
        page->pager()->nextButton()->click();
        QCOMPARE(page->controller()->currentPage(), 2);
        // Invoice 9 comes first on page 2, since page 1 took the first eight.
        QVERIFY(rowTexts(table->row(0)).contains(u"#INV-00009"_s));
        // An empty phone shows the e-mail under "Performed by".
        QVERIFY(rowTexts(table->row(0)).contains(u"kelechi.obi@example.test"_s));
        // Typing searches.
        page->toolbar()->searchField()->setText(u"amaka"_s);
        QCOMPARE(table->rowCount(), 1);
        page->toolbar()->searchField()->setText(u"nobody"_s);
        QCOMPARE(table->bodyState(), InvoiceTable::BodyState::Empty);
        // This was the middle of three pages before the search. With no match there is no next
        // page left to go to.
        QVERIFY(!page->pager()->nextButton()->isEnabled());
    }

    // The rows are refilled in place as the page changes length: each row shown holds the texts,
    // pill, tick and menu of its invoice of the page, and no row of an earlier, longer page is
    // left in view.
    void rowsFollowThePageAsItShrinksAndGrows_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 600;
        QTest::newRow("desktop") << 1280;
    }
    void rowsFollowThePageAsItShrinksAndGrows() {
        QFETCH(int, width);
        TestEnv env(true);
        InvoiceListLayout* page = openList(env, width);
        QVERIFY(page);
        InvoiceController* c = page->controller();
        InvoiceTable* table = page->table();
        // A failed check leaves only this lambda, not the test: the test is marked as failed and
        // goes on with the next step, and `step` tells which one it was.
        const auto showsThePage = [&](const char* step) {
            const QList<Invoicemodel>& invoices = c->pagedInvoices();
            QVERIFY2(table->rowCount() == invoices.size(), step);
            // Counts the rows in view by object name and not through rowCount(), so a row of an
            // earlier, longer page that was left visible is noticed.
            int inView = 0;
            for (Tablerowshell* row : table->findChildren<Tablerowshell*>(u"invoiceRow"_s))
                if (row->isVisible()) ++inView;
            QVERIFY2(inView == invoices.size(), step);
            for (int i = 0; i < invoices.size(); ++i) {
                // The first seven texts are the labels of the row. The eighth, the status, is
                // shown by a pill and is compared apart from them.
                const QStringList texts = InvoiceTable::cellTexts(invoices[i]);
                QVERIFY2(table->row(i)->isVisible(), step);
                QCOMPARE(rowTexts(table->row(i)), texts.mid(0, 7));
                QCOMPARE(table->row(i)->findChild<StatusPill*>()->text(), texts[7]);
                QCOMPARE(table->rowTick(i)->isTicked(),
                         c->isSelected(QString::number(invoices[i].id)));
            }
            // Asking for the row just past the last must give null, even if the table keeps spare
            // rows from a longer page.
            QVERIFY2(!table->row(int(invoices.size())), step);
        };
        QCOMPARE(table->rowCount(), 8);
        // At phone width the tick may lie outside the part of the table in view, and a click
        // through the window would then miss it.
        QVERIFY(WindowInput::bringIntoView(table->rowTick(2)));
        WindowInput::click(table->rowTick(2));  // invoice 3
        QVERIFY(c->isSelected(u"3"_s));
        showsThePage("first page");

        page->toolbar()->searchField()->setText(u"obi"_s);  // Tobi Lawal, Kelechi Obi, Amaka Obi
        QCOMPARE(table->rowCount(), 3);
        showsThePage("three found");
        page->toolbar()->searchField()->setText(QString());
        showsThePage("search cleared");
        // The tick of invoice 3 survives a search that did not list it first, because the
        // controller keeps ticks by id and not by row.
        QVERIFY(table->rowTick(2)->isTicked());
        // Two steps forward reach page 3, the short one: 22 invoices less two pages of eight leave
        // six rows.
        page->pager()->nextButton()->click();
        page->pager()->nextButton()->click();
        QCOMPARE(c->currentPage(), 3);
        showsThePage("last page");
        // The search starts from page 3, so the table also has to cope with a current page that no
        // longer exists.
        page->toolbar()->searchField()->setText(u"nobody"_s);
        QCOMPARE(table->bodyState(), InvoiceTable::BodyState::Empty);
        showsThePage("none found");
        page->toolbar()->searchField()->setText(u"obi"_s);
        showsThePage("found again");

        // A refilled row's tick and menu act on the invoice it shows now.
        const Invoicemodel second = c->pagedInvoices().at(1);
        QVERIFY(WindowInput::bringIntoView(table->rowTick(1)));
        WindowInput::click(table->rowTick(1));
        QVERIFY(c->isSelected(QString::number(second.id)));
        table->rowMenu(1)->openMenu()->actions().at(0)->trigger();  // View Invoice
        // Checks the id and not just that some invoice is open, since a menu still tied to the
        // row's earlier invoice would open the wrong one.
        QVERIFY(
            waitUntil([&] { return c->currentInvoice() && c->currentInvoice()->id == second.id; }));
    }

    // The tablet's pager stands under the sideways table and its bar, in view wherever the table
    // is: a 1-pixel divider, then a band 56 high with the pager row in its middle.
    void tabletFooterUnderADivider() {
        TestEnv env(true);
        InvoiceListLayout* page = openList(env, 900);
        QVERIFY(page);
        // Layout changes are posted as events. Delivering them now makes the positions measured
        // below final.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        InvoiceTable* table = page->table();
        auto* footer = table->findChild<QWidget*>(u"invoiceFooter"_s);
        QVERIFY(footer);
        // The pager belongs to the footer, and the footer stands outside the scrolling strip.
        // Inside it, the pager would move away as soon as the table is scrolled sideways.
        QVERIFY(footer->isAncestorOf(page->pager()));
        QScrollArea* strip = table->sidewaysArea();
        QVERIFY(!strip->isAncestorOf(footer));
        QCOMPARE(footer->height(), 1 + 56);
        // Both edges are mapped to the table, because the two widgets need not have the same
        // parent. The footer starts exactly where the strip ends, and the next check has it end at
        // the table's lower edge.
        QCOMPARE(footer->mapTo(table, QPoint(0, 0)).y(),
                 strip->mapTo(table, QPoint(0, strip->height())).y());
        QCOMPARE(footer->mapTo(table, QPoint(0, footer->height())).y(), table->height());
        // Less one for the divider. A pager 36 high has to start (56 - 36) / 2 = 10 rows below it,
        // give or take one for rounding.
        const int pagerTop = page->pager()->mapTo(footer, QPoint(0, 0)).y() - 1;
        QVERIFY(qAbs(pagerTop - (56 - page->pager()->height()) / 2) <= 1);
        // Above the band: one line of the divider's grey.
        const QImage shot = footer->grab().toImage();
        // Row 0 of the picture is the divider and row 1 is already the band, so the pair of checks
        // also proves that the line is one row thick.
        QCOMPARE(QColor(shot.pixel(footer->width() / 2, 0)), QColor(0xEA, 0xEC, 0xF0));
        QCOMPARE(QColor(shot.pixel(footer->width() / 2, 1)), QColor(Qt::white));
    }

    void statusFilterMenu() {
        TestEnv env(true);
        InvoiceListLayout* page = openList(env, 1280);
        FilterButton* status = page->toolbar()->statusButton();
        QCOMPARE(status->label(), u"All Status"_s);
        QStringList labels;
        for (const auto& entry : status->entries()) labels << entry.label;
        // The order counts: the test picks an entry by its position below, and index 2 is
        // "Overdue".
        QCOMPARE(labels, (QStringList{u"All Status"_s, u"Cancelled"_s, u"Overdue"_s, u"Paid"_s,
                                      u"Part Payment"_s, u"Unpaid"_s}));
        KitMenu* menu = status->openMenu();
        menu->actions().at(2)->trigger();  // Overdue
        QVERIFY(waitUntil([&] { return status->label() == u"Overdue"_s; }));
        // Checks the rows on show, so the filter is proved on the page itself and not only by the
        // button's label.
        for (int i = 0; i < page->table()->rowCount(); ++i)
            QCOMPARE(page->table()->row(i)->findChild<StatusPill*>()->text(), u"Overdue"_s);
    }

    // Ticking through the boxes: the header box ticks the page's rows only.
    void ticksThroughTheBoxes() {
        TestEnv env(true);
        InvoiceListLayout* page = openList(env, 1280);
        InventoryTickBox* header = page->table()->headerTick();
        // The header tick selects eight ids, not 22: the invoices of the other pages stay as they
        // were.
        WindowInput::click(header);
        QCOMPARE(page->controller()->selectedIds().size(), 8);
        QVERIFY(page->table()->rowTick(3)->isTicked());
        WindowInput::click(page->table()->rowTick(3));
        // One row of the page without its tick is enough to clear the header box.
        QVERIFY(!page->table()->headerTick()->isTicked());
        page->pager()->nextButton()->click();
        // The header box answers for the page on show. Seven invoices of page 1 are still ticked
        // here, yet page 2 has none.
        QVERIFY(!page->table()->headerTick()->isTicked());
        QVERIFY(!page->table()->rowTick(0)->isTicked());
    }

    // Deleting through the real confirmation: "Cancel" keeps the invoice, "Delete" removes it.
    void deleteAfterConfirmation() {
        TestEnv env(true);
        InvoiceListLayout* page = openList(env, 1280);
        InvoiceController* c = page->controller();
        // The deletion is the last entry of the menu. The dialog opens after the trigger, so the
        // lambda waits for it before it hands back.
        auto chooseDelete = [&] {
            RowActionsMenu* menu = page->table()->rowMenu(0);
            KitMenu* opened = menu->openMenu();
            opened->actions().last()->trigger();
            QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        };
        chooseDelete();
        auto* dialog = qobject_cast<ConfirmActionDialog*>(DialogHost::topContent());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(u"confirmDialogTitle"_s)->text(), u"Delete Invoice"_s);
        QCOMPARE(dialog->findChild<QLabel*>(u"confirmDialogMessage"_s)->text(),
                 u"Are you sure you want to delete this invoice?"_s);
        dialog->findChild<QPushButton*>(u"confirmDialogCancel"_s)->click();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        // The full list is counted and not the page: "Cancel" must leave all 22 invoices in place.
        QCOMPARE(c->allInvoices().size(), 22);

        chooseDelete();
        DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s)->click();
        // The wait covers the deletion and the reload that follows it. Reading row 0 earlier could
        // still show the old first invoice.
        QVERIFY(waitUntil([&] { return c->allInvoices().size() == 21 && !c->isLoading(); }));
        QVERIFY(!rowTexts(page->table()->row(0)).contains(u"#INV-00001"_s));
        QCOMPARE(Snackbar::latestMessage(), u"Invoice deleted"_s);
    }

    // The range picker: opened on the last seven days, a range chosen by two clicks, then clear.
    void dateRangeThroughThePicker() {
        TestEnv env(true);
        InvoiceListLayout* page = openList(env, 1280);
        InvoiceController* c = page->controller();
        FilterButton* range = page->toolbar()->dateRangeButton();
        range->openMenu()->actions().at(0)->trigger();  // Pick date range
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        auto* picker = qobject_cast<DateRangePickerDialog*>(DialogHost::topContent());
        QVERIFY(picker);
        // With no range set, the picker proposes the seven days up to today.
        QCOMPARE(picker->range().start, QDate::currentDate().addDays(-7));
        QCOMPARE(picker->range().end, QDate::currentDate());
        // The limits follow the current year: from 1 January ten years back to 1 January of next
        // year.
        QCOMPARE(picker->calendar()->minimumDate(), QDate(QDate::currentDate().year() - 10, 1, 1));
        QCOMPARE(picker->calendar()->maximumDate(), QDate(QDate::currentDate().year() + 1, 1, 1));
        // The first click sets one end and the second the other. Choosing 31 May and then 1 May
        // has to give a range from 1 May to 31 May.
        picker->choose(QDate(2024, 5, 31));
        picker->choose(QDate(2024, 5, 1));  // earlier: the ends swap
        picker->findChild<QPushButton*>(u"dateRangeSave"_s)->click();
        // The range reaches the controller only after "Save", through the closing dialog, so it is
        // waited for.
        QVERIFY(waitUntil([&] { return c->rangeStart().has_value(); }));
        QCOMPARE(c->rangeStart(), std::optional<QDate>(QDate(2024, 5, 1)));
        QCOMPARE(c->rangeEnd(), std::optional<QDate>(QDate(2024, 5, 31)));
        QCOMPARE(page->table()->rowCount(), 1);  // invoice 12
        // The button shows the range that narrows the list, and its name again once cleared.
        QCOMPARE(range->label(), u"05/01/2024 – 05/31/2024"_s);
        range->openMenu()->actions().at(1)->trigger();  // Clear
        QVERIFY(waitUntil([&] { return !c->rangeStart(); }));
        QCOMPARE(page->table()->rowCount(), 8);
        QCOMPARE(range->label(), u"Date Range"_s);
    }

    // The states arrive in several spellings, so the rows vary case, underscores, doubled spaces
    // and spaces at the ends. Text that matches none of them is shown as "Unpaid".
    void statusPills_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QRgb>("background");
        QTest::newRow("paid") << "Paid"
                              << "Paid" << QRgb(0xFFECFDF3);
        QTest::newRow("partial") << "partial"
                                 << "Part Payment" << QRgb(0xFFFFFAEB);
        QTest::newRow("part_paid") << " part_paid "
                                   << "Part Payment" << QRgb(0xFFFFFAEB);
        QTest::newRow("part  payment") << "Part  Payment"
                                       << "Part Payment" << QRgb(0xFFFFFAEB);
        QTest::newRow("overdue") << "OVERDUE"
                                 << "Overdue" << QRgb(0xFFFEF3F2);
        QTest::newRow("cancelled") << "Cancelled"
                                   << "Cancelled" << QRgb(0xFFF2F4F7);
        // "Unpaid" shares its background with "Part Payment", so here it is the label that tells
        // the two apart.
        QTest::newRow("anything else") << "refunded"
                                       << "Unpaid" << QRgb(0xFFFFFAEB);
    }
    void statusPills() {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QRgb, background);
        const auto look = InvoiceStatusPill::lookFor(status);
        QCOMPARE(look.label, label);
        // rgba() includes the alpha channel, which is why the expected colours begin with FF.
        QCOMPARE(look.background.rgba(), background);
    }

    // The details page at each width, with the invoice of the row and then the server's copy.
    void detailsPage_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 600;
        QTest::newRow("tablet") << 900;
        QTest::newRow("desktop") << 1280;
    }
    void detailsPage() {
        QFETCH(int, width);
        TestEnv env(true);
        InvoiceListLayout* page = openList(env, width, DemoState::kCashierEmail);
        InvoiceController* c = page->controller();
        // Waits for the whole task, so the card is read after the server's copy has arrived and
        // not while the row's copy is still on show.
        awaitTask(c->viewInvoice(byId(c, 12)));
        auto* details = shown<InvoiceDetailsView>(env);
        QVERIFY(details);
        QWidget* card = details->card();
        QCOMPARE(card->findChild<QLabel*>(u"detailsNumber"_s)->text().contains(u"#INV-00012"_s),
                 true);
        QCOMPARE(card->findChild<StatusPill*>()->text(), u"Part Payment"_s);
        // The balance is the total less what is paid: 900 - 400 = 500.
        QCOMPARE(card->findChild<ElidedLabel*>(u"sumTotalValue"_s)->text(), u"₦ 900.00"_s);
        QCOMPARE(card->findChild<ElidedLabel*>(u"sumPaidValue"_s)->text(), u"₦ 400.00"_s);
        QCOMPARE(card->findChild<ElidedLabel*>(u"sumBalanceValue"_s)->text(), u"₦ 500.00"_s);
        // The tablet layout has no download button. Where there is none, the card must not be
        // registered as the target to capture either, and the second check ties the two together.
        const bool buttons = width < 700 || width >= 1100;
        QCOMPARE(card->findChild<QPushButton*>(u"downloadInvoice"_s) != nullptr, buttons);
        QCOMPARE(c->captureTarget() == card, buttons);
        if (width < 700) {
            // "Send message" sends the reminder.
            QList<QUrl> opened;
            // Collects the link in a local list. This opener stays in place after the test, and
            // init() replaces it before the next one.
            MailLink::setOpenerForTests([&](const QUrl& link) {
                opened.append(link);
                return true;
            });
            QPushButton* message = card->findChild<QPushButton*>(u"sendReminder"_s);
            QCOMPARE(message->text(), u"Send message"_s);
            message->click();
            QCOMPARE(opened.size(), 1);
            // For a mailto link the path is the address itself. Comparing it alone leaves the
            // subject and the text of the reminder free.
            QCOMPARE(opened.first().path(), u"amaka.obi@example.test"_s);
            // On a phone the invoice's lines are cards and not table rows, one for each of its two
            // lines.
            QCOMPARE(card->findChildren<QWidget*>(u"mobileItemCard"_s).size(), 2);
        }
    }

    void detailsEdgeCases() {
        // Only exactly 1 takes the singular; 0 counts as a plural.
        QCOMPARE(InvoiceItemsTable::_qtyText(1), u"1 Unit"_s);
        QCOMPARE(InvoiceItemsTable::_qtyText(3), u"3 Units"_s);
        QCOMPARE(InvoiceItemsTable::_qtyText(0), u"0 Units"_s);
        // A blank address is handled differently: the desktop shows the spaces as they are, the
        // tablet a dash. An empty one gets the dash on the desktop too.
        QCOMPARE(InvoiceDetailsView::emailLine(u"  "_s, InvoiceDetailsView::Kind::Desktop),
                 u"  "_s);
        QCOMPARE(InvoiceDetailsView::emailLine(u"  "_s, InvoiceDetailsView::Kind::Tablet), u"—"_s);
        QCOMPARE(InvoiceDetailsView::emailLine(QString(), InvoiceDetailsView::Kind::Desktop),
                 u"—"_s);
        // No lines: the desktop says so, the tablet shows the header band alone.
        InvoiceItemsTable desktop({}, InvoiceItemsTable::Kind::Desktop);
        QVERIFY(desktop.findChild<QLabel*>(u"noItems"_s));
        InvoiceItemsTable tablet({}, InvoiceItemsTable::Kind::Tablet);
        // The header band must be there even without lines, and no empty row may be added to fill
        // the space.
        QVERIFY(tablet.findChild<QWidget*>(u"itemsHeader"_s));
        QVERIFY(!tablet.findChild<QWidget*>(u"itemsRow"_s));
        // Pictures: only network addresses are loaded; server paths are never read from disk.
        // (A loopback address that refuses at once: a host name would be looked up for real.)
        QVERIFY(InvoiceProductThumb(TestEnv::refusingBaseUrl() + u"/a.png"_s).loadsFromNetwork());
        // This check looks at the text alone and builds no picture, so a host name can be used
        // here without being looked up.
        QVERIFY(InvoiceProductThumb::isNetworkAddress(u"https://cdn.test/a.png"_s));
        QVERIFY(!InvoiceProductThumb(u"storage/products/a.png"_s).loadsFromNetwork());
        QVERIFY(!InvoiceProductThumb(u"/etc/passwd"_s).loadsFromNetwork());
        QVERIFY(!InvoiceProductThumb(QString()).loadsFromNetwork());
    }

    void detailsWithoutAnInvoice() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->show();
        // Opened by its route alone, with no list before it, so there is neither a chosen invoice
        // nor a controller to take one from.
        Navigator::instance().toNamed(u"/invoice/invoice_details"_s);
        auto* details = shown<InvoiceDetailsView>(env);
        QVERIFY(details);
        QCOMPARE(details->card()->findChild<QLabel*>(u"noInvoiceSelected"_s)->text(),
                 u"No invoice selected."_s);
        // The page finds the list's controller and makes none of its own.
        QVERIFY(!InvoiceController::find());
    }

    // The add form as a person fills it: product chosen from the menu, "Add Product", the line
    // card with "Remove", the summary, and "Create Invoice" disabled while it runs.
    void addInvoicePage_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 600;
        QTest::newRow("tablet") << 900;
        QTest::newRow("desktop") << 1280;
    }
    void addInvoicePage() {
        QFETCH(int, width);
        TestEnv env(true);
        InvoiceListLayout* list = openList(env, width);
        InvoiceController* c = list->controller();
        // The catalogue loads apart from the invoices. The form's picker would have no entries if
        // it were opened sooner.
        QVERIFY(waitUntil([c] { return !c->products().isEmpty(); }));
        list->addButton()->click();
        auto* form = shown<AddInvoiceView>(env);
        QVERIFY(form);
        // The proposed number follows the 22 invoices loaded.
        QCOMPARE(c->invoiceNoCtrl()->text(), u"INV-00023"_s);
        QCOMPARE(form->dueDateBox()->text(), u"MM/DD/YYYY"_s);
        QVERIFY(form->dueDateBox()->isPlaceholder());
        QCOMPARE(form->issueDateBox()->text(), QDate::currentDate().toString(u"MM/dd/yyyy"_s));
        QVERIFY(!form->addProductButton()->isEnabled());

        // The picker: every product in the catalogue's order; typing narrows it, Return picks.
        const Product p = c->products().first();
        FormSelectPopup* picker = form->productSelect()->openMenu();
        // Compared with the catalogue by count and by position, so a picker that sorts its entries
        // itself would fail.
        QCOMPARE(picker->model()->rowCount(), int(c->products().size()));
        QCOMPARE(picker->model()->entryAt(1).value, c->products().at(1).id);
        // Typed in capitals to prove that the search ignores case. More than one product may
        // match, so only the first entry is pinned down.
        QTest::keyClicks(picker->searchField(), p.itemName.toUpper());
        QVERIFY(picker->model()->rowCount() >= 1);
        QCOMPARE(picker->model()->entryAt(0).value, p.id);
        QTest::keyClick(picker->searchField(), Qt::Key_Return);
        QVERIFY(waitUntil([&] { return form->addProductButton()->isEnabled(); }));
        QCOMPARE(form->productSelect()->shownText(), p.itemName);
        // Sends the stepper's own signal in place of a click on its button. The quantity starts at
        // 1, so one step gives 2.
        emit form->stepper()->plusClicked();
        QCOMPARE(form->stepper()->value(), 2);
        QCOMPARE(form->totalValue()->text(), InvoiceController::formatMoney(2 * p.unitPrice));
        form->addProductButton()->click();
        QCOMPARE(form->lineCount(), 1);
        auto* card = form->findChild<InvoiceItemCard*>();
        QVERIFY(card);
        QCOMPARE(card->findChild<ElidedLabel*>(u"lineQuantity"_s)->text(),
                 u"QTY2×"_s + InvoiceController::formatMoney(p.unitPrice));
        // The line's picture is left out on a phone, where the card has no room for it.
        QCOMPARE(card->findChild<InvoiceProductThumb*>() != nullptr, width >= 700);
        QCOMPARE(form->findChild<QLabel*>(u"summaryTotal"_s)->text(),
                 InvoiceController::formatMoney(2 * p.unitPrice));
        // Adding a line clears the product chosen, so the button is off again and a second press
        // cannot add the same line twice.
        QVERIFY(!form->addProductButton()->isEnabled());

        c->customerNameCtrl()->setText(u"Ada"_s);
        c->setDueDate(QDate(2030, 1, 31));
        QCOMPARE(form->dueDateBox()->text(), u"01/31/2030"_s);
        AnswerGate gate;
        // The handler names invoice 23 but stores nothing. The gate keeps the answer back so that
        // the form can be looked at while the request runs.
        env.server()->override(
            u"POST"_s, u"/api/createInvoice"_s, gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(201,
                                         QJsonObject{{u"invoice"_s, QJsonObject{{u"id"_s, 23}}}});
            }));
        form->createButton()->click();
        QVERIFY(waitUntil([&] { return c->isCreating(); }));
        QVERIFY(form->createButton()->isButtonDisabled());
        QCOMPARE(form->createButton()->label(), u"Creating..."_s);
        form->createButton()->click();  // a second press does nothing
        gate.release();
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        // Adds 1 for each matching request in the log. The second press above must not have added
        // one.
        int posts = 0;
        for (const LoggedRequest& r : env.server()->requests())
            posts += r.path == u"/api/createInvoice"_s;
        QCOMPARE(posts, 1);
        // The form is emptied once the invoice is created, while the success dialog still stands
        // over it.
        QCOMPARE(form->lineCount(), 0);
        QCOMPARE(form->createButton()->label(), u"Create Invoice"_s);
        // The emptied form shows the number the next invoice gets: after invoice 23, the 24th
        // (the list reloaded here does not hold the invoice the answer named).
        QCOMPARE(c->invoiceNoCtrl()->text(), u"INV-00024"_s);

        // "Remove" takes a line away.
        DialogHost::closeAll();
        // The line is added through the controller this time: the picker was covered above, and
        // only the removal matters here.
        c->selectProduct(p.id);
        c->addItemFromInputs();
        QCOMPARE(form->lineCount(), 1);
        form->findChild<InvoiceItemCard*>()->removeButton()->click();
        QCOMPARE(form->lineCount(), 0);
        QCOMPARE(form->findChild<QLabel*>(u"summaryTotal"_s)->text(), u"₦ 0.00"_s);
    }

    // Tab goes through the form as it reads: from "Add Product" through each line's "Remove",
    // then "Create Invoice", also for lines added after the form was made.
    void addInvoiceTabOrderFollowsTheForm() {
        TestEnv env(true);
        InvoiceListLayout* list = openList(env, 1280);
        QVERIFY(list);
        QWidget* window = env.window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        InvoiceController* c = list->controller();
        // Two lines are needed, so that Tab has to go from one "Remove" to the next before it
        // reaches the button.
        QVERIFY(waitUntil([c] { return c->products().size() >= 2; }));
        list->addButton()->click();
        auto* form = shown<AddInvoiceView>(env);
        QVERIFY(form);
        // mid() gives a list of its own, so the loop does not depend on the controller's list
        // while lines are being added.
        for (const Product& p : c->products().mid(0, 2)) {
            c->selectProduct(p.id);
            c->addItemFromInputs();
        }
        // The lines are sorted by their position further down, which is only right once the layout
        // has placed them.
        settleLayouts();
        QList<InvoiceItemCard*> byPlace;  // the lines shown, in the order they stand
        for (InvoiceItemCard* card : form->findChildren<InvoiceItemCard*>())
            if (card->isVisible()) byPlace << card;
        QCOMPARE(byPlace.size(), 2);
        QList<QWidget*> expected;
        // findChildren() follows the order of creation, which need not be the order on screen. The
        // y position within the form settles it, whichever parent each card has.
        std::sort(byPlace.begin(), byPlace.end(), [form](QWidget* a, QWidget* b) {
            return a->mapTo(form, QPoint()).y() < b->mapTo(form, QPoint()).y();
        });
        for (InvoiceItemCard* card : byPlace) expected << card->removeButton();
        expected << form->createButton();

        // Focus is first brought to the upper "Remove" by Tab itself. From there each single Tab
        // has to land on the next expected widget, ending at "Create Invoice".
        QVERIFY(WindowInput::tabTo(expected.first()));
        for (qsizetype i = 1; i < expected.size(); ++i) {
            WindowInput::pressKey(window, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected.at(i));
        }
    }

    // The catalogue read again while the product picker is open: the open list keeps the
    // entries it opened with, and the next opening shows the new ones.
    void anOpenPickerKeepsItsEntries() {
        TestEnv env(true);
        InvoiceListLayout* list = openList(env, 1280);
        InvoiceController* c = list->controller();
        QVERIFY(waitUntil([c] { return !c->products().isEmpty(); }));
        list->addButton()->click();
        auto* form = shown<AddInvoiceView>(env);
        QVERIFY(form);
        // A copy, so it keeps the old name after the catalogue has been read again.
        const Product first = c->products().first();
        FormSelectPopup* picker = form->productSelect()->openMenu();
        QVERIFY(picker);
        QCOMPARE(picker->model()->entryAt(0).label, first.itemName);

        const QString renamed = u"Renamed Meanwhile"_s;
        // Changes the product in the server's own data, so the new name reaches the application
        // only through a normal read.
        env.server()->withState([&](DemoState& s) {
            for (qsizetype i = 0; i < s.catalogue.products.size(); ++i) {
                QJsonObject product = s.catalogue.products.at(i).toObject();
                // Going through QVariant gives the id as text whether the JSON holds a number or a
                // string.
                if (product.value(u"id"_s).toVariant().toString() != first.id) continue;
                product.insert(u"itemName"_s, renamed);
                // at() returned a copy of the object, so the changed one has to be put back into
                // the array.
                s.catalogue.products.replace(i, product);
            }
        });
        auto* inventory = Registry::instance().find<InventoryController>();
        QVERIFY(inventory);
        // The invoice pages take their products from the inventory controller, so that is the one
        // asked to read again.
        awaitTask(inventory->fetchProducts());
        QVERIFY(waitUntil([&] { return c->products().first().itemName == renamed; }));
        // Gives an update still waiting in the event queue the chance to reach the open picker;
        // without it the check could pass merely because it came too early.
        QCoreApplication::processEvents();
        QVERIFY(picker->isVisible());
        QCOMPARE(picker->model()->entryAt(0).label, first.itemName);

        picker->close();
        picker = form->productSelect()->openMenu();
        QVERIFY(picker);
        QCOMPARE(picker->model()->entryAt(0).label, renamed);
    }

    // "Amount Paid" is the total paid to date, and the form says so. Invoice 12 has 400 of 900
    // paid: an amount under 400 would take payments off the record, so it is sent only once the
    // question is confirmed, once; the same or a higher amount is sent at once.
    void aLowerAmountPaidIsAskedFirst_data() {
        const QString lowering =
            u"This lowers the amount paid from ₦ 400.00 to ₦ 250.00. \"Amount Paid\" is the total "
            "paid to date, not this payment alone."_s;
        // `sent` is the number of payments the server may see. Only a lower amount that is then
        // cancelled leaves it at 0; 400 against 400 already paid is not lower and needs no
        // question.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("question");  // none: empty
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("sent");
        QTest::newRow("higher") << "650.50" << QString() << false << 1;
        QTest::newRow("equal") << "400" << QString() << false << 1;
        QTest::newRow("lower, confirmed") << "250" << lowering << true << 1;
        QTest::newRow("lower, cancelled") << "250" << lowering << false << 0;
    }
    void aLowerAmountPaidIsAskedFirst() {
        QFETCH(QString, typed);
        QFETCH(QString, question);
        QFETCH(bool, confirm);
        QFETCH(int, sent);
        TestEnv env(true);
        InvoiceListLayout* list = openList(env, 1280);
        QVERIFY(list);
        QWidget* window = env.window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        InvoiceController* c = list->controller();
        // Goes to the form straight from the controller, and the fields are then filled step by
        // step here and not by fillPayment(), because the form's words are checked in between.
        c->openUpdateInvoice(byId(c, 12));
        auto* form = shown<UpdateInvoiceView>(env);
        QVERIFY(form);
        settleLayouts();
        // The form's own words, under the amounts and above the fields.
        QLabel* note = form->amountNote();
        QVERIFY(note->isVisible());
        QCOMPARE(
            note->text(),
            u"\"Amount Paid\" is the total paid to date: add this payment to what is already paid."_s);
        // As plain text, the quotation marks and figures are shown as they are and nothing in them
        // is taken for markup.
        QCOMPARE(note->textFormat(), Qt::PlainText);
        QVERIFY(note->geometry().top() >= form->amountsLine()->geometry().bottom());
        // The note and the amount field may have different parents, so both are mapped to the form
        // before they are compared.
        QVERIFY(note->mapTo(form, QPoint(0, note->height())).y() <=
                form->amountBox()->mapTo(form, QPoint(0, 0)).y());

        QLineEdit* amount = form->amountBox()->field();
        WindowInput::click(amount);
        QVERIFY(amount->hasFocus());
        WindowInput::pressKey(window, Qt::Key_A, Qt::ControlModifier);
        WindowInput::type(window, typed);
        QCOMPARE(c->amountPaidCtrl()->text(), typed);
        // The data row's name goes into the picture's name, so one row does not overwrite
        // another's.
        keepRender(window, u"update-payment-"_s + QTest::currentDataTag());
        {
            FormSelectPopup* methods = form->methodBox()->openMenu();
            QListView* choices = methods->list();
            WindowInput::click(choices->viewport(),
                               choices->visualRect(methods->model()->index(0)).center());
        }
        QVERIFY(waitUntil([&] { return c->paymentMethod() == u"Cash"_s; }));
        const auto records = [&] {
            return env.server()->requests(u"POST"_s, u"/api/createRecord/12"_s);
        };

        WindowInput::click(form->submitButton());
        if (!question.isEmpty()) {
            // The dialog's type is checked and not just that one is open, so an error or success
            // dialog would not pass for the question.
            QVERIFY(waitUntil(
                [] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()); }));
            QWidget* asked = DialogHost::topContent();
            QCOMPARE(asked->findChild<QLabel*>(u"confirmDialogMessage"_s)->text(), question);
            keepRender(window, u"update-payment-question"_s);
            QVERIFY(records().isEmpty());  // nothing before the answer
            // Both answers close the dialog. Only the confirming one may lead to a request.
            WindowInput::click(asked->findChild<QPushButton*>(confirm ? u"confirmDialogConfirm"_s
                                                                      : u"confirmDialogCancel"_s));
            QCOMPARE(DialogHost::openCount(), 0);
        }
        // For the cancelled row `sent` is 0 and this is met at once. The wait allows more requests
        // than expected, so the exact number is compared after it.
        QVERIFY(waitUntil([&] { return !c->isUpdatingPayment() && records().size() >= sent; }));
        settleLayouts();
        QCOMPARE(records().size(), sent);
        if (sent == 1) {
            // The body carries the total typed, read the same way the controller reads money:
            // "650.50" becomes 650.5, not the 250.50 added to it.
            QCOMPARE(QJsonDocument::fromJson(records().first().body)
                         .object()
                         .value(u"amountPaid"_s)
                         .toDouble(),
                     InvoiceController::parseMoney(typed));
            QVERIFY(waitUntil(
                [] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
            // byId() is called anew to get the reloaded figure; the copy handed to the form still
            // says 400.
            QCOMPARE(byId(c, 12).amountPaid, InvoiceController::parseMoney(typed));
        } else {
            QCOMPARE(Navigator::instance().currentRoute(), u"/invoice/update_invoice"_s);
            QCOMPARE(amount->text(), typed);  // the form as it was, to be mended
            QVERIFY(!form->submitButton()->isButtonDisabled());
        }
    }

    // Someone records a payment while the form is open: the press sends nothing, and the form
    // shows the new figure, the amount with this payment on it, and says why in words; the
    // next press sends that amount, once.
    void paymentRecordedWhileTheFormWasOpen() {
        TestEnv env(true);
        InvoiceListLayout* list = openActiveList(env);
        QVERIFY(list);
        InvoiceController* c = list->controller();
        UpdateInvoiceView* form = fillPayment(env, c, u"500"_s);  // 100 on the 400 paid
        QVERIFY(form);
        QVERIFY(!form->noticeBox()->isVisible());
        // Changed on the server only and after the form has been opened, so the form still
        // believes that 400 is paid.
        ServerState::setAmountPaid(*env.server(), 12, 700);
        const auto records = [&] {
            return env.server()->requests(u"POST"_s, u"/api/createRecord/12"_s);
        };

        WindowInput::click(form->submitButton());
        QVERIFY(
            waitUntil([&] { return !c->isUpdatingPayment() && form->noticeBox()->isVisible(); }));
        settleLayouts();
        keepRender(env.window(), u"update-payment-changed-meanwhile"_s);
        QVERIFY(records().isEmpty());
        QCOMPARE(
            form->noticeBox()->text(),
            u"Another payment was recorded meanwhile: already paid is now ₦\u00A0700.00. Check the "
            "amount and press Update Payment again."_s);
        QCOMPARE(form->noticeBox()->textFormat(), Qt::PlainText);
        QCOMPARE(form->amountsLine()->text(),
                 u"Invoice total: ₦\u00A0900.00  ·  Already paid: ₦\u00A0700.00"_s);
        // The user's own payment is the amount typed less what the form knew: 500 - 400 = 100. On
        // top of the 700 now paid that makes 800.
        QCOMPARE(form->amountBox()->field()->text(), u"800.00"_s);
        QCOMPARE(form->submitButton()->label(), u"Update Payment"_s);
        QVERIFY(!form->submitButton()->isButtonDisabled());

        WindowInput::click(form->submitButton());
        QVERIFY(
            waitUntil([] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
        QCOMPARE(records().size(), 1);
        // The new total is sent, not the 100 of this payment, and the list shows the same figure
        // after its reload.
        QCOMPARE(QJsonDocument::fromJson(records().first().body)
                     .object()
                     .value(u"amountPaid"_s)
                     .toDouble(),
                 800.0);
        QCOMPARE(byId(c, 12).amountPaid, 800.0);
    }

    // The answer to a payment is lost after it went out, whether the server stored it or not.
    // The next press reads the invoice again: the user's own stored payment is told as theirs
    // and nothing more is sent; one that was not stored is sent, once.
    void lostPaymentAnswerIsToldAsTheUsersOwn_data() {
        QTest::addColumn<QString>("loss");
        QTest::addColumn<bool>("stores");
        QTest::newRow("dropped, stored") << "dropped" << true;
        QTest::newRow("cut, stored") << "cut" << true;
        QTest::newRow("303, stored") << "303" << true;
        QTest::newRow("dropped, not stored") << "dropped" << false;
    }
    void lostPaymentAnswerIsToldAsTheUsersOwn() {
        QFETCH(QString, loss);
        QFETCH(bool, stores);
        TestEnv env(true);
        InvoiceListLayout* list = openActiveList(env);
        QVERIFY(list);
        InvoiceController* c = list->controller();
        DevServer& server = *env.server();
        // Replaced before the form is opened; only the press further down uses this path. `stores`
        // decides whether the payment is recorded before its answer goes missing.
        server.override(u"POST"_s, u"/api/createRecord/([^/]+)"_s,
                        ServerState::lostAnswer(
                            server.usual(u"POST"_s, u"/api/createRecord/([^/]+)"_s), loss, stores));
        UpdateInvoiceView* form = fillPayment(env, c, u"650"_s);  // 250 on the 400 paid
        QVERIFY(form);
        const auto records = [&] { return server.requests(u"POST"_s, u"/api/createRecord/12"_s); };

        WindowInput::click(form->submitButton());
        // A lost answer is told in a dialog, while the form under it is already idle again and can
        // be pressed once more.
        QVERIFY(
            waitUntil([] { return qobject_cast<ConfirmActionDialog*>(DialogHost::topContent()); }));
        QVERIFY(!c->isUpdatingPayment());
        QCOMPARE(records().size(), 1);
        // The first click returns false when the dialog has no such button, and the second is
        // tried then. Either way the dialog is only acknowledged, and nothing is sent by it.
        QVERIFY(AppClient::clickInDialog(u"confirmDialogConfirm"_s) ||
                AppClient::clickInDialog(u"confirmDialogCancel"_s));
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        server.clearOverrides();

        const QPointer<UpdateInvoiceView> page = form;  // goes when a payment is recorded
        WindowInput::click(form->submitButton());
        if (stores) {
            // Ends in either of two ways: the form is gone, which means that a payment was
            // recorded again, or its notice is on show. The check after it tells the two apart
            // with a clear message.
            QVERIFY(waitUntil([&] {
                return !page || (!c->isUpdatingPayment() && form->noticeBox()->isVisible());
            }));
            QVERIFY2(page, "the payment was sent again");
            QCOMPARE(form->noticeBox()->text(),
                     u"Your payment was stored: already paid is now ₦\u00A0650.00. Nothing was "
                     "sent again."_s);
            // Rewritten from the figure read: the "650" that was typed now has two decimals.
            QCOMPARE(form->amountBox()->field()->text(), u"650.00"_s);
            QCOMPARE(records().size(), 1);
            QCOMPARE(Navigator::instance().currentRoute(), u"/invoice/update_invoice"_s);
        } else {
            QVERIFY(waitUntil(
                [] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
            // The first request is in the log although it was not stored. The second is the one
            // that counted.
            QCOMPARE(records().size(), 2);
        }
        // The same result for both outcomes: 400 + 250 = 650. The payment applied twice would have
        // made 900.
        QCOMPARE(byId(c, 12).amountPaid, 650.0);
    }

    // A payment stored whose list reload failed: the list still shows the old figure, and the
    // next payment form opens from it. Its press reads the invoice again and tells the user's
    // own payment as theirs, not as another one recorded meanwhile; nothing is sent, and the
    // list takes the figure read.
    void ownPaymentNotInTheListIsToldAsTheUsersOwn() {
        TestEnv env(true);
        InvoiceListLayout* list = openActiveList(env);
        QVERIFY(list);
        InvoiceController* c = list->controller();
        DevServer& server = *env.server();
        // Put in place after the list has loaded, so only the reload after the payment fails. The
        // payment itself and the read of a single invoice still work.
        server.override(u"GET"_s, u"/api/invoice"_s, [](const DevRequest&, DemoState&) {
            return DevResponse::error(500, u"Server Error"_s);
        });
        UpdateInvoiceView* form = fillPayment(env, c, u"650"_s);
        QVERIFY(form);
        WindowInput::click(form->submitButton());
        QVERIFY(
            waitUntil([] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
        // The route changes back before everything about the payment has finished, so the
        // controller's idle state is waited for as well.
        QVERIFY(waitUntil([&] { return !c->isUpdatingPayment(); }));
        server.clearOverrides();
        QCOMPARE(byId(c, 12).amountPaid, 400.0);  // the reload failed
        // Removes the messages of the first payment and of the failed reload before the second
        // form opens.
        Snackbar::clearAll();

        // The form opens from the list's old 400 while the server already holds 650. From the
        // form's side this looks just like a payment made by someone else.
        form = fillPayment(env, c, u"700"_s);
        QVERIFY(form);
        WindowInput::click(form->submitButton());
        QVERIFY(
            waitUntil([&] { return !c->isUpdatingPayment() && form->noticeBox()->isVisible(); }));
        QCOMPARE(form->noticeBox()->text(),
                 u"Your payment was stored: already paid is now ₦\u00A0650.00. Nothing was sent "
                 "again. Check the amount and press Update Payment again."_s);
        // Still the first request only: the second press ended with the read.
        QCOMPARE(server.requests(u"POST"_s, u"/api/createRecord/12"_s).size(), 1);
        QCOMPARE(byId(c, 12).amountPaid, 650.0);
    }

    // What the read just before sending finds goes into the list: after "Back", the list shows
    // the invoice as read (paid in full meanwhile), or no longer lists it (deleted meanwhile).
    void readBeforeSendingUpdatesTheList_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("paid in full meanwhile") << false;
        QTest::newRow("deleted meanwhile") << true;
    }
    // In both rows the form is filled in properly, so it is the read before sending, and nothing
    // in the form, that stops the payment.
    void readBeforeSendingUpdatesTheList() {
        QFETCH(bool, deleted);
        TestEnv env(true);
        InvoiceListLayout* list = openActiveList(env);
        QVERIFY(list);
        InvoiceController* c = list->controller();
        UpdateInvoiceView* form = fillPayment(env, c, u"650"_s);
        QVERIFY(form);
        // A deleted invoice is played by a 404 for its details. In the other row the whole 900 is
        // paid, which leaves nothing for this payment to add.
        if (deleted)
            env.server()->override(u"GET"_s, u"/api/invoiceDetails/12"_s,
                                   [](const DevRequest&, DemoState&) {
                                       return DevResponse::error(404, u"Invoice not found"_s);
                                   });
        else
            ServerState::setAmountPaid(*env.server(), 12, 900);

        WindowInput::click(form->submitButton());
        QVERIFY(
            waitUntil([&] { return !c->isUpdatingPayment() && form->noticeBox()->isVisible(); }));
        // Common to both rows: whatever the read found, no payment may have gone out.
        QVERIFY(env.server()->requests(u"POST"_s, u"/api/createRecord/12"_s).isEmpty());
        if (deleted)
            QCOMPARE(
                form->noticeBox()->text(),
                u"This invoice no longer exists: it was deleted meanwhile. Nothing was sent."_s);

        auto* back = AppClient::visibleChild<QAbstractButton>(AppClient::top(), u"updateBack"_s);
        QVERIFY(back);
        WindowInput::click(back);
        QVERIFY(
            waitUntil([] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
        // Looked up again, because the list on show after "Back" need not be the page that was
        // there before the form.
        list = shown<InvoiceListLayout>(env);
        QVERIFY(list);
        const QString number = InvoiceController::formatInvoiceNo(12);
        QTest::keyClicks(list->toolbar()->searchField(), u"12"_s);
        settleLayouts();
        QStringList statuses;
        for (int i = 0; i < list->table()->rowCount(); ++i) {
            Tablerowshell* row = list->table()->row(i);
            // A search for "12" may also match other invoices by phone or amount, so only the row
            // with the full number counts. The rows show the number with a # in front.
            if (row && rowTexts(row).contains(u'#' + number))
                statuses << row->findChild<StatusPill*>()->text();
        }
        if (deleted) {
            QVERIFY(statuses.isEmpty());
            // Looks through the whole list and not only the rows found, so the invoice is really
            // gone and not just filtered out.
            QVERIFY(std::none_of(c->allInvoices().begin(), c->allInvoices().end(),
                                 [](const Invoicemodel& i) { return i.id == 12; }));
        } else {
            // Comparing with a list of one also rules out that the invoice is shown twice.
            QCOMPARE(statuses, QStringList{u"Paid"_s});
        }
    }

    // The payment's answer comes while the question before signing out stands over the form:
    // the form's page goes and the list shows; the question goes once the payment has been
    // told, and the user stays signed in.
    void paymentAnsweredWhileAskedAboutLeaving() {
        TestEnv env(true);
        InvoiceListLayout* list = openActiveList(env);
        QVERIFY(list);
        InvoiceController* c = list->controller();
        AnswerGate gate;
        // The path is narrowed to invoice 12 but keeps a group in brackets, like the pattern the
        // usual handler is asked for.
        env.server()->override(
            u"POST"_s, u"/api/createRecord/(12)"_s,
            gate.hold(env.server()->usual(u"POST"_s, u"/api/createRecord/([^/]+)"_s)));
        UpdateInvoiceView* form = fillPayment(env, c, u"650"_s);
        QVERIFY(form);
        QPointer<UpdateInvoiceView> page = form;
        WindowInput::click(form->submitButton());
        // The payment counts as on its way once the server has it. Only then does "Logout" have
        // something to ask about.
        QVERIFY(waitUntil([&] {
            return !env.server()->requests(u"POST"_s, u"/api/createRecord/12"_s).isEmpty();
        }));

        QVERIFY(AppClient::tapRow(u"Logout"_s));
        QCOMPARE(AppClient::dialogText(u"confirmDialogTitle"_s),
                 u"A payment is still being recorded."_s);
        // The answer is let go with the question still open, which is the overlap this test is
        // about.
        gate.release();
        QVERIFY(
            waitUntil([] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
        // The form's page may be deleted or only hidden, depending on how far its removal has
        // come; either will do.
        QVERIFY(waitUntil([&] { return page.isNull() || !page->isVisible(); }));
        QVERIFY(shown<InvoiceListLayout>(env));
        QVERIFY(waitUntil(
            [] { return Snackbar::latestMessage() == u"Payment updated successfully"_s; }));
        // No button of the question is pressed in this test: it has to close by itself, because
        // its reason is gone.
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        QCOMPARE(byId(c, 12).amountPaid, 650.0);
        // The question closing must not count as a yes to signing out.
        QVERIFY(env.auth().isAuthenticated());
        QCOMPARE(Navigator::instance().routeStack().last(), u"/invoicepage"_s);
    }

    // While a payment is on its way nothing offers it again: the row of its invoice has no
    // "Delete Invoice", and "Update Payment" shows the form as it was sent, still busy, without
    // emptying it. Once recorded, the row offers its deletion again.
    void aPaymentOnItsWayIsOfferedOnce() {
        TestEnv env(true);
        InvoiceListLayout* list = openActiveList(env);
        QVERIFY(list);
        InvoiceController* c = list->controller();
        AnswerGate gate;
        env.server()->override(
            u"POST"_s, u"/api/createRecord/(12)"_s,
            gate.hold(env.server()->usual(u"POST"_s, u"/api/createRecord/([^/]+)"_s)));
        UpdateInvoiceView* form = fillPayment(env, c, u"650"_s);
        QVERIFY(form);
        WindowInput::click(form->submitButton());
        QVERIFY(waitUntil([&] {
            return !env.server()->requests(u"POST"_s, u"/api/createRecord/12"_s).isEmpty();
        }));
        // Leaves the form while its answer is still held. The request goes on without the page.
        Navigator::instance().back();
        QVERIFY(
            waitUntil([] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
        // The search leaves one row, so row 0 is certain to be the invoice whose payment is on its
        // way.
        c->setSearch(u"12"_s);  // invoice 12 alone
        settleLayouts();
        // Asks the row's menu anew at each call, since its entries depend on whether the payment
        // is still running.
        const auto entries = [&] {
            QStringList labels;
            for (const RowActionsMenu::Shown& e : list->table()->rowMenu(0)->shownEntries())
                labels << e.label;
            return labels;
        };
        QCOMPARE(entries(),
                 (QStringList{u"View Invoice"_s, u"Update Payment"_s, u"Send Reminder"_s}));

        // A real click on the menu button, so the popup that comes up is the one a person would
        // get.
        WindowInput::click(list->table()->rowMenu(0));
        auto* menu = qobject_cast<KitMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction* update = nullptr;
        // Found by its text and not by its position, because the entries of this row vary.
        for (QAction* a : menu->actions())
            if (a->text() == u"Update Payment"_s) update = a;
        QVERIFY(update);
        // actionGeometry() is relative to the menu, so the click is sent to the menu itself.
        WindowInput::click(menu, menu->actionGeometry(update).center());
        QVERIFY(waitUntil(
            [] { return Navigator::instance().currentRoute() == u"/invoice/update_invoice"_s; }));
        UpdateInvoiceView* again = shown<UpdateInvoiceView>(env);
        QVERIFY(again);
        QVERIFY(c->isUpdatingPayment());
        // Still "650" as typed. Filling the form anew would have put the 400.00 of the list there,
        // and with it lost what is being sent.
        QCOMPARE(c->amountPaidCtrl()->text(), u"650"_s);
        QCOMPARE(c->paymentMethod(), u"Cash"_s);
        QVERIFY(again->submitButton()->isButtonDisabled());

        gate.release();
        QVERIFY(
            waitUntil([] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
        QVERIFY(waitUntil(
            [] { return Snackbar::latestMessage() == u"Payment updated successfully"_s; }));
        QCOMPARE(env.server()->requests(u"POST"_s, u"/api/createRecord/12"_s).size(), 1);
        QCOMPARE(byId(c, 12).amountPaid, 650.0);
        // Once the payment is recorded the entry is back, which shows that it was withheld only
        // for as long as the payment ran.
        QVERIFY(entries().contains(u"Delete Invoice"_s));
    }

    // While an invoice is on its way, what it sends is frozen: typing into the customer's name
    // changes nothing, and no line can be added or removed. The invoice stored is the one sent.
    void anInvoiceOnItsWayIsFrozen() {
        TestEnv env(true);
        InvoiceListLayout* list = openActiveList(env);
        QVERIFY(list);
        InvoiceController* c = list->controller();
        QVERIFY(waitUntil([c] { return c->products().size() >= 2; }));
        QWidget* window = env.window();
        window->resize(1280, 900);  // the whole form in view
        AnswerGate gate;
        // Wraps the usual handler, so the invoice is really created once the gate opens and the
        // body logged is the one it was made from.
        env.server()->override(u"POST"_s, u"/api/createInvoice"_s,
                               gate.hold(env.server()->usual(u"POST"_s, u"/api/createInvoice"_s)));
        WindowInput::click(list->addButton());
        auto* form = shown<AddInvoiceView>(env);
        QVERIFY(form);
        settleLayouts();
        auto* name = form->findChild<FormTextField*>(u"customerName"_s);
        WindowInput::click(name);
        WindowInput::type(window, u"Ada Obi"_s);
        c->setDueDate(QDate(2030, 1, 31));
        c->selectProduct(c->products().first().id);
        c->addItemFromInputs();
        settleLayouts();
        QVERIFY(WindowInput::wholeInView(form->createButton()));
        WindowInput::click(form->createButton());
        // From here the request is out, and each change tried below comes too late to be part of
        // it.
        QVERIFY(waitUntil(
            [&] { return !env.server()->requests(u"POST"_s, u"/api/createInvoice"_s).isEmpty(); }));
        QVERIFY(c->isCreating());

        WindowInput::click(name);
        WindowInput::type(window, u"-Eze"_s);
        c->selectProduct(c->products().at(1).id);
        settleLayouts();
        QVERIFY(!form->addProductButton()->isEnabled());
        // Called on the controller directly, past the disabled button: the controller itself has
        // to refuse a line, and a new due date as well.
        c->addItemFromInputs();
        c->setDueDate(QDate(2031, 2, 28));
        QCOMPARE(c->customerNameCtrl()->text(), u"Ada Obi"_s);
        QCOMPARE(c->items().size(), 1);
        // The date set before sending stays, though a later one was offered while the request ran.
        QCOMPARE(*c->dueDate(), QDate(2030, 1, 31));

        gate.release();
        QVERIFY(waitUntil([c] { return !c->isCreating(); }));
        const QJsonObject sent =
            QJsonDocument::fromJson(
                env.server()->requests(u"POST"_s, u"/api/createInvoice"_s).first().body)
                .object();
        // Read from the logged request, which shows that neither the "-Eze" nor a second line went
        // along.
        QCOMPARE(sent.value(u"customerName"_s).toString(), u"Ada Obi"_s);
        QCOMPARE(sent.value(u"items"_s).toArray().size(), 1);
    }

    // The add form left after "the invoice may have been created" and opened anew with "Add
    // Invoice" starts afresh: the new invoice goes without a question.
    void anAddFormOpenedAnewSendsUnasked() {
        TestEnv env(true);
        InvoiceListLayout* list = openActiveList(env);
        QVERIFY(list);
        InvoiceController* c = list->controller();
        QVERIFY(waitUntil([c] { return !c->products().isEmpty(); }));
        QWidget* window = env.window();
        window->resize(1280, 900);  // the whole form in view
        // Returns null when the form does not open or its button is not wholly in view, so the
        // caller's QVERIFY stops before a click could miss. It is used twice with the same steps
        // and only another name.
        const auto fillAndCreate = [&](const QString& name) -> AddInvoiceView* {
            WindowInput::click(list->addButton());
            auto* form = shown<AddInvoiceView>(env);
            if (!form) return nullptr;
            settleLayouts();
            WindowInput::click(form->findChild<FormTextField*>(u"customerName"_s));
            WindowInput::type(window, name);
            c->setDueDate(QDate(2030, 1, 31));
            c->selectProduct(c->products().first().id);
            c->addItemFromInputs();
            settleLayouts();
            if (!WindowInput::wholeInView(form->createButton())) return nullptr;
            WindowInput::click(form->createButton());
            return form;
        };
        // The log goes on growing through both rounds: 1 after the first invoice and 2 after the
        // second.
        const auto posts = [&] {
            return env.server()->requests(u"POST"_s, u"/api/createInvoice"_s).size();
        };
        // The invoice is stored and its answer dropped, so the application cannot know whether it
        // exists. That is the doubt which must not carry over to the next form.
        ServerAnswers::loseAfterStoring(env.server(), u"POST"_s, u"/api/createInvoice"_s,
                                        ServerAnswers::Lost::Dropped);
        QVERIFY(fillAndCreate(u"Ada Obi"_s));
        QVERIFY(waitUntil([&] { return posts() == 1 && !c->isCreating(); }));
        QVERIFY(lastingMessage().contains(u"the invoice may have been created"_s));
        // Only acknowledges the message. The server then answers as usual again for the second
        // round.
        WindowInput::click(
            DialogHost::topContent()->findChild<QPushButton*>(u"confirmDialogConfirm"_s));
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 0; }));
        env.server()->clearOverrides();

        // Going back to the list and pressing "Add Invoice" is what makes the form a new one;
        // pressing again in the old form would be another case.
        Navigator::instance().back();
        QVERIFY(
            waitUntil([] { return Navigator::instance().currentRoute() == u"/invoicepage"_s; }));
        settleLayouts();
        QVERIFY(fillAndCreate(u"Bola Ade"_s));
        QVERIFY(waitUntil([&] { return posts() == 2 && !c->isCreating(); }));
        // A question about the first invoice would also count as one open dialog, so the title is
        // checked to be sure that this is the success dialog.
        QVERIFY(waitUntil([] { return DialogHost::openCount() == 1; }));
        auto* title = DialogHost::topContent()->findChild<QLabel*>(u"successDialogTitle"_s);
        QVERIFY(title);
        QCOMPARE(title->text(), u"Invoice Created Successfully"_s);
        const QJsonObject sent =
            QJsonDocument::fromJson(
                env.server()->requests(u"POST"_s, u"/api/createInvoice"_s).last().body)
                .object();
        // The last request has to carry the second name, not what was left from the first form.
        QCOMPARE(sent.value(u"customerName"_s).toString(), u"Bola Ade"_s);
    }

    void updatePaymentPage_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("phone") << 600;
        QTest::newRow("tablet") << 900;
        QTest::newRow("desktop") << 1280;
    }
    // Goes through the form at each width on one invoice and then switches the same open form to a
    // paid one.
    void updatePaymentPage() {
        QFETCH(int, width);
        TestEnv env(true);
        InvoiceListLayout* list = openList(env, width, DemoState::kCashierEmail);
        InvoiceController* c = list->controller();
        c->openUpdateInvoice(byId(c, 12));
        auto* form = shown<UpdateInvoiceView>(env);
        QVERIFY(form);
        QCOMPARE(UpdateInvoiceView::invoiceNumberText(c), u"Invoice #INV-00012"_s);
        // Under the number: what the invoice comes to and what is paid so far.
        QVERIFY(form->amountsLine()->isVisible());
        // However narrow the line, an amount is never split: the sign stays with its figure.
        for (int room = 60; room <= 480; ++room) {
            // Each width from 60 to 480 is tried. With an ordinary space between the sign and the
            // figure, some width would end a line in the sign.
            for (const QString& line : wrappedLines(form->amountsLine(), room))
                QVERIFY2(!line.trimmed().endsWith(u'₦'),
                         qPrintable(u"%1: %2"_s.arg(room).arg(line)));
        }
        QCOMPARE(form->amountsLine()->text(),
                 u"Invoice total: ₦\u00A0900.00  ·  Already paid: ₦\u00A0400.00"_s);
        QVERIFY(form->amountsLine()->geometry().top() > form->invoiceLine()->geometry().bottom());
        QVERIFY(form->amountNote()->isVisible());  // "Amount Paid" is the total paid to date
        QCOMPARE(form->submitButton()->label(), u"Update Payment"_s);
        QVERIFY(!form->submitButton()->isButtonDisabled());
        // The field starts from what is already paid, since it holds the total to date and not
        // this payment.
        QCOMPARE(form->amountBox()->field()->text(), u"400.00"_s);
        QCOMPARE(form->dateBox()->text(), QDate::currentDate().toString(u"MM/dd/yyyy"_s));
        {
            FormSelectPopup* methods = form->methodBox()->openMenu();
            // The payment methods have no search box, unlike the product picker.
            QVERIFY(!methods->searchField());
            QListView* list = methods->list();
            // Clicked through the window at the place of the third entry, which is "POS".
            WindowInput::click(list->viewport(),
                               list->visualRect(methods->model()->index(2)).center());
        }
        QVERIFY(waitUntil([&] { return c->paymentMethod() == u"POS"_s; }));
        QCOMPARE(form->methodBox()->shownText(), u"POS"_s);
        // Keys sent without selecting first go to the end of the text, so "400.00" becomes
        // "400.000". The controller has to take the raw text as it is typed and not tidy it on the
        // way.
        QTest::keyClicks(form->amountBox()->field(), u"0"_s);
        QCOMPARE(c->amountPaidCtrl()->text(), u"400.000"_s);
        // A paid invoice: "Fully Paid", disabled.
        c->openUpdateInvoice(byId(c, 1));
        // Checked on the form that is already open: the page has to follow when the controller
        // moves to another invoice.
        QCOMPARE(form->submitButton()->label(), u"Fully Paid"_s);
        QVERIFY(form->submitButton()->isButtonDisabled());
    }
};

}  // namespace tst_invoice_pages

// Stands outside the namespace, so the class is named in full.
OVRA_TEST_MAIN(tst_invoice_pages::TestInvoicePages)
#include "tst_invoice_pages.moc"
