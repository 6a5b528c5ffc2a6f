/*
 * Checks how the header widget turns the stored user into a name, an e-mail and an avatar, and
 * what a click on its profile button does to the page stack. The tests put a user in the auth
 * service through TestEnv, build the header and compare both its accessors and the text of its
 * labels. Some change the stored user afterwards and expect the same header to follow. The picture
 * test also reads the local server's request log, so it sees which path was asked for as well as
 * the image shown.
 */
#include "custom/widgets/custom_header.h"
#include "custom/widgets/header_avatar.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/network_image.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_images.h"
#include "support/test_main.h"
#include "views/profile/profile_settings.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QLabel>
#include <QPointer>
#include <QtTest>

namespace tst_custom_header {

namespace {
// Text that is not a valid JSON object gives an empty object, which namesAndFallbacks() would take
// to mean no stored user.
QJsonObject obj(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

// No test compares these pixels; the picture only has to decode for the load to succeed.
QByteArray png(QColor colour) { return filledPng(6, 4, colour); }

// Reads the text on screen, which can be shorter than what shownName() returns. The label must
// exist under this object name, as the result of findChild is used unchecked.
QString labelText(const CustomHeader& header, const char* name) {
    return header.findChild<QLabel*>(QString::fromLatin1(name))->text();
}
}  // namespace

// Tests that hold a header themselves declare TestEnv first, so the header is destroyed before the
// environment it was built in.
class TestCustomHeader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before every test function and data row. The loader is shared by the whole
    // process, so a picture cached by an earlier row could otherwise be shown without the request
    // that avatarPicture() expects.
    void init() { NetworkImageLoader::instance().clearCache(); }

    void namesAndFallbacks_data() {
        QTest::addColumn<QJsonObject>("user");  // empty: no stored user
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::newRow("no stored user") << QJsonObject() << "User"
                                        << "\u2014";
        // The spaces around the address are trimmed before it is shown.
        QTest::newRow("full name and e-mail")
            << obj(R"({"full_name":"Ada Obi","email":" ada@shop.ng "})") << "Ada Obi"
            << "ada@shop.ng";
        QTest::newRow("first and last name only")
            << obj(R"({"first_name":"Chidi","last_name":"Okeke"})") << "Chidi Okeke"
            << "\u2014";
        // A full name of blanks counts as missing, so the name is joined from its two parts.
        QTest::newRow("camel-case first and last")
            << obj(R"({"firstName":"Chidi","lastName":"Okeke","full_name":"  "})") << "Chidi Okeke"
            << "\u2014";
        QTest::newRow("first name alone") << obj(R"({"first_name":"Chidi"})") << "Chidi"
                                          << "\u2014";
        // A user without a name still counts as signed in: the name falls back to "User" while the
        // e-mail stays.
        QTest::newRow("no name at all") << obj(R"({"id":3,"email":"x@y.z"})") << "User"
                                        << "x@y.z";
        QTest::newRow("nested user")
            << obj(R"({"user":{"fullName":"Bola","email":"b@c.d"}})") << "Bola"
            << "b@c.d";
        QTest::newRow("blank e-mail") << obj(R"({"name":"Zainab","email":"   "})") << "Zainab"
                                      << "\u2014";
    }
    void namesAndFallbacks() {
        QFETCH(QJsonObject, user);
        QFETCH(QString, name);
        QFETCH(QString, email);
        TestEnv env;
        if (!user.isEmpty()) env.signInWith(user);
        CustomHeader header;
        QCOMPARE(header.shownName(), name);
        QCOMPARE(header.shownEmail(), email);
        QCOMPARE(labelText(header, "headerName"), name);
        QCOMPARE(labelText(header, "headerEmail"), email);
        QCOMPARE(header.isAuthenticated(), !user.isEmpty());
        // Without a stored user: the default picture.
        if (user.isEmpty()) QVERIFY(header.avatar()->picture().isEmpty());
    }

    void longTextsAreCut() {
        TestEnv env;
        const QString longName = QString(80, QLatin1Char('N'));
        env.signInWith({{QStringLiteral("full_name"), longName},
                        {QStringLiteral("email"), QString(90, QLatin1Char('e'))}});
        CustomHeader header;
        // The accessor keeps all 80 letters; only the label's text is shortened.
        QCOMPARE(header.shownName(), longName);
        auto* name = header.findChild<QLabel*>(QStringLiteral("headerName"));
        QVERIFY(name->text().endsWith(QChar(0x2026)));
        // Measured with the label's own font, so the limit of 220 pixels holds whichever font is
        // in use.
        QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= 220);
    }

    void followsTheStoredUser() {
        TestEnv env;
        env.signInWith(obj(R"({"full_name":"Ada Obi","email":"ada@shop.ng"})"));
        auto header = std::make_unique<CustomHeader>();
        // The labels are compared straight after this call, with no turn of the event loop, so the
        // header has to update within it.
        env.auth().saveUser(
            obj(R"({"full_name":"Ada Obi-Eze","email":"ada@new.ng","profile_pic":"me.png"})"));
        QCOMPARE(labelText(*header, "headerName"), QStringLiteral("Ada Obi-Eze"));
        QCOMPARE(labelText(*header, "headerEmail"), QStringLiteral("ada@new.ng"));
        QVERIFY(header->avatar()->picture().endsWith(QStringLiteral("/uploads/me.png")));

        env.auth().logoutLocal();
        QCOMPARE(labelText(*header, "headerName"), QStringLiteral("User"));
        QCOMPARE(labelText(*header, "headerEmail"), QStringLiteral("\u2014"));
        QVERIFY(!header->isAuthenticated());

        // A change after the header is gone reaches nothing.
        header.reset();
        // A listener still bound to the destroyed header would touch freed memory during this
        // call.
        env.auth().saveUser(obj(R"({"full_name":"Later"})"));
    }

