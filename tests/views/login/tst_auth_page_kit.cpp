#include "platform/widgets/font_loader.h"
#include "support/test_main.h"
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
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->text() == text) return w;
    }
    return nullptr;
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
        QTest::newRow("sign-in: Sign up link") << "/" << "Sign up" << semiBold;
        QTest::newRow("sign-in: caption") << "/" << "Email" << caption;
        QTest::newRow("forgot password: Sign in link") << "/forgot_password" << "Sign in" << semiBold;
        QTest::newRow("link sent: Sign in link") << "/resetLinkSent" << "Sign in" << semiBold;
        QTest::newRow("verify code: Resend code link") << "/verify_reset_code" << "Resend code" << semiBold;
        QTest::newRow("verify code: Sign in link") << "/verify_reset_code" << "Sign in" << semiBold;
        QTest::newRow("verify code: caption") << "/verify_reset_code" << "Reset Code" << caption;
        QTest::newRow("password created: title") << "/password_created_page" << "Password Created" << semiBold;
        QTest::newRow("account: title") << "/signupScreen" << "Create account" << semiBold;
        QTest::newRow("account: current step") << "/signupScreen" << "Account" << semiBold;
        QTest::newRow("account: other step") << "/signupScreen" << "Business account" << semiBold;
        QTest::newRow("account: caption") << "/signupScreen" << "Phone Number" << caption;
        QTest::newRow("business: title") << "/bussinessAcc" << "Business details" << semiBold;
        QTest::newRow("business: caption") << "/bussinessAcc" << "Business Category" << caption;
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
};

}  // namespace tst_auth_page_kit

OVRA_TEST_MAIN(tst_auth_page_kit::TestAuthPageKit)
#include "tst_auth_page_kit.moc"
