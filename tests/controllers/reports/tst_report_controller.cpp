/*
 * Tests the report form: the days each range covers, the texts sent, the defaults, the checks
 * before sending, the request itself and how its outcome is told. generateReport looks for a
 * recipient first, then for a valid range, and only then posts to the server. Most tests read the
 * outcome from the real snackbar and dialogs, while one replaces the notice and question
 * interfaces with recording versions and puts the widget ones back afterwards. Network tests sign
 * in before fetching the controller, because its e-mail field starts from the session.
 */
#include "bindings/snackbar_notices.h"
#include "bindings/widget_ports.h"
#include "controllers/reports/report_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/snackbar.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

// Lets the enum travel through a Qt Test data column, which stores its values by meta type. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ReportController::DateQuickRange)

namespace tst_report_controller {

using namespace Qt::Literals::StringLiterals;

using RC = ReportController;

namespace {
// Joining title and message lets one comparison cover both, and a failure prints both.
QString snack() {
    return Snackbar::latestTitle() + u": "_s + Snackbar::latestMessage();
}

// Filters the server's log by path, so other requests do not disturb the counts. The environment
// must have been built with true for the server to be there.
QList<LoggedRequest> reportRequests(TestEnv& env) {
    QList<LoggedRequest> out;
    for (const LoggedRequest& r : env.server()->requests())
        if (r.path == u"/api/reports/generate"_s) out.append(r);
    return out;
}

// A body that is not a JSON object gives an empty one, and the comparisons then fail on missing
// values.
QJsonObject bodyOf(const LoggedRequest& r) {
    return QJsonDocument::fromJson(r.body).object();
}

// Keeps what the controller tells instead of showing it.
class KeptNotices final : public UserNotices {
public:
    // Notices are appended in the order they are told, which lets the test match them by position.
    void show(const Notice& notice) override { told.append(notice); }
    void dismiss(const QString&) override {}
    void clearAll() override {}
    bool isShowing() const override { return false; }
    QList<Notice> told;
};

// Answers a date question with `answer`, keeping the days it was offered.
class DateAnswers final : public NoUserQuestions {
public:
    // Records the offered days before answering: index 0 is the initial day, 1 the first allowed
    // and 2 the last. It finishes at once, so no dialog or click is needed.
    QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) override {
        offered = {initial, first, last};
        co_return answer;
    }
    // Left empty, it stands for a cancelled question.
    std::optional<QDate> answer;
    // Replaced at each question, so it describes the latest one only.
    QList<QDate> offered;
};
}  // namespace

