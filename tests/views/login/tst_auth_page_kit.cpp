#include "platform/registry.h"
#include "platform/widgets/font_loader.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "views/forgot_password/widget/otp_boxes.h"
#include "views/login/auth_test_pages.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QLabel>
#include <QtTest>

namespace tst_auth_page_kit {

namespace {
// The label or button of the page on top whose text is `text`, shown or not.
QWidget* withText(QWidget* page, const QString& text) {
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w); label && label->text() == text) return w;
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text() == text)
            return w;
    }
    return nullptr;
}

// Opens `route` as a person reaches it; the business step through the account step, which
// starts the sign-up it fills in.
void openPage(const QString& route, const QVariantMap& args) {
    if (route == QStringLiteral("/bussinessAcc")) {
        Navigator::instance().offAllNamed(QStringLiteral("/signupScreen"));
        AuthTest::settle();
        Navigator::instance().toNamed(route);
    } else {
        Navigator::instance().offAllNamed(route, args.isEmpty() ? QVariant() : QVariant(args));
    }
    AuthTest::settle();
}

// What a page's field shows: the text of a text field, or the digits of the code boxes in
// order, "_" for an empty box.
QString shownIn(QWidget* page, const QString& field) {
    if (auto* text = page->findChild<AuthTextField*>(field)) return text->lineEdit()->text();
    auto* boxes = page->findChild<OtpBoxes*>();
    if (!boxes) return QStringLiteral("<no %1>").arg(field);
    QString digits;
    for (int i = 0; i < boxes->length(); ++i)
        digits += boxes->box(i)->text().isEmpty() ? QStringLiteral("_") : boxes->box(i)->text();
    return digits;
}

// Where a click puts the caret: the line edit of a text field, or a code box itself.
QLineEdit* editOf(QWidget* page, const QString& field) {
    if (auto* text = page->findChild<AuthTextField*>(field)) return text->lineEdit();
    return page->findChild<QLineEdit*>(field);
}
}  // namespace

