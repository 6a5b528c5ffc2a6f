/*
 * Gives a test a clean set of the program's shared singletons and puts them away afterwards. The
 * constructor first fixes the API address, either that of an in-process server or one that refuses
 * connections, and then runs the same reset that tests can call between data rows. That reset
 * points the stores into the temporary folder, empties them, and hooks navigation and snackbars to
 * the one window the object owns. The destructor takes down the window first, then connections,
 * then the server, and last the replies still open.
 */
#include "support/test_env.h"

#include "dev_server.h"
#include "platform/api_config.h"
#include "platform/http_client.h"
#include "platform/key_value_store.h"
#include "platform/registry.h"
#include "platform/secret_protector.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_views.h"
#include "services/auth_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

TestEnv::TestEnv(bool withServer) {
    QStandardPaths::setTestModeEnabled(true);
    if (withServer) {
        m_server = std::make_unique<DevServer>();
        if (!m_server->start(QStringLiteral("127.0.0.1"), 0)) qFatal("test server did not start");
        ApiConfig::setBaseUrl(m_server->baseUrl());
    } else {
        // Calls that reach the network fail as "no connection".
        ApiConfig::setBaseUrl(refusingBaseUrl());
    }
    AppViews::install();
    resetProgramState();
}

bool TestEnv::showActive(int width, int height) {
    m_window->resize(width, height);
    m_window->show();
    m_window->activateWindow();
    return QTest::qWaitForWindowActive(m_window.get());
}

TestEnv::~TestEnv() {
    Snackbar::clearAll();
    Navigator::instance().reset();
    Registry::instance().clear();
    // The navigator outlives this object, so it must let go of the window's pages before the
    // window is destroyed.
    Navigator::instance().setHost(nullptr);
    m_window.reset();
    KeyValueStore::instance().flush();
    // Runs the deletions that deleteLater() has queued; processEvents() does not do this by itself
    // where no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Close idle keep-alive connections first so that the server stops at once.
    HttpClient::manager().clearConnectionCache();
    HttpClient::writeManager().clearConnectionCache();
    QCoreApplication::processEvents();
    if (m_server) m_server->stop();
    // Nothing of this test is left on its way into the next: a reply the stopped server can no
    // longer answer ends now, not whenever its connection is found closed.
    for (QNetworkAccessManager* manager : {&HttpClient::manager(), &HttpClient::writeManager()})
        for (QNetworkReply* reply : manager->findChildren<QNetworkReply*>())
            if (!reply->isFinished()) reply->abort();
}

QString TestEnv::refusingBaseUrl() {
    static const QString url = [] {
        // The socket stays open until the program ends.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 has bind() pick an unused port. getsockname() then reads the number back in
        // network byte order, hence the ntohs() below.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            qFatal("test: no loopback port to refuse connections on");
        return QStringLiteral("http://127.0.0.1:%1").arg(ntohs(address.sin_port));
    }();
    return url;
}

QString TestEnv::sessionPath() const {
    return QDir(m_dir.path()).filePath(QStringLiteral("ovra_session.json"));
}

void TestEnv::resetProgramState() {
    Snackbar::clearAll();
    Navigator::instance().reset();
    Registry::instance().clear();
    SecretProtector::setKeyDirectoryForTests(QDir(m_dir.path()).filePath(QStringLiteral("keys")));
    KeyValueStore::resetInstanceForTests(sessionPath());
    // keys() returns a list of its own, so removing entries does not disturb the loop.
    for (const QString& key : KeyValueStore::instance().all().keys())
        KeyValueStore::instance().remove(key);
    // The window is made once and kept over later resets, so window() stays valid between data
    // rows, and a size set by showActive() stays too.
    if (!m_window) {
        m_window = std::make_unique<AppWindow>();
        m_window->resize(1280, 800);
    }
    Navigator::instance().setHost(m_window->pages());
    Snackbar::setHostWindow(m_window.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

AuthService& TestEnv::auth() {
    return *AuthService::findOrRegister();
}

void TestEnv::signInAs(const QString& email) {
    Q_ASSERT(m_server);
    QString token;
    QJsonObject user;
    // The token and the user object are copied out inside the callback; login() runs only once
    // withState() has returned.
    m_server->withState([&](DemoState& state) {
        DemoUser* u = state.userByEmail(email);
        Q_ASSERT(u);
        token = state.issueToken(u->id());
        user = u->json;
        return 0;
    });
    auth().login(token, user);
}

void TestEnv::signInWith(const QJsonObject& user, const QString& token) {
    auth().login(token, user);
}
