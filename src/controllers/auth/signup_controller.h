#pragma once

#include "controllers/write_doubt.h"
#include "platform/auth_text_controller.h"
#include "platform/controller.h"
#include "platform/user_questions.h"
#include "repo/api_failure.h"
#include "repo/auth/signup_repository.h"

#include <QString>

#include <QCoroTask>

#include <array>
#include <memory>

// The two-step sign-up: the person's account (name, e-mail, phone, password and its
// confirmation) and the business (name, e-mail, phone, category). One controller holds both
// steps while the account page is on the navigation stack; the business page finds it.
// Observable values announce changes through changed().
class SignupController : public Controller {
    Q_OBJECT
public:
    // The nine fields, in the order of the form.
    enum Field {
        Name,
        Email,
        Phone,
        Password,
        ConfirmPassword,
        BusinessName,
        BusinessEmail,
        BusinessPhone,
        BusinessCategory,
        FieldCount
    };

    static constexpr int kRedirectDelayMs = 1200;

    explicit SignupController(QObject* parent = nullptr);
    ~SignupController() override;

    void onInit() override;
    void onClose() override;

    AuthTextController* field(Field f) const { return m_fields[f]; }
    AuthTextController* fullNameCtrl() const { return m_fields[Name]; }
    AuthTextController* emailCtrl() const { return m_fields[Email]; }
    AuthTextController* phoneCtrl() const { return m_fields[Phone]; }
    AuthTextController* passwordCtrl() const { return m_fields[Password]; }
    AuthTextController* confirmPasswordCtrl() const { return m_fields[ConfirmPassword]; }
    AuthTextController* businessNameCtrl() const { return m_fields[BusinessName]; }
    AuthTextController* businessEmailCtrl() const { return m_fields[BusinessEmail]; }
    AuthTextController* businessPhoneCtrl() const { return m_fields[BusinessPhone]; }
    AuthTextController* businessCategoryCtrl() const { return m_fields[BusinessCategory]; }

    bool isValid(Field f) const { return m_valid[f]; }
    // The front-end message while the field is invalid, else empty.
    QString error(Field f) const { return m_errors[f]; }
    // The server's first message for the field after a refused sign-up, else empty.
    QString backendError(Field f) const { return m_backendErrors[f]; }

    bool obscurePassword() const { return m_obscurePassword; }
    bool obscureConfirmPassword() const { return m_obscureConfirmPassword; }
    bool isSubmitting() const { return m_isSubmitting; }
    bool showAccountErrors() const { return m_showAccountErrors; }
    bool showBusinessErrors() const { return m_showBusinessErrors; }
    void setShowBusinessErrors();

    bool isAccountValid() const;
    bool isBusinessValid() const;
    bool isAllValid() const { return isAccountValid() && isBusinessValid(); }

    void goToBusinessScreen();
    QCoro::Task<void> submitSignup();
    bool togglePassword();
    bool toggleConfirmPassword();
    void clearBackendErrors();

    SignupRepository* repository() const { return m_repo.get(); }

    // The field rules.
    static bool _validName(const QString& text);
    static bool _validEmail(const QString& text);
    static bool _validPhone(const QString& text);
    static bool _validPassword(const QString& text);

    // The snackbars of the sign-up.
    static void showErrorSnack(const QString& title, const QString& message);
    static void showSuccessSnack();

    // The sentence of a failed sign-up that is no refusal of the server.
    static QString failureSentence(const ApiFailure& failure);
    // "Create account" pressed again over a sign-up whose answer was lost.
    static WriteDoubt::Question createQuestion() {
        return {QStringLiteral("This account may have been created"),
                QStringLiteral("This sign-up was sent before and no answer came back, so the "
                               "account may exist already. Try logging in with it before creating "
                               "it again."),
                QStringLiteral("Create again")};
    }
    // The e-mail refused after an earlier sign-up went unanswered: the account may be that
    // one, and the way on is signing in.
    static Confirmation accountMayExist();
    static inline const QString kMayBeCreatedTitle = QStringLiteral("No answer came through");
    static inline const QString kMayBeCreated = QStringLiteral(
        "Your account may have been created. Try logging in with it before creating it again.");

Q_SIGNALS:
    void changed();

private:
    void _validateAccount();
    void _validateBusiness();
    void setValidity(Field f, bool valid, const QString& message);
    // The refusal's message as the business step tells it, naming the account step's fields
    // that the server refused.
    QString refusalMessage(const QString& message) const;

    std::array<AuthTextController*, FieldCount> m_fields{};
    std::array<bool, FieldCount> m_valid{};
    std::array<QString, FieldCount> m_errors;
    std::array<QString, FieldCount> m_backendErrors;
    bool m_obscurePassword = true;
    bool m_obscureConfirmPassword = true;
    bool m_isSubmitting = false;
    bool m_showAccountErrors = false;
    bool m_showBusinessErrors = false;
    std::unique_ptr<SignupRepository> m_repo;
    WriteDoubt m_createDoubt{createQuestion()};
};
