// The users controller in a program without a window (a QCoreApplication: no widget can exist):
// what it tells and asks goes through the notice and question interfaces, here replaced by
// recording fakes.
#include "bindings/snackbar_notices.h"
#include "controllers/users_roles_controller.h"
#include "dev_server.h"
#include "platform/api_config.h"
#include "platform/key_value_store.h"
#include "platform/registry.h"
#include "platform/secret_protector.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

namespace tst_users_roles_told_and_asked {

using namespace Qt::StringLiterals;

namespace {

// Every notice shown, in order.
class RecordedNotices final : public UserNotices {
public:
    // The list belongs to the caller, here the Fixture, and is only pointed to, so this fake must
    // be uninstalled before that list is destroyed.
    explicit RecordedNotices(QList<Notice>* told) : m_told(told) {}
    void show(const Notice& notice) override { m_told->append(notice); }
    void dismiss(const QString&) override {}
    void clearAll() override {}
    bool isShowing() const override { return false; }

private:
    QList<Notice>* m_told;
};

// Confirmations answered as scripted and recorded; anything else asked is recorded by name.
class ScriptedQuestions final : public UserQuestions {
public:
    ScriptedQuestions(bool answer, QList<Confirmation>* asked, QStringList* other)
        : m_answer(answer), m_asked(asked), m_other(other) {}
    // The question is taken by value so that it lives in the coroutine's own frame. It is recorded
    // before the scripted answer is returned, so a refused question shows up in the list as well.
    QCoro::Task<bool> confirm(Confirmation question) override {
        m_asked->append(question);
        co_return m_answer;
    }
    // No open question is handed back, only null. The title lands in the list of other calls,
    // which both tests require to be empty, so a controller that took this path would fail them.
    OpenQuestion* openQuestion(const Confirmation& question) override {
        m_other->append(question.title);
        return nullptr;
    }
    void inform(const QString& title, const QString&) override { m_other->append(title); }
    void success(SuccessMessage message) override { m_other->append(message.title); }
    void openView(const QString& viewName, const std::any&, DialogBehaviour) override {
        m_other->append(viewName);
    }
    bool closeTopDialog() override { return false; }
    QObject* topDialog() const override { return nullptr; }
    // No title is passed in here, so a fixed word stands in the record. The empty optional means
    // no date was picked, just as the empty results of the two file pickers below mean no file
    // was.
    QCoro::Task<std::optional<QDate>> pickDate(QDate, QDate, QDate) override {
        m_other->append(u"date"_s);
        co_return std::nullopt;
    }
    QCoro::Task<QStringList> pickFilesToOpen(FileOpenChoice choice) override {
        m_other->append(choice.title);
        co_return QStringList();
    }
    QCoro::Task<QString> pickFileToSave(FileSaveChoice choice) override {
        m_other->append(choice.title);
        co_return QString();
    }

private:
    bool m_answer;
    QList<Confirmation>* m_asked;
    QStringList* m_other;
};

QByteArray jsonBytes(const QJsonObject& body) {
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

DevResponse jsonAnswer(int status, const QJsonObject& body) {
    return DevResponse::raw(status, jsonBytes(body), u"application/json"_s);
}

// Signed in over a local server that lists two users; the fakes installed.
struct Fixture {
    // The order matters: the server runs before its address is read, the store and the registry
    // are reset before anything is looked up in them, and the fakes and server answers are in
    // place before the controller is fetched and starts loading.
    explicit Fixture(bool answer) {
        QStandardPaths::setTestModeEnabled(true);
        // Port 0 lets the system pick a free port, which is why the base URL is asked of the
        // server afterwards. A QVERIFY would merely return from this constructor and leave the
        // test running, whereas qFatal ends the program.
        if (!server.start(u"127.0.0.1"_s, 0)) qFatal("test server did not start");
        ApiConfig::setBaseUrl(server.baseUrl());
        // Keys and session file both go into this fixture's own temporary directory, so no data
        // row starts with a session saved by an earlier one.
        SecretProtector::setKeyDirectoryForTests(dir.filePath(u"keys"_s));
        KeyValueStore::resetInstanceForTests(dir.filePath(u"session.json"_s));
        Registry::instance().clear();
        UserNotices::install(std::make_unique<RecordedNotices>(&told));
        UserQuestions::install(std::make_unique<ScriptedQuestions>(answer, &asked, &other));
        // The tests lean on these values: id 1 is Ada and active, id 2 is Ben and inactive, and no
        // user has id 42. The list length of 2 is the base for the counts after an add.
        const QJsonArray users{
            QJsonObject{{"id", 1}, {"fullName", "Ada"}, {"role", "Admin"}, {"isActive", 1}},
            QJsonObject{{"id", 2}, {"fullName", "Ben"}, {"role", "Admin"}, {"isActive", 0}}};
        // The list is captured by copy because the handler is called after this constructor's
        // local variable is gone.
        server.override(u"GET"_s, u"/api/allUsers"_s, [users](const DevRequest&, DemoState&) {
            return jsonAnswer(200, {{"status", "success"}, {"data", users}});
        });
        server.override(u"GET"_s, u"/api/roles"_s, [](const DevRequest&, DemoState&) {
            const QJsonArray roles{QJsonObject{{"id", 1}, {"name", "Admin"}}};
            return jsonAnswer(200, {{"status", "success"}, {"roles", roles}});
        });
        AuthService::findOrRegister()->login(
            u"token"_s, QJsonObject{{"email", "me@x.test"}, {"role", "Admin"}});
        c = UsersRolesController::findOrRegister();
        // Both lists must have finished loading before a test acts, since the tests look users up
        // by id and count them.
        waitUntil([this] { return !c->isLoadingUsers() && !c->isLoadingRoles(); });
    }
    ~Fixture() {
        // The fakes point into this fixture's lists, and members are destroyed after this body has
        // run, so both fakes are removed here first. The registry is emptied before that, while
        // notices and questions still have somewhere to go.
        Registry::instance().clear();
        UserNotices::install(nullptr);
        UserQuestions::install(nullptr);
        // Objects released with deleteLater normally wait for an event loop to delete them.
        // Sending those events now ends them while the server and the temporary directory still
        // exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        server.stop();
    }
    // Counts what reached the server, so a request whose answer was dropped is included. That is
    // how the test tells a create that was sent again from one that was held back.
    int creates() const {
        int n = 0;
        for (const LoggedRequest& r : server.requests())
            if (r.method == "POST"_L1 && r.path == "/api/createUser"_L1) ++n;
        return n;
    }
    // Both attempts go through here so that they carry exactly the same values: the second has to
    // be a repeat of the first for the question to arise.
    QCoro::Task<bool> addZed() {
        return c->addUserFromForm(u"Zed"_s, u"zed@x.test"_s, {}, u"Admin"_s, u"password1"_s,
                                  u"password1"_s);
    }

    // Declared first and therefore destroyed last, so the directory with the key and session files
    // outlasts the server and the lists.
    QTemporaryDir dir;
    DevServer server;
    QList<Notice> told;
    QList<Confirmation> asked;
    QStringList other;
    UsersRolesController* c = nullptr;
};

}  // namespace

class TestUsersRolesToldAndAsked : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The notices carry the texts and colours as data.
    void tellsWithItsColours_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("foreground");
        // Ada is already active in the fixture's list, so activating her changes nothing and gets
        // the neutral colours rather than those of a success.
        QTest::newRow("already active")
            << "activate"
            << "1"
            << "User"
            << "Ada is already active" << QColor(0xF4, 0xF7, 0xFF) << QColor(0x02, 0x1A, 0x60);
        QTest::newRow("suspended")
            << "suspend"
            << "1"
            << "Success"
            << "Suspended Ada" << QColor(0xEC, 0xFD, 0xF3) << QColor(0x02, 0x7A, 0x48);
        QTest::newRow("unknown user")
            << "activate"
            << "42"
            << "Error"
            << "User not found" << QColor(0xFE, 0xF3, 0xF2) << QColor(0xB4, 0x23, 0x18);
    }
    void tellsWithItsColours() {
        QFETCH(QString, action);
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QColor, background);
        QFETCH(QColor, foreground);
        // The scripted answer plays no part here, because the test requires that no question is
        // asked at all.
        Fixture f(false);
        // The path is a pattern, so one handler answers for whichever id the row uses.
        f.server.override(u"PUT"_s, u"/api/toggleUserStatus/.*"_s,
                          [](const DevRequest&, DemoState&) {
                              return jsonAnswer(200, {{"message", "ok"}});
                          });
        awaitTask(action == "suspend"_L1 ? f.c->suspendUser(id) : f.c->activateUser(id));
        QCOMPARE(f.told.size(), 1);
        const Notice& notice = f.told.constFirst();
        QCOMPARE(notice.title, title);
        QCOMPARE(notice.message, message);
        // The notice carries only a look. Turning it into snackbar options gives the colours,
        // duration and corner radius to compare without creating a widget.
        const Snackbar::Options drawn = SnackbarNotices::drawn(notice.look);
        QCOMPARE(drawn.background, background);
        QCOMPARE(drawn.foreground, foreground);
        QCOMPARE(drawn.durationMs, 2000);
        QCOMPARE(drawn.cornerRadius, 12);
        QVERIFY(f.asked.isEmpty());
        QVERIFY(f.other.isEmpty());
    }

    // A user whose creation answer was lost is not created again unasked: the question comes
    // first, and only "Create again" sends.
    void asksBeforeCreatingAgain_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("kept") << false;
        QTest::newRow("created again") << true;
    }
    void asksBeforeCreatingAgain() {
        QFETCH(bool, answer);
        Fixture f(answer);
        // The counter is shared by pointer because the handler may be copied and outlives this
        // statement; every copy then counts the same calls.
        auto calls = std::make_shared<std::atomic<int>>(0);
        f.server.override(u"POST"_s, u"/api/createUser"_s, [calls](const DevRequest&, DemoState&) {
            // The first call gets no answer, which leaves the controller unable to tell whether
            // Zed was created. Any later call gets a 201 with user 99.
            if (++*calls == 1) return DevResponse::dropped();
            return jsonAnswer(
                201, {{"user",
                       QJsonObject{
                           {"id", 99}, {"fullName", "Zed"}, {"role", "Admin"}, {"isActive", 1}}}});
        });
        QVERIFY(!awaitTask(f.addZed()));
        QCOMPARE(f.told.size(), 1);
        QCOMPARE(f.told.constFirst().title, u"Error"_s);
        QCOMPARE(f.told.constFirst().message, UsersRolesController::kAddUnknown);
        QVERIFY(f.asked.isEmpty());

        // Answering no gives false, 1 create request and still 2 users. Answering yes gives true,
        // 2 requests and 3 users, Zed being added to Ada and Ben.
        QCOMPARE(awaitTask(f.addZed()), answer);
        QCOMPARE(f.asked.size(), 1);
        const Confirmation& question = f.asked.constFirst();
        const WriteDoubt::Question words = UsersRolesController::addQuestion();
        QCOMPARE(question.title, words.title);
        QCOMPARE(question.message, words.message);
        QCOMPARE(question.confirmText, words.sendAnyway);
        QCOMPARE(question.cancelText, WriteDoubt::kKeep);
        QCOMPARE(question.atHand, Confirmation::Answer::cancel);
        QCOMPARE(f.creates(), answer ? 2 : 1);
        QCOMPARE(f.c->users().size(), answer ? 3 : 2);
        QCOMPARE(f.told.size(), 1);  // nothing more told
        QVERIFY(f.other.isEmpty());
    }
};

}  // namespace tst_users_roles_told_and_asked

OVRA_TEST_GUILESS_MAIN(tst_users_roles_told_and_asked::TestUsersRolesToldAndAsked)

#include "tst_users_roles_told_and_asked.moc"