    void tapOpensTheOwnProfileOnlyWhenSignedIn() {
        TestEnv env;
        // The header itself is the page, which lets the test cast currentPage() to it. The profile
        // has no entry in this table.
        Navigator::instance().setRoutes(
            {{QStringLiteral("/home"), [] { return new CustomHeader(); }, nullptr, {}}});
        env.window()->show();
        Navigator& nav = Navigator::instance();

        // Signed out: nothing happens.
        nav.offAllNamed(QStringLiteral("/home"));
        auto* header = qobject_cast<CustomHeader*>(nav.currentPage());
        header->profileButton()->click();
        QCOMPARE(nav.depth(), 1);

        // A stored user without a session token is not signed in either.
        env.auth().saveUser(obj(R"({"full_name":"Ada"})"));
        header->profileButton()->click();
        QCOMPARE(nav.depth(), 1);

        // The header built while signed out now opens the page, so its sign-in state must not be
        // fixed at construction.
        env.signInWith(obj(
            R"({"id":"u1","full_name":"Ada Obi","email":"ada@shop.ng","role_name":"Manager"})"));
        header->profileButton()->click();
        QCOMPARE(nav.depth(), 2);
        QCOMPARE(nav.currentRoute(), ProfileSettings::kPageName);
        auto* profile = qobject_cast<ProfileSettings*>(nav.currentPage());
        QVERIFY(profile);
        QCOMPARE(profile->user().id, QStringLiteral("u1"));
        QCOMPARE(profile->user().fullName, QStringLiteral("Ada Obi"));
        QCOMPARE(profile->user().role, QStringLiteral("Manager"));
        // The header of the profile page itself opens no second copy.
        header->profileButton()->click();
        // The button clicked belongs to the "/home" header, still alive beneath the profile.
        QCOMPARE(nav.depth(), 2);
    }

    void avatarPicture_data() {
        QTest::addColumn<QString>("image");  // empty: the user has no picture
        QTest::addColumn<bool>("serverHasIt");
        QTest::addColumn<QString>("requested");  // the path asked of the server; empty: none
        QTest::addColumn<int>("state");
        // The default asset counts as loaded although nothing is requested.
        QTest::newRow("no picture: default asset")
            << "" << false << "" << int(NetworkImage::State::Loaded);
        QTest::newRow("relative path: uploads")
            << "avatars/ada.png" << true << "/uploads/avatars/ada.png"
            << int(NetworkImage::State::Loaded);
        QTest::newRow("missing on the server: fallback")
            << "avatars/gone.png" << false << "/uploads/avatars/gone.png"
            << int(NetworkImage::State::Failed);
    }
    void avatarPicture() {
        QFETCH(QString, image);
        QFETCH(bool, serverHasIt);
        QFETCH(QString, requested);
        QFETCH(int, state);
        TestEnv env(true);
        if (serverHasIt) {
            // The pattern answers any path under "/uploads/", so a wrongly built path would still
            // load; the log comparison below catches it.
            env.server()->route(QStringLiteral("GET"), QStringLiteral("/uploads/.*"),
                                [](const DevRequest&, DemoState&) {
                                    return DevResponse::raw(200, png(Qt::red),
                                                            QStringLiteral("image/png"));
                                });
        }
        QJsonObject user{{QStringLiteral("full_name"), QStringLiteral("Ada")}};
        if (!image.isEmpty()) user.insert(QStringLiteral("profile_pic"), image);
        env.signInWith(user);
        CustomHeader header;
        NetworkImage* picture = header.avatar()->image();
        // The load finishes through the event loop, so the state, the log and the pixmap are read
        // only once it has left Loading.
        QVERIFY(waitUntil([&] { return picture->state() != NetworkImage::State::Loading; }));
        QCOMPARE(int(picture->state()), state);
        QStringList paths;
        for (const LoggedRequest& r : env.server()->requests()) paths << r.path;
        // Comparing the whole list also rules out repeated or unrelated requests:
        // "avatars/ada.png" must give exactly one, for "/uploads/avatars/ada.png".
        QCOMPARE(paths, requested.isEmpty() ? QStringList() : QStringList{requested});
        // A failed load shows a different asset from the one for a user without a picture. Pixmaps
        // have no equality operator, hence the conversion to images.
        if (state == int(NetworkImage::State::Failed))
            QCOMPARE(picture->shownPixmap().toImage(),
                     QPixmap(QStringLiteral(":/assets/profile.png")).toImage());
        if (image.isEmpty())
            QCOMPARE(picture->shownPixmap().toImage(),
                     QPixmap(QStringLiteral(":/assets/default.png")).toImage());
    }
};

}  // namespace tst_custom_header

OVRA_TEST_MAIN(tst_custom_header::TestCustomHeader)
#include "tst_custom_header.moc"