// The texts of the sign-in, reset and sign-up pages are drawn with the face of their own weight:
// the bundled fonts keep their medium and semibold faces as families of their own, so asking the
// base family for them draws semibold with the bold face and medium with the regular one.
class TestAuthPageKit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QStringList loaded = FontLoader::loadAll();
        if (!loaded.contains(FontLoader::kPlexSans) || !loaded.contains(FontLoader::kUrbanist))
            QSKIP("the bundled fonts are not installed");
    }

    void textsUseTheFaceOfTheirWeight_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("face");
        const QString semiBold = FontLoader::kPlexSans + QStringLiteral(" SemiBold");
        const QString caption = FontLoader::kUrbanist + QStringLiteral(" Medium");
        QTest::newRow("sign-in: Sign up link") << "/"
                                               << "Sign up" << semiBold;
        QTest::newRow("sign-in: caption") << "/"
                                          << "Email" << caption;
        QTest::newRow("forgot password: Sign in link") << "/forgot_password"
                                                       << "Sign in" << semiBold;
        QTest::newRow("link sent: Sign in link") << "/resetLinkSent"
                                                 << "Sign in" << semiBold;
        QTest::newRow("verify code: Resend code link") << "/verify_reset_code"
                                                       << "Resend code" << semiBold;
        QTest::newRow("verify code: Sign in link") << "/verify_reset_code"
                                                   << "Sign in" << semiBold;
        QTest::newRow("verify code: caption") << "/verify_reset_code"
                                              << "Reset Code" << caption;
        QTest::newRow("password created: title") << "/password_created_page"
                                                 << "Password Created" << semiBold;
        QTest::newRow("account: title") << "/signupScreen"
                                        << "Create account" << semiBold;
        QTest::newRow("account: current step") << "/signupScreen"
                                               << "Account" << semiBold;
        QTest::newRow("account: other step") << "/signupScreen"
                                             << "Business account" << semiBold;
        QTest::newRow("account: caption") << "/signupScreen"
                                          << "Phone Number" << caption;
        QTest::newRow("business: title") << "/bussinessAcc"
                                         << "Business details" << semiBold;
        QTest::newRow("business: caption") << "/bussinessAcc"
                                           << "Business Category" << caption;
    }
    void textsUseTheFaceOfTheirWeight() {
        QFETCH(QString, route);
        QFETCH(QString, text);
        QFETCH(QString, face);
        TestEnv env(true);
        AuthTest::openApp(env, 1280);
        if (route == QStringLiteral("/bussinessAcc")) {
            // The business step is reached from the account step, which starts the sign-up it
            // fills in; opened alone it sends the user back to the account step.
            Navigator::instance().offAllNamed(QStringLiteral("/signupScreen"));
            AuthTest::settle();
            Navigator::instance().toNamed(route);
        } else {
            Navigator::instance().offAllNamed(route);
        }
        AuthTest::settle();
        QCOMPARE(Navigator::instance().currentRoute(), route);
        Layout* layout = AuthTest::shownLayout();
        QVERIFY(layout && layout->currentWidget());
        QWidget* shown = withText(layout->currentWidget(), text);
        QVERIFY2(shown, qPrintable(text));
        QCOMPARE(QFontInfo(shown->font()).family(), face);
    }

    // What a person typed stays as it is, and where, when the window crosses a layout width (as
    // maximising or restoring it does): the page keeps its one controller whichever variant shows
    // it, and the variant built in place of another takes the keyboard focus with its caret, so
    // that the next key lands where the last one did.
    void typedTextOutlastsEveryWidth_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("back");       // Left presses after typing
        QTest::addColumn<QString>("more");   // typed once the widths are crossed
        QTest::addColumn<QString>("shown");  // then
        const QVariantMap email{{QStringLiteral("email"), DemoState::kAdminEmail}};
        const QVariantMap emailAndCode{{QStringLiteral("email"), DemoState::kAdminEmail},
                                       {QStringLiteral("code"), QStringLiteral("123456")}};
        QTest::newRow("sign-in e-mail") << "/" << QVariantMap() << "emailField"
                                        << "ada@shop.test" << 2 << "x"
                                        << "ada@shop.texst";
        QTest::newRow("sign-in password") << "/" << QVariantMap() << "passwordField"
                                          << "s3cret!" << 0 << "9"
                                          << "s3cret!9";
        QTest::newRow("forgot password") << "/forgot_password" << QVariantMap() << "emailField"
                                         << "ada@shop.test" << 4 << "-"
                                         << "ada@shop.-test";
        QTest::newRow("reset code") << "/verify_reset_code" << email << "otpBox0"
                                    << "3527" << 0 << "8"
                                    << "35278_";
        QTest::newRow("new password") << "/create_password" << emailAndCode << "newPasswordField"
                                      << "N3w!pass" << 1 << "w"
                                      << "N3w!pasws";
        QTest::newRow("sign-up name") << "/signupScreen" << QVariantMap() << "nameField"
                                      << "Bola Ade" << 3 << "k"
                                      << "Bola kAde";
        QTest::newRow("sign-up confirmation")
            << "/signupScreen" << QVariantMap() << "confirmPasswordField"
            << "Sh0p!Pass" << 0 << "1"
            << "Sh0p!Pass1";
        QTest::newRow("business category")
            << "/bussinessAcc" << QVariantMap() << "businessCategoryField"
            << "Pharmacy" << 0 << "s"
            << "Pharmacys";
    }
    void typedTextOutlastsEveryWidth() {
        QFETCH(QString, route);
        QFETCH(QVariantMap, args);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, back);
        QFETCH(QString, more);
        QFETCH(QString, shown);
        TestEnv env(true);
        AuthTest::openApp(env, 1280);
        QVERIFY(env.showActive(1280, 800));
        openPage(route, args);
        QCOMPARE(Navigator::instance().currentRoute(), route);
        Layout* layout = AuthTest::shownLayout();
        QVERIFY(layout && layout->currentVariant() == Layout::Variant::Desktop);
        QWidget* window = env.window();

        QLineEdit* edit = editOf(layout->currentWidget(), field);
        QVERIFY(edit);
        QVERIFY(waitUntil([&] { return edit->isVisible() && window->isActiveWindow(); }));
        WindowInput::click(edit);
        QVERIFY(waitUntil([&] { return edit->hasFocus(); }));
        WindowInput::type(window, typed);
        for (int i = 0; i < back; ++i) WindowInput::pressKey(window, Qt::Key_Left);
        const QString before = shownIn(layout->currentWidget(), field);
        QVERIFY2(before.startsWith(typed), qPrintable(before));
        const int controllers = Registry::instance().routeScopedCount();

        using V = Layout::Variant;
        for (const auto& [width, variant] :
             {std::pair{1000, V::Tablet}, std::pair{600, V::Mobile}, std::pair{1280, V::Desktop}}) {
            const QPointer<QWidget> left = layout->currentWidget();
            window->resize(width, 800);
            // Until the variant left is gone, as it soon is: none of it may take a key meanwhile.
            QVERIFY2(waitUntil([&] {
                         return layout->currentVariant() == variant && layout->currentWidget() &&
                                left.isNull();
                     }),
                     qPrintable(QStringLiteral("no new variant at %1").arg(width)));
            QCOMPARE(shownIn(layout->currentWidget(), field), before);
            // No controller was made anew for the new variant.
            QCOMPARE(Registry::instance().routeScopedCount(), controllers);
        }
        WindowInput::type(window, more);
        QCOMPARE(shownIn(layout->currentWidget(), field), shown);
    }
};

}  // namespace tst_auth_page_kit

OVRA_TEST_MAIN(tst_auth_page_kit::TestAuthPageKit)
#include "tst_auth_page_kit.moc"
