#pragma once

#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class AppWindow;
class DevServer;
class AuthService;

// A clean program state for one test: its own session file and key folder, an empty registry,
// an empty navigation stack in a window of its own. Optionally a local server in-process on a
// free loopback port, used as the API base address; without it the API address refuses every
// connection.
class TestEnv {
public:
    explicit TestEnv(bool withServer = false);
    ~TestEnv();

    QString dir() const { return m_dir.path(); }
    QString sessionPath() const;
    AppWindow* window() const { return m_window.get(); }
    DevServer* server() const { return m_server.get(); }

    // The registered session store (registered permanently by this call when none is).
    AuthService& auth();
    // Stores a signed-in session of a demo user of the local server, with a valid token.
    void signInAs(const QString& email);
    // Stores a session with the given user object and a token that the server does not know.
    void signInWith(const QJsonObject& user, const QString& token = QStringLiteral("test-token"));

    // Shows the window `width` by `height` and makes it the active one, as under a person's
    // pointer (Qt gives the keyboard focus only within the active window); false when it does
    // not become active.
    bool showActive(int width, int height);

    // Resets the shared singletons without a new TestEnv (between data rows).
    void resetProgramState();

    // "http://127.0.0.1:<port>" where every connection is refused at once: a port of this test
    // program's own, bound and never listening, so that nothing else can answer there.
    static QString refusingBaseUrl();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<AppWindow> m_window;
    std::unique_ptr<DevServer> m_server;
};