class TestReportController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Dialogs and snackbars are static state that outlives a test. Clearing them keeps a dialog
    // left open by a failed test out of the openCount() checks of the next one.
    void init() {
        DialogHost::closeAll();
        Snackbar::clearAll();
    }

    // The days of each range; the quick ranges count calendar days back from today, so a
    // clock change inside the range moves nothing.
    void ranges_data() {
        QTest::addColumn<RC::DateQuickRange>("range");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("start");  // custom fields
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("days");  // "from..to", or "none"

        const QDate march7(2025, 3, 7);
        QTest::newRow("today") << RC::DateQuickRange::today << march7 << QString() << QString()
                               << u"2025-03-07..2025-03-07"_s;
        // Today counts as one of the seven days, so the start is today minus 6: 7 March becomes 1
        // March.
        QTest::newRow("7 days") << RC::DateQuickRange::days7 << march7 << QString() << QString()
                                << u"2025-03-01..2025-03-07"_s;
        // Today minus 29 days: 7 March goes back past the 28 days of February 2025 to 6 February.
        QTest::newRow("30 days") << RC::DateQuickRange::days30 << march7 << QString() << QString()
                                 << u"2025-02-06..2025-03-07"_s;
        QTest::newRow("7 days over the spring clock change")
            << RC::DateQuickRange::days7 << QDate(2025, 4, 2) << QString() << QString()
            << u"2025-03-27..2025-04-02"_s;
        QTest::newRow("30 days over the autumn clock change")
            << RC::DateQuickRange::days30 << QDate(2025, 11, 15) << QString() << QString()
            << u"2025-10-17..2025-11-15"_s;
        // 29 February takes one of the thirty days, so the range starts on 10 February; in a year
        // without it the start would be 9 February.
        QTest::newRow("30 days over a leap day")
            << RC::DateQuickRange::days30 << QDate(2024, 3, 10) << QString() << QString()
            << u"2024-02-10..2024-03-10"_s;
        QTest::newRow("custom") << RC::DateQuickRange::custom << march7 << u"2025-01-02"_s
                                << u"2025-02-03"_s << u"2025-01-02..2025-02-03"_s;
        // The start has blanks around it and must still be read. Equal days are a valid range of
        // one day.
        QTest::newRow("custom one day") << RC::DateQuickRange::custom << march7 << u" 2025-01-02 "_s
                                        << u"2025-01-02"_s << u"2025-01-02..2025-01-02"_s;
        // Only the date part counts: the two moments are forty minutes apart but fall on two
        // calendar days.
        QTest::newRow("custom date-times")
            << RC::DateQuickRange::custom << march7 << u"2025-01-02T23:30:00"_s
            << u"2025-01-03T00:10:00"_s << u"2025-01-02..2025-01-03"_s;
        QTest::newRow("custom reversed") << RC::DateQuickRange::custom << march7 << u"2025-01-03"_s
                                         << u"2025-01-02"_s << u"none"_s;
        QTest::newRow("custom without end")
            << RC::DateQuickRange::custom << march7 << u"2025-01-03"_s << QString() << u"none"_s;
        // A date with slashes is not accepted even though it looks complete, so the whole range is
        // refused instead of being guessed.
        QTest::newRow("custom unreadable") << RC::DateQuickRange::custom << march7
                                           << u"03/01/2025"_s << u"2025-01-02"_s << u"none"_s;
    }
    void ranges() {
        QFETCH(RC::DateQuickRange, range);
        QFETCH(QDate, today);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QString, days);
        TestEnv env;
        ReportController c;
        // The order matters. The texts are typed in custom mode and the wanted range is set last:
        // a quick range then empties them, while choosing custom again keeps them for
        // _computeRange.
        c.setQuickRange(RC::DateQuickRange::custom);
        c.startDateController()->setText(start);
        c.endDateController()->setText(end);
        c.setQuickRange(range);
        // The day is passed in, so the rows give the same result whenever they run.
        const auto got = c._computeRange(today);
        QCOMPARE(got ? RC::_fmt(got->first) + u".."_s + RC::_fmt(got->second) : u"none"_s, days);
    }

    // The texts sent: "Revenue" goes as "transactions"; payment methods by their own names.
    void keys() {
        // These texts go into the request as report_type and payment_method, so renaming an
        // enumerator must not change them.
        QCOMPARE(RC::_typeKey(RC::ReportType::transactions), u"transactions"_s);
        QCOMPARE(RC::_typeKey(RC::ReportType::invoices), u"invoices"_s);
        QCOMPARE(RC::_typeKey(RC::ReportType::products), u"products"_s);
        QCOMPARE(RC::_typeKey(RC::ReportType::revenue), u"transactions"_s);
        QCOMPARE(RC::_paymentKey(RC::PaymentMethod::all), u"all"_s);
        QCOMPARE(RC::_paymentKey(RC::PaymentMethod::transfer), u"transfer"_s);
        QCOMPARE(RC::_paymentKey(RC::PaymentMethod::card), u"card"_s);
        QCOMPARE(RC::_fmt(QDate(2025, 3, 7)), u"2025-03-07"_s);
    }

    // The form starts from the session's e-mail; a quick range empties the custom dates.
    void startsAndResets() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Called after signing in, as the e-mail field is filled from the session. The second call
        // below must return the same controller and not a fresh one.
        ReportController* c = ReportController::findOrRegister();
        QCOMPARE(c->emailController()->text(), DemoState::kAdminEmail);
        QCOMPARE(ReportController::findOrRegister(), c);

        // Each setting checked after resetForm() is first moved away from its default, so none of
        // those checks can pass by accident.
        c->emailController()->setText(u"boss@shop.ng"_s);
        c->toggleEmailEdit();
        QVERIFY(c->isEmailEditable());
        QCOMPARE(c->setReportType(RC::ReportType::products), RC::ReportType::products);
        c->setPayment(RC::PaymentMethod::cash);
        c->setExport(RC::ExportFormat::csv);
        c->setQuickRange(RC::DateQuickRange::custom);
        c->startDateController()->setText(u"2025-01-01"_s);
        c->endDateController()->setText(u"2025-01-02"_s);
        // Choosing custom while it is already chosen must not empty the dates; only the switch to
        // a quick range below does.
        c->setQuickRange(RC::DateQuickRange::custom);
        QCOMPARE(c->startDateController()->text(), u"2025-01-01"_s);
        c->setQuickRange(RC::DateQuickRange::days7);
        QVERIFY(c->startDateController()->text().isEmpty() &&
                c->endDateController()->text().isEmpty());

        c->resetForm();
        QCOMPARE(c->emailController()->text(), DemoState::kAdminEmail);
        QVERIFY(!c->isEmailEditable());
        QCOMPARE(c->reportType(), RC::ReportType::transactions);
        QCOMPARE(c->quickRange(), RC::DateQuickRange::today);
        QCOMPARE(c->paymentMethod(), RC::PaymentMethod::all);
        QCOMPARE(c->exportFormat(), RC::ExportFormat::excel);
    }

    // The checks run in order, each with its warning, and nothing is sent.
    void checksBeforeSending_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sessionEmail");
        QTest::addColumn<QString>("warning");
        const QString email =
            u"Email required: Please enter an email address or login with an email."_s;
        const QString date =
            u"Date required: Please select valid start and end date (start must not be after end)."_s;
        // Both the recipient and the range are wrong here, so the e-mail warning proves which
        // check comes first.
        QTest::newRow("no recipient at all, range incomplete too") << u"  "_s << false << email;
        // The session has no e-mail in this row; a typed recipient is enough to get past the first
        // check.
        QTest::newRow("recipient typed, range incomplete") << u"x@y.ng"_s << false << date;
        // Nothing is typed, so getting as far as the date warning shows that the session's e-mail
        // was accepted as recipient.
        QTest::newRow("session e-mail, range incomplete") << QString() << true << date;
    }
    void checksBeforeSending() {
        QFETCH(QString, typed);
        QFETCH(bool, sessionEmail);
        QFETCH(QString, warning);
        TestEnv env(true);
        if (sessionEmail)
            env.signInAs(DemoState::kAdminEmail);
        else
            env.signInWith(QJsonObject{{u"full_name"_s, u"No Mail"_s}}, u"t"_s);
        ReportController* c = ReportController::findOrRegister();
        // Replaces the text filled in from the session. The fallback is thus tried when the report
        // is generated, not when the form is built.
        c->emailController()->setText(typed);
        c->setQuickRange(RC::DateQuickRange::custom);
        // Only the start is set; the empty end is what makes the range incomplete.
        c->startDateController()->setText(u"2025-01-01"_s);
        QVERIFY(!awaitTask(c->generateReport()));
        QCOMPARE(snack(), warning);
        QVERIFY(reportRequests(env).isEmpty());
        QVERIFY(!c->isLoading());
    }

    // An accepted request: the recipient falls back to the session's e-mail, the range and the
    // keys are sent, the server's message is kept and shown, and the form keeps its values.
    void accepted() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ReportController* c = ReportController::findOrRegister();
        c->emailController()->setText(QString());
        c->setReportType(RC::ReportType::revenue);
        c->setPayment(RC::PaymentMethod::transfer);
        c->setQuickRange(RC::DateQuickRange::days7);
        // Taken before the request, because the controller reads the real clock and the day could
        // change in between.
        const QDate dayBefore = QDate::currentDate();
        // The task runs up to its first wait when called, so the loading state can be seen before
        // it is awaited.
        auto task = c->generateReport();
        QVERIFY(c->isLoading());
        QVERIFY(awaitTask(std::move(task)));
        QVERIFY(!c->isLoading());
        const QString message = u"Your transactions report is on its way to admin@ovra.test."_s;
        QCOMPARE(c->resultMessage(), message);
        QCOMPARE(snack(), u"Success: "_s + message);
        const QList<LoggedRequest> sent = reportRequests(env);
        QCOMPARE(sent.size(), 1);
        // The day of the request: the same before and after it, unless midnight came between.
        const QDate today =
            bodyOf(sent.first()).value("date_to"_L1).toString() == RC::_fmt(dayBefore)
                ? dayBefore
                : QDate::currentDate();
        // Compared as a whole, so an additional field would fail. Revenue goes out as
        // "transactions", and seven days end today and start six days earlier. The export format
        // is not among the fields sent.
        QCOMPARE(bodyOf(sent.first()), (QJsonObject{{u"email"_s, DemoState::kAdminEmail},
                                                    {u"report_type"_s, u"transactions"_s},
                                                    {u"date_from"_s, RC::_fmt(today.addDays(-6))},
                                                    {u"date_to"_s, RC::_fmt(today)},
                                                    {u"payment_method"_s, u"transfer"_s}}));
        // Sending does not reset the form: the type is still revenue, although the request and the
        // message say transactions.
        QCOMPARE(c->reportType(), RC::ReportType::revenue);
        QCOMPARE(c->quickRange(), RC::DateQuickRange::days7);
    }

    // A typed recipient is sent trimmed, whatever its form; the server's refusal shows in red
    // without a leading "Exception: " and leaves the form and the last result as they were.
    void refused() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ReportController* c = ReportController::findOrRegister();
        c->emailController()->setText(u"  not-an-address  "_s);
        // The range is still the default, today, so the request passes the controller's own checks
        // and it is the server that refuses the address.
        QVERIFY(!awaitTask(c->generateReport()));
        QCOMPARE(snack(), u"Error: The email field must be a valid email address."_s);
        QCOMPARE(bodyOf(reportRequests(env).first()).value("email"_L1).toString(),
                 u"not-an-address"_s);
        // Trimming applies to the value sent; the field keeps the blanks as typed.
        QCOMPARE(c->emailController()->text(), u"  not-an-address  "_s);
        QVERIFY(c->resultMessage().isEmpty());
        QVERIFY(!c->isLoading());

        env.server()->override(
            u"POST"_s, u"/api/reports/generate"_s, [](const DevRequest&, DemoState&) {
                return DevResponse::json(
                    500, QJsonObject{{u"message"_s, u"Exception: mail server down"_s}});
            });
        // A well-formed address, so the error shown next can only come from the overridden answer
        // with status 500.
        c->emailController()->setText(u"boss@shop.ng"_s);
        QVERIFY(!awaitTask(c->generateReport()));
        QCOMPARE(snack(), u"Error: mail server down"_s);
    }

    // Without a window: the controller asks for a day and tells its outcomes only through the
    // two interfaces, in the colours of each outcome.
    void asksAndTellsThroughTheInterfaces() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ReportController* c = ReportController::findOrRegister();
        // install() takes ownership through the unique_ptr. The raw pointers are kept only to read
        // what was recorded and must not be used once the widget ports are installed again.
        auto* notices = new KeptNotices;
        auto* questions = new DateAnswers;
        UserNotices::install(std::unique_ptr<UserNotices>(notices));
        UserQuestions::install(std::unique_ptr<UserQuestions>(questions));
        // A failing QCOMPARE leaves the function early, so the restore sits in a scope guard.
        // Without it, later tests would talk to the recording objects and see no snackbar or
        // dialog.
        const auto restore = qScopeGuard([] { WidgetPorts::install(); });

        const QDate today = QDate::currentDate();
        questions->answer = today.addDays(-3);
        awaitTask(c->pickDate(true));
        QCOMPARE(c->startDateController()->text(), RC::_fmt(today.addDays(-3)));
        // The earliest day offered is 1 January five years before the year of the initial day,
        // wherever in the year the test runs.
        QCOMPARE(questions->offered.value(1), QDate(questions->offered.value(0).year() - 5, 1, 1));
        // An empty answer means cancelled, so the end field must stay empty.
        questions->answer.reset();
        awaitTask(c->pickDate(false));
        QVERIFY(c->endDateController()->text().isEmpty());

        // Three calls give three outcomes: the start alone fails the range check, the bad address
        // is refused by the server, and the last one succeeds.
        c->setQuickRange(RC::DateQuickRange::custom);
        c->startDateController()->setText(u"2025-01-01"_s);
        QVERIFY(!awaitTask(c->generateReport()));
        c->setQuickRange(RC::DateQuickRange::today);
        c->emailController()->setText(u"not-an-address"_s);
        QVERIFY(!awaitTask(c->generateReport()));
        c->emailController()->setText(u"boss@shop.ng"_s);
        QVERIFY(awaitTask(c->generateReport()));
        // Three notices for three calls, so neither picking a date nor cancelling told anything.
        QCOMPARE(notices->told.size(), 3);
        const QList<std::pair<QString, QRgb>> seen{
            {u"Date required"_s, 0xFFFF9800}, {u"Error"_s, 0xFFFF5252}, {u"Success"_s, 0xFF4CAF50}};
        for (qsizetype i = 0; i < seen.size(); ++i) {
            QCOMPARE(notices->told.at(i).title, seen.at(i).first);
            // The notice carries a look and no colours. drawn() turns it into the snackbar options
            // without showing one, which lets the colours be checked here.
            const Snackbar::Options drawn = SnackbarNotices::drawn(notices->told.at(i).look);
            QCOMPARE(drawn.background.rgba(), seen.at(i).second);
            QCOMPARE(drawn.foreground, QColor(Qt::white));
        }
        // Confirms that nothing went past the interfaces to the real widgets.
        QVERIFY(!Snackbar::isShowing());
        QCOMPARE(DialogHost::openCount(), 0);
    }

    // The date picker as a person meets it: it opens on today within five years each way; OK
    // writes the day into the field asked for; Cancel changes nothing.
    void picksDates() {
        TestEnv env(true);
        env.window()->show();
        env.signInAs(DemoState::kAdminEmail);
        ReportController* c = ReportController::findOrRegister();
        c->setQuickRange(RC::DateQuickRange::custom);

        const QDate dayBefore = QDate::currentDate();
        // The call runs until the dialog is open and waits there, so the calendar can be looked up
        // straight away. The task is awaited only after the click that ends the dialog.
        auto start = c->pickDate(true);
        auto* calendar =
            DialogHost::topContent()->findChild<QCalendarWidget*>(u"datePickerCalendar"_s);
        QVERIFY(calendar);
        // Today: the same before and after opening, unless midnight came between.
        const QDate today = calendar->selectedDate();
        QVERIFY(today == dayBefore || today == QDate::currentDate());
        QCOMPARE(calendar->minimumDate(), QDate(today.year() - 5, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(today.year() + 5, 1, 1));
        // A day in the past year lies within the limits at any time of year and cannot be mistaken
        // for the preselected one.
        calendar->setSelectedDate(QDate(today.year() - 1, 2, 9));
        DialogHost::topContent()->findChild<QPushButton*>(u"datePickerOk"_s)->click();
        awaitTask(std::move(start));
        QCOMPARE(c->startDateController()->text(), RC::_fmt(QDate(today.year() - 1, 2, 9)));
        QCOMPARE(DialogHost::openCount(), 0);

        auto end = c->pickDate(false);
        // A day is chosen before Cancel is pressed, so the empty field below proves that a choice
        // without OK is thrown away.
        DialogHost::topContent()->findChild<QCalendarWidget*>()->setSelectedDate(
            QDate(today.year(), 1, 1));
        DialogHost::topContent()->findChild<QPushButton*>(u"datePickerCancel"_s)->click();
        awaitTask(std::move(end));
        QVERIFY(c->endDateController()->text().isEmpty());

        // The picker does not order the two days: a reversed range is caught when generating.
        auto again = c->pickDate(false);
        // 1 January two years back lies before the start picked above, 9 February of last year.
        // The picker accepts it, and _computeRange then returns no range.
        DialogHost::topContent()->findChild<QCalendarWidget*>()->setSelectedDate(
            QDate(today.year() - 2, 1, 1));
        DialogHost::topContent()->findChild<QPushButton*>(u"datePickerOk"_s)->click();
        awaitTask(std::move(again));
        QVERIFY(!c->_computeRange(today));
    }
};

}  // namespace tst_report_controller

OVRA_TEST_MAIN(tst_report_controller::TestReportController)
#include "tst_report_controller.moc"
