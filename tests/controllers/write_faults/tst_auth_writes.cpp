// The writes of the password reset and the sign-up through every way a write fails (see
// support/write_faults.h): the reset code asked for, the new password, the new account.
//
// Checking a reset code changes nothing on the server (a second check of the same code finds the
// same), so it has no row here: what a lost answer to it reads like is tested with the controller.
#include "controllers/auth/login_controller.h"
#include "controllers/auth/signup_controller.h"
#include "custom/widgets/primary_button.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/shown_widget.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "support/write_faults.h"
#include "views/forgot_password/widget/create_password_form.h"
#include "views/forgot_password/widget/forgot_password_form.h"
#include "views/signup/signup_test_support.h"
#include "views/signup/widget/signup_business_form.h"

#include <QPointer>
#include <QtTest>

namespace tst_auth_writes {

using namespace Qt::Literals::StringLiterals;
using namespace WriteFaults;

namespace {

const QString kEmail = DemoState::kAdminEmail;
const QString kNewPassword = u"N3w!Passw0rd"_s;
const QString kNewAccount = u"bola@shop.test"_s;

// The page on top shows `T` (the variant of its layout for the window's width).
template <class T>
T* shownForm(TestEnv& env) {
    return shownWidget<T>(env.window());
}

void openRoutes(TestEnv& env) {
    env.auth();
    Navigator::instance().setRoutes(AppRoutes::routes());
    Navigator::instance().offAllNamed(u"/"_s);
}

// A press of a page's button through the window, as its user presses it.
class ButtonPress : public Press {
public:
    bool press() override { return m_button && WindowInput::click(m_button); }

protected:
    QPointer<PrimaryButton> m_button;
};

// "Send link" on the forgot-password page, the address typed.
class ResetCodePress final : public ButtonPress {
public:
    explicit ResetCodePress(TestEnv& env) : m_env(env) {
        openRoutes(env);
        Navigator::instance().toNamed(u"/forgot_password"_s);
        ForgotPasswordForm* form = shownForm<ForgotPasswordForm>(env);
        if (!form || !form->controller()) return;
        m_controller = form->controller();
        m_controller->emailController()->setText(kEmail);
        m_button = form->findChild<PrimaryButton*>(u"sendLinkButton"_s);
    }
    bool opened() const { return m_controller && m_button; }

    bool settled() const override { return !m_controller || !m_controller->isSendingCode(); }
    int stored() const override {
        return m_env.server()->withState(
            [](DemoState& s) { return int(s.auth.resetCodes.contains(kEmail.toLower())); });
    }
    QString onPage() const override {
        return m_controller ? m_controller->resetEmailError() : QString();
    }

private:
    TestEnv& m_env;
    QPointer<LoginController> m_controller;
};

// "Create Password" on the create-password page, opened with the address and its valid code.
class NewPasswordPress final : public ButtonPress {
public:
    explicit NewPasswordPress(TestEnv& env) : m_env(env) {
        env.server()->withState([](DemoState& s) {
            s.auth.resetCodes.insert(kEmail.toLower(), u"123456"_s);
            return 0;
        });
        openRoutes(env);
        Navigator::instance().toNamed(u"/forgot_password"_s);
        Navigator::instance().toNamed(u"/create_password"_s,
                                      QVariantMap{{u"email"_s, kEmail}, {u"code"_s, u"123456"_s}});
        CreatePasswordForm* form = shownForm<CreatePasswordForm>(env);
        if (!form || !form->controller()) return;
        m_controller = form->controller();
        m_controller->newPasswordController()->setText(kNewPassword);
        m_button = form->findChild<PrimaryButton*>(u"createPasswordButton"_s);
    }
    bool opened() const { return m_controller && m_button; }

    // A new password that is stored ends the reset: its page (and controller) are gone.
    bool settled() const override { return !m_controller || !m_controller->isResettingPassword(); }
    int stored() const override {
        return m_env.server()->withState([](DemoState& s) {
            const DemoUser* user = s.userByEmail(kEmail);
            return int(user && user->password == kNewPassword);
        });
    }

private:
    TestEnv& m_env;
    QPointer<LoginController> m_controller;
};

// "Create account" on the sign-up's business step, both steps filled in.
class AccountPress final : public ButtonPress {
public:
    explicit AccountPress(TestEnv& env) : m_env(env) {
        openRoutes(env);
        Navigator::instance().toNamed(u"/signupScreen"_s);
        Navigator::instance().toNamed(u"/bussinessAcc"_s);
        SignupBusinessForm* form = shownForm<SignupBusinessForm>(env);
        SignupController* c = form ? form->controller() : nullptr;
        if (!c) return;
        SignupTest::fillBothSteps(c, kNewAccount);
        m_controller = c;
        m_button = form->findChild<PrimaryButton*>(u"createAccountButton"_s);
    }
    bool opened() const { return m_controller && m_button; }

    // A created account leads to the sign-in page, which ends the sign-up's controller.
    bool settled() const override { return !m_controller || !m_controller->isSubmitting(); }
    int stored() const override {
        return m_env.server()->withState([](DemoState& s) {
            int n = 0;
            for (const DemoUser& user : s.users) n += user.email() == kNewAccount;
            return n;
        });
    }
    QString onPage() const override {
        QStringList errors;
        if (m_controller)
            for (int f = 0; f < SignupController::FieldCount; ++f)
                if (const QString e = m_controller->backendError(SignupController::Field(f));
                    !e.isEmpty())
                    errors << e;
        return errors.join(u" | "_s);
    }

private:
    TestEnv& m_env;
    QPointer<SignupController> m_controller;
};

template <class P>
std::unique_ptr<Press> opened(TestEnv& env) {
    auto press = std::make_unique<P>(env);
    if (!press->opened()) return nullptr;
    return press;
}

const QList<Write>& writes() {
    static const QList<Write> all{
        {.name = u"reset code"_s,
         .method = u"POST"_s,
         .route = u"/api/forgot-password"_s,
         .create = true,
         .open = opened<ResetCodePress>,
         // The send reads nothing it needs from a success's body: its status alone says the code
         // went out, and a 200 page is a code sent.
         .faults = {Fault::DroppedAfterStoring, Fault::RedirectAfterStoring, Fault::ServerError,
                    Fault::ResetBeforeSending, Fault::NoConnection, Fault::LeftOnItsWay}},
        {.name = u"new password"_s,
         .method = u"POST"_s,
         .route = u"/api/reset-password"_s,
         .create = true,
         .open = opened<NewPasswordPress>},
        {.name = u"account"_s,
         .method = u"POST"_s,
         .route = u"/api/register"_s,
         .create = true,
         .open = opened<AccountPress>},
    };
    return all;
}

}  // namespace

class TestAuthWrites : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFault_data() { rows(writes()); }
    void everyFault() { run(writes()); }
};

}  // namespace tst_auth_writes

OVRA_TEST_MAIN(tst_auth_writes::TestAuthWrites)
#include "tst_auth_writes.moc"
