// The sign-up, the steps of the password reset and the report request are writes like every
// other: while one is on its way it counts as such (closing the window asks first, naming it),
// and a second press meanwhile sends nothing.
#include "controllers/auth/login_controller.h"
#include "controllers/auth/signup_controller.h"
#include "controllers/leave_guard.h"
#include "controllers/reports/report_controller.h"
#include "dev_server.h"
#include "platform/auth_text_controller.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "services/writes_on_their_way.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace tst_writes_on_their_way {

using namespace Qt::Literals::StringLiterals;

namespace {
// The server's own selection is narrowed once more to an exact match of the path, each match
// adding 1 to the count.
int requestsTo(DevServer* server, const QString& path) {
    int n = 0;
    for (const LoggedRequest& r : server->requests(u"POST"_s, path)) n += r.path == path;
    return n;
}
}  // namespace

class TestWritesOnTheirWay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows may share a path or a question: both ways of asking for a code post to the same path,
    // and all four reset steps are named by one sentence.
    void countedWhileOnTheirWay_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("question");
        QTest::newRow("sign-up") << "sign-up" << "/api/register"
                                 << "A new account is still being created.";
        QTest::newRow("reset code") << "send code" << "/api/forgot-password"
                                    << "A password reset is still being sent.";
        QTest::newRow("reset code again") << "resend code" << "/api/forgot-password"
                                          << "A password reset is still being sent.";
        QTest::newRow("code check") << "verify code" << "/api/verify-reset-code"
                                    << "A password reset is still being sent.";
        QTest::newRow("new password") << "reset password" << "/api/reset-password"
                                      << "A password reset is still being sent.";
        QTest::newRow("report") << "report" << "/api/reports/generate"
                                << "A report request is still being sent.";
    }
    void countedWhileOnTheirWay() {
        QFETCH(QString, write);
        QFETCH(QString, path);
        QFETCH(QString, question);
        TestEnv env(true);
        // A finished write can move to another page, as a created account leads to the sign-in
        // page, so the routes must be known before the gate opens.
        Navigator::instance().setRoutes(AppRoutes::routes());
        AnswerGate gate;
        // The gate wraps the server's usual answer and holds it back. The request still arrives
        // and is logged, but its write stays unfinished until the release below.
        env.server()->override(u"POST"_s, path, gate.hold(env.server()->usual(u"POST"_s, path)));

        // The press as its page makes it, twice.
        std::function<QCoro::Task<void>()> press;
        // Keeps the controller alive to the end of the test, since the presses capture only a raw
        // pointer to it.
        std::unique_ptr<QObject> owner;
        if (write == u"sign-up"_s) {
            auto* c = new SignupController;
            owner.reset(c);
            c->onInit();
            const QStringList values{u"Ada Obi"_s,   u"ada@newshop.test"_s,  u"08031234567"_s,
                                     u"Secret@2027"_s, u"Secret@2027"_s,     u"Ada Stores"_s,
                                     u"shop@newshop.test"_s, u"08031234568"_s, u"Retail"_s};
            // The values are matched to the fields by position, so the list must follow the order
            // of the Field enum and have an entry for every field. The password stands twice, at
            // positions 3 and 4, for itself and its repetition.
            for (int f = 0; f < SignupController::FieldCount; ++f)
                c->field(SignupController::Field(f))->setText(values.at(f));
            press = [c] { return c->submitSignup(); };
        } else if (write == u"report"_s) {
            env.signInAs(DemoState::kAdminEmail);
            auto* c = new ReportController;
            owner.reset(c);
            c->onInit();
            // The wrapper awaits the call and drops its result, so that it fits the common task
            // type. A coroutine lambda keeps its captures in the lambda object, not in its frame,
            // so `press` has to outlive both tasks; it does, being declared before them.
            press = [c]() -> QCoro::Task<void> { co_await c->generateReport(); };
        } else {
            auto* c = new LoginController;
            owner.reset(c);
            c->onInit();
            // All three fields are filled whichever step is tested, so each reset step can be
            // pressed on its own without running the ones before it.
            c->emailController()->setText(DemoState::kAdminEmail);
            c->resetCodeController()->setText(u"123456"_s);
            c->newPasswordController()->setText(u"Fresh@2027"_s);
            if (write == u"send code"_s)
                press = [c] { return c->sendResetEmail(); };
            else if (write == u"resend code"_s)
                press = [c]() -> QCoro::Task<void> { co_await c->sendResetEmailSilent(); };
            else if (write == u"verify code"_s)
                press = [c] { return c->verifyResetCode(); };
            else
                press = [c] { return c->resetPassword(); };
        }

        // The task starts running at the call and is kept rather than awaited, as it cannot finish
        // while the gate is closed.
        QCoro::Task<void> first = press();
        // Waiting for the logged request proves the first write is really on its way before the
        // question and the second press are checked.
        QVERIFY(waitUntil([&] { return requestsTo(env.server(), path) == 1; }));
        QCOMPARE(LeaveGuard::question(WritesOnTheirWay::instance().kinds()), question);
        awaitTask(press());  // the second press, while the first is on its way
        QCOMPARE(requestsTo(env.server(), path), 1);

        // The release has to come before the wait for the first task, which would otherwise wait
        // for an answer still being held.
        gate.release();
        awaitTask(std::move(first));
        QCOMPARE(WritesOnTheirWay::instance().count(), 0);
        // Counted again after the end, to show that the second press was not put aside and sent
        // later.
        QCOMPARE(requestsTo(env.server(), path), 1);
    }
};

}  // namespace tst_writes_on_their_way

OVRA_TEST_MAIN(tst_writes_on_their_way::TestWritesOnTheirWay)
#include "tst_writes_on_their_way.moc"
