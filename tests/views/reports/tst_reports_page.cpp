/*
 * Drives the reports page in a shown window, from choosing chips and dates to the dialog that
 * follows a generated report. open() lays the page out at a given width and formOf() fetches the
 * form of the layout on show. The tests then tap widgets or set text through the form's
 * controller, and read the result from both. Layout changes take effect only as events are
 * processed, so steps that move or rebuild widgets are followed by settle(), and steps that need
 * an answer from the server by waitUntil().
 */
#include "controllers/reports/report_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/form_text_field.h"
#include "custom/widgets/primary_button.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/reports/reports.h"
#include "views/reports/widget/chip_button.h"
#include "views/reports/widget/date_field.h"
#include "views/reports/widget/report_form.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace tst_reports_page {

using namespace Qt::Literals::StringLiterals;

namespace {
using TestLayout::settle;

// The window gets its size before the page is opened, so the page is laid out for that width from
// the start. The result is null if the navigator ended up on another kind of page.
ReportsPage* open(TestEnv& env, int width) {
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, 900);
    env.window()->show();
    Navigator::instance().offAllNamed(u"/reports"_s);
    settle();
    return qobject_cast<ReportsPage*>(Navigator::instance().currentPage());
}

// Looks only inside the layout now on show. A change of width brings another form, so callers have
// to ask again after a resize. A null page gives a null form, which lets a test fail on its own
// check and not crash here.
ReportForm* formOf(ReportsPage* page) {
    return page && page->currentWidget() ? page->currentWidget()->findChild<ReportForm*>()
                                         : nullptr;
}

// Sends the click through the window's input and not straight to the widget, so a tap goes where a
// user's would, then lets the layout catch up.
void tap(QWidget* w) {
    WindowInput::click(w, w->rect().center());
    settle();
}

QWidget* dialog() {
    return DialogHost::topContent();
}

// Empty both when no dialog is open and when the open one has no such label, so a comparison with
// the expected sentence fails in either case.
QString dialogMessage() {
    auto* label = dialog() ? dialog()->findChild<QLabel*>(u"successReportMessage"_s) : nullptr;
    return label ? label->text() : QString();
}
}  // namespace

class TestReportsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Dialogs and snackbars are reached through static calls and not through a test's own
    // environment, so one left open would spoil the next test's openCount() or latestMessage().
    void init() {
        DialogHost::closeAll();
        Snackbar::clearAll();
    }

    // The frame and the date fields by width; the fields show only for "Custom".
    void layoutsByWidth_data() {
        // The two flags change at different widths: at 900 the date fields already stand side by
        // side, but the title is still in the top bar.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("pageTitle");
        QTest::addColumn<bool>("stacked");
        QTest::newRow("600") << 600 << false << true;
        QTest::newRow("900") << 900 << false << false;
        QTest::newRow("1280") << 1280 << true << false;
    }
    void layoutsByWidth() {
        QFETCH(int, width);
        QFETCH(bool, pageTitle);
        QFETCH(bool, stacked);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ReportForm* form = formOf(open(env, width));
        QVERIFY(form);
        auto* frame = Navigator::instance().currentPage()->findChild<MainPageFrame*>();
        // Only the widest layout has a header in the frame. The narrower ones name the page in the
        // top bar, and their form's own title must be missing or hidden so the name does not show
        // twice.
        QCOMPARE(frame->header() != nullptr, pageTitle);
        if (!pageTitle)
            QCOMPARE(frame->topBar()->findChild<QLabel*>(u"topBarTitle"_s)->text(), u"Reports"_s);
        auto* title = form->findChild<QLabel*>(u"reportsTitle"_s);
        QCOMPARE(title != nullptr && title->isVisible(), pageTitle);
        QCOMPARE(form->emailField()->text(), DemoState::kAdminEmail);

        QVERIFY(!form->datesRow()->isVisible());
        tap(form->chip(u"Custom"_s));
        QVERIFY(form->datesRow()->isVisible());
        QVERIFY(form->startField()->text().isEmpty() && form->endField()->text().isEmpty());
        // The positions are read after "Custom" is tapped, because the row is hidden until then
        // and its fields would not yet have their final places.
        const QRect start = form->startField()->geometry();
        const QRect end = form->endField()->geometry();
        QCOMPARE(end.top() > start.bottom(), stacked);
        QCOMPARE(end.left() > start.right(), !stacked);
        // Half of an odd width leaves one pixel over, so the fields may differ by one.
        if (!stacked) QVERIFY(qAbs(start.width() - end.width()) <= 1);
    }

    // Widening the window keeps what was filled in.
    void resizeKeepsTheForm() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ReportsPage* page = open(env, 600);
        ReportForm* narrow = formOf(page);
        tap(narrow->chip(u"Invoices"_s));
        tap(narrow->chip(u"Custom"_s));
        // Text set through the controller must show in the field, here even in a form that is
        // built later.
        narrow->controller()->startDateController()->setText(u"2025-01-05"_s);
        env.window()->resize(900, 900);
        settle();
        QCOMPARE(page->currentVariant(), Layout::Variant::Tablet);
        ReportForm* wide = formOf(page);
        // The wider layout has a form object of its own, so what it shows cannot have stayed in
        // the widgets. It has to come from state that outlives the narrow form.
        QVERIFY(wide && wide != narrow);
        QVERIFY(wide->chip(u"Invoices"_s)->isSelected());
        QVERIFY(!wide->chip(u"Transactions"_s)->isSelected());
        QVERIFY(wide->datesRow()->isVisible());
        QCOMPARE(wide->startField()->text(), u"2025-01-05"_s);
    }

    // After signing out, another business's admin finds a fresh form with their own e-mail, not
    // what the previous user typed or chose.
    void anotherBusinessSignsIn() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ReportForm* form = formOf(open(env, 1280));
        form->controller()->emailController()->setText(u"owner@ovra.test"_s);
        tap(form->chip(u"Products"_s));

        // Leaving for "/" takes the reports page off the navigator before the next sign-in. The
        // form must start afresh from there, with the first chip of its row selected again.
        Navigator::instance().offAllNamed(u"/"_s);
        settle();
        env.signInAs(DemoState::kOtherAdminEmail);
        form = formOf(open(env, 1280));
        QCOMPARE(form->emailField()->text(), DemoState::kOtherAdminEmail);
        QVERIFY(form->chip(u"Transactions"_s)->isSelected());
        QVERIFY(!form->chip(u"Products"_s)->isSelected());
    }

    // The e-mail refuses typing until "Edit"; "Done" makes it read-only again, keeping the text.
    void editingTheEmail() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ReportForm* form = formOf(open(env, 1280));
        FormTextField* email = form->emailField();
        QCOMPARE(form->editButton()->text(), u"Edit"_s);
        // Keys are sent with the focus on the field, so it is the read-only state and not a
        // missing focus that keeps the "x" out.
        email->setFocus();
        QTest::keyClicks(email, u"x"_s);
        QCOMPARE(email->text(), DemoState::kAdminEmail);

        form->editButton()->click();
        settle();
        QCOMPARE(form->editButton()->text(), u"Done"_s);
        // Selecting the old address first makes the typed one replace it; otherwise the keys would
        // be added to what is there.
        email->selectAll();
        QTest::keyClicks(email, u"boss@shop.ng"_s);
        QCOMPARE(form->controller()->emailController()->text(), u"boss@shop.ng"_s);
        form->editButton()->click();
        settle();
        QCOMPARE(form->editButton()->text(), u"Edit"_s);
        QVERIFY(email->isReadOnly());
        QCOMPARE(email->text(), u"boss@shop.ng"_s);
    }

    // Choosing chips: one per row is selected; another range hides and empties the dates.
    void choosingChips() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ReportForm* form = formOf(open(env, 1280));
        // A fresh form starts with the first chip of each row selected, so the later taps are real
        // changes.
        for (const QString& group : {u"type"_s, u"range"_s, u"payment"_s, u"export"_s})
            QCOMPARE(form->chips(group).first()->isSelected(), true);
        tap(form->chip(u"Revenue"_s));
        tap(form->chip(u"Card"_s));
        tap(form->chip(u"PDF"_s));
        QCOMPARE(form->controller()->reportType(), ReportController::ReportType::revenue);
        QCOMPARE(form->controller()->paymentMethod(), ReportController::PaymentMethod::card);
        QCOMPARE(form->controller()->exportFormat(), ReportController::ExportFormat::pdf);
        // Counts the selected chips of the row, since checking "Revenue" alone would not notice
        // that the first chip had stayed selected too.
        int selected = 0;
        for (ChipButton* chip : form->chips(u"type"_s)) selected += chip->isSelected() ? 1 : 0;
        QCOMPARE(selected, 1);

        tap(form->chip(u"Custom"_s));
        // The date is filled in while "Custom" is chosen. Going to "30 Days" and back must show an
        // empty field, which proves that the text was cleared and not merely hidden.
        form->controller()->startDateController()->setText(u"2025-01-01"_s);
        tap(form->chip(u"30 Days"_s));
        QVERIFY(!form->datesRow()->isVisible());
        tap(form->chip(u"Custom"_s));
        QVERIFY(form->startField()->text().isEmpty());
    }

    // A tap on a date field opens the picker; the picked day shows in the field.
    void tappingADate() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ReportForm* form = formOf(open(env, 1280));
        tap(form->chip(u"Custom"_s));
        tap(form->endField()->field());
        QVERIFY(dialog());
        auto* calendar = dialog()->findChild<QCalendarWidget*>();
        // A day other than today shows that the field takes the picked day and not the calendar's
        // starting one.
        const QDate day = QDate::currentDate().addDays(-3);
        calendar->setSelectedDate(day);
        dialog()->findChild<QPushButton*>(u"datePickerOk"_s)->click();
        // The date is written as year, month and day with leading zeros, such as 2025-01-05. Only
        // the tapped field may change, so the start must still be empty.
        QVERIFY(waitUntil(
            [form, day] { return form->endField()->text() == day.toString(u"yyyy-MM-dd"_s); }));
        QVERIFY(form->startField()->text().isEmpty());
    }

    // Generating: the button turns to a progress circle and refuses presses, the dates do not
    // open the picker; the dialog then shows the server's message, stays on a tap outside, and
    // "Go back" resets the form.
    void generating() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // With the answer held, the form stays in its loading state for as long as the checks need
        // it.
        AnswerGate gate;
        env.server()->override(
            u"POST"_s, u"/api/reports/generate"_s, gate.hold([](const DevRequest&, DemoState&) {
                return DevResponse::json(200, QJsonObject{{u"message"_s, u"On its way"_s}});
            }));
        ReportForm* form = formOf(open(env, 1280));
        tap(form->chip(u"Products"_s));
        tap(form->chip(u"Custom"_s));
        form->controller()->startDateController()->setText(u"2025-01-01"_s);
        form->controller()->endDateController()->setText(u"2025-01-31"_s);

        PrimaryButton* button = form->generateButton();
        button->click();
        // Loading must be on as soon as click() returns, with no wait in between, or a quick
        // second press could slip through.
        QVERIFY(form->controller()->isLoading());
        QVERIFY(button->isLoading() && !button->isPressable());
        QVERIFY(button->label().isEmpty());
        QVERIFY(!form->startField()->isTapEnabled());
        tap(form->startField()->field());
        QCOMPARE(DialogHost::openCount(), 0);
        // This second press must do nothing. The proof comes after the answer, when the server's
        // log holds a single request.
        button->click();
        gate.release();

        QVERIFY(waitUntil([] { return dialog() != nullptr; }));
        QCOMPARE(dialogMessage(), u"On its way"_s);
        QCOMPARE(env.server()->requests().size(), 1);
        QVERIFY(!button->isLoading());
        QCOMPARE(button->label(), u"Generate Report"_s);

        // The dialog's parent covers the area around it, and a point 3 pixels from its corner lies
        // outside the dialog's content. A tap there must leave the dialog open, so only the button
        // closes it.
        auto* barrier = dialog()->parentWidget();
        WindowInput::click(barrier, QPoint(3, 3));
        settle();
        QCOMPARE(DialogHost::openCount(), 1);

        dialog()->findChild<QPushButton*>(u"successReportBack"_s)->click();
        settle();
        QCOMPARE(DialogHost::openCount(), 0);
        // The test had chosen "Products" and "Custom", so "Transactions" and today can only come
        // from the reset. Controller and chips are both checked, as either could lag behind the
        // other.
        QCOMPARE(form->controller()->reportType(), ReportController::ReportType::transactions);
        QCOMPARE(form->controller()->quickRange(), ReportController::DateQuickRange::today);
        QVERIFY(form->controller()->resultMessage().isEmpty());
        QVERIFY(form->chip(u"Transactions"_s)->isSelected());
        QVERIFY(!form->datesRow()->isVisible());
    }

    // Without a message from the server each layout shows its own sentence.
    void fallbackMessages_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("message");
        QTest::newRow("600") << 600 << u"Report generated and sent successfully"_s;
        QTest::newRow("900") << 900 << u"Report generated and sent successfully"_s;
        QTest::newRow("1280") << 1280 << u"Your report will be sent to your email"_s;
    }
    void fallbackMessages() {
        QFETCH(int, width);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(
            u"POST"_s, u"/api/reports/generate"_s, [](const DevRequest&, DemoState&) {
                // An empty message counts as no message, so the dialog must fall back to its own
                // sentence. The two narrower layouts share one, and 1280 has another.
                return DevResponse::json(200, QJsonObject{{u"message"_s, u""_s}});
            });
        ReportForm* form = formOf(open(env, width));
        form->generateButton()->click();
        QVERIFY(waitUntil([] { return dialog() != nullptr; }));
        QCOMPARE(dialogMessage(), message);
    }

    // A refused request opens no dialog and keeps the form.
    void refusedKeepsTheForm() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override(
            u"POST"_s, u"/api/reports/generate"_s, [](const DevRequest&, DemoState&) {
                return DevResponse::json(422,
                                         QJsonObject{{u"message"_s, u"Too many reports today"_s}});
            });
        ReportForm* form = formOf(open(env, 1280));
        tap(form->chip(u"Cash"_s));
        form->generateButton()->click();
        // No dialog will open here, so the end of loading is what tells that the answer has come.
        // The settle() after it gives a wrongly opened dialog time to appear before the count is
        // taken.
        QVERIFY(waitUntil([form] { return !form->controller()->isLoading(); }));
        settle();
        QCOMPARE(DialogHost::openCount(), 0);
        QCOMPARE(Snackbar::latestMessage(), u"Too many reports today"_s);
        // "Cash" was chosen by hand, so finding it still selected shows that a refusal does not
        // reset the form as "Go back" does.
        QVERIFY(form->chip(u"Cash"_s)->isSelected());
    }
};

}  // namespace tst_reports_page

OVRA_TEST_MAIN(tst_reports_page::TestReportsPage)
#include "tst_reports_page.moc"
