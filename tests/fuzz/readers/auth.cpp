// Sign-in, sign-up, password reset and the signed-in user.

#include "fuzz_reader.h"

#include "models/app_user.h"
#include "models/login_model.h"
#include "models/login_response.h"
#include "models/signup_info.h"
#include "platform/api_config.h"
#include "platform/key_value_store.h"
#include "repo/auth/forgot_password_repository.h"
#include "repo/auth/login_repository.h"
#include "repo/auth/signup_repository.h"
#include "services/auth_service.h"

namespace {

// The same complete form on every call, so what varies between runs is the answer and not the
// request. Both password fields are set from one literal and therefore agree.
SignupInfo someSignup() {
    SignupInfo info;
    info.fullName = QStringLiteral("Ada Obi");
    info.email = QStringLiteral("ada@example.com");
    info.phoneNumber = QStringLiteral("08012345678");
    info.password = info.passwordConfirmation = QStringLiteral("secret123");
    info.businessName = QStringLiteral("Ada Stores");
    info.businessEmail = QStringLiteral("shop@example.com");
    info.businessPhoneNumber = QStringLiteral("08087654321");
    info.businessCategory = QStringLiteral("Retail");
    return info;
}

// What the header and the role rules show of a signed-in user.
void showUser(const QJsonObject& user) {
    static KeyValueStore memoryOnly;  // never opened: nothing reaches the disk
    AuthService auth(memoryOnly);
    // Must come before the reads below, which ask `auth` and not `user`. The store is shared by
    // all calls while AuthService is new each time, so this is what puts the current input's user
    // in place.
    auth.saveUser(user);
    Fuzz::requireText(auth.userRole(), "the user's role");
    Fuzz::requireText(auth.userDisplayName(), "the user's name");
    (void)auth.userEmail();
    (void)auth.getCurrentUserId();
    (void)auth.companyId();
    (void)AuthService::firstLastName(user);
}

// Shared by the three password reset readers, whose calls hand back a message.
const auto shownMessage = [](const QString& message) {
    Fuzz::requireText(message, "the message shown");
};

// Each entry starts with the name that OVRA_FUZZ_READER selects, so renaming one breaks saved
// commands that use it. The number lists are the HTTP statuses for that call, mixing successes
// with refusals.
const Fuzz::Readers kReaders{
    {"models.login_response", "auth.login", Fuzz::objects([](const QJsonObject& o) {
         // One input is used twice: the token is checked, and the user object takes the same path
         // as in the session.user reader.
         const LoginResponse response = LoginResponse::fromJson(o);
         Fuzz::requireText(response.token, "the token");
         showUser(response.user);
     })},
    {"models.signup_info", "auth.signup",
     Fuzz::objects([](const QJsonObject& o) { (void)SignupInfo::fromJson(o); })},
    {"models.app_user", "auth.user", Fuzz::objects([](const QJsonObject& o) {
         // The image and the date label are worked out on call, so parsing alone would not run
         // that code; the results are dropped.
         const AppUser user = AppUser::fromJson(o);
         (void)user.safeImage(ApiConfig::uploadsBase());
         (void)user.dateAddedLabel();
     })},
    {"session.user", "auth.user", Fuzz::objects(showUser)},
    {"repo.auth.login", "auth.login",
     Fuzz::answers(
         [] {
             // The no-op check is spelled out because the sentence argument comes after it and C++
             // cannot skip a parameter.
             return LoginRepository().login(
                 LoginModel{QStringLiteral("ada@example.com"), QStringLiteral("pw"), true});
         },
         {200, 401, 422}, Fuzz::detail::NoCheck{}, Fuzz::Sentence::wordedByPage)},
    {"repo.auth.signup", "auth.signup",
     Fuzz::answers([] { return SignupRepository().createSignup(someSignup()); }, {200, 201, 422})},
    {"repo.auth.reset_email", "auth.reset",
     Fuzz::answers(
         [] {
             return ForgotPasswordRepository().sendResetEmail(QStringLiteral("ada@example.com"));
         },
         {200, 404}, shownMessage)},
    {"repo.auth.verify_code", "auth.reset",
     Fuzz::answers(
         [] {
             return ForgotPasswordRepository().verifyResetCode(QStringLiteral("123456"),
                                                               QStringLiteral("ada@example.com"));
         },
         {200, 422}, shownMessage)},
    {"repo.auth.reset_password", "auth.reset",
     Fuzz::answers(
         [] {
             // The last two literals are equal, so the new password and its repeat agree.
             return ForgotPasswordRepository().resetPassword(
                 QStringLiteral("123456"), QStringLiteral("ada@example.com"),
                 QStringLiteral("secret123"), QStringLiteral("secret123"));
         },
         {200, 422}, shownMessage)},
};

}  // namespace
