#pragma once

#include "demo_state.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>

// A request as a handler sees it.
struct DevRequest {
    QString method;
    QString path;                        // as received, still percent-encoded
    QStringList params;                  // the pattern's captured groups, percent-decoded
    QMap<QString, QString> query;
    QMap<QString, QString> headers;      // names in lower case
    QByteArray body;
    QMap<QString, QString> formFields;   // multipart text fields
    struct File {
        QString field;
        QString filename;
        QString contentType;
        QByteArray content;
    };
    QList<File> files;                   // multipart file parts, in order
    bool reusedConnection = false;       // an earlier request came on the same connection

    QString header(const QString& name) const { return headers.value(name.toLower()); }
    QString bearer() const;
    // The JSON body as an object (empty when it is not one).
    QJsonObject json() const;
};

struct DevResponse {
    int status = 200;
    QByteArray body;
    QString contentType = QStringLiteral("application/json");
    bool dropConnection = false;   // close the connection without a complete answer
    bool closeUnanswered = false;  // close the connection without a byte of answer
    // Runs before answering, outside the state lock (tests hold an answer back with it).
    std::function<void()> beforeAnswer;
    QMap<QString, QString> headers;  // extra answer headers ("Location", ...)

    static DevResponse json(int status, const QJsonObject& body);
    static DevResponse json(int status, const QJsonDocument& body);
    static DevResponse raw(int status, const QByteArray& body, const QString& contentType);
    static DevResponse dropped();
    // The request is read whole (and logged), then its connection closes before any answer: the
    // client cannot know whether it was carried out.
    static DevResponse unanswered();
    // A redirect with the given status to `location`.
    static DevResponse redirect(int status, const QString& location);
    // 401 {"message": "Unauthenticated."}: a call that needs a valid bearer token had none.
    static DevResponse unauthorized();
    // {"status": "error", "message": ...} with the given status.
    static DevResponse error(int status, const QString& message);
};

// One request as the server received it, kept for tests.
struct LoggedRequest {
    QString method;
    QString path;
    QMap<QString, QString> headers;
    QByteArray body;
    QMap<QString, QString> formFields;
    QList<DevRequest::File> files;
};

// The local development server: answers the REST calls of the client with demo data held in
// memory. Tests start it in-process on a free loopback port, read the log of the requests it
// received and override single routes to inject failures.
//
// Requests are answered by a pool of threads. Routes that only read the demo data run side by
// side; a route that may change it runs alone.
class DevServer {
public:
    using Handler = std::function<DevResponse(const DevRequest&, DemoState&)>;
    enum class Access {
        Change,  // may change the demo data: runs alone
        Read,    // only reads it: runs beside other reads
    };

    explicit DevServer(DemoState::Options options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Starts listening; port 0 picks a free port. Returns false when the port cannot be bound.
    bool start(const QString& host = QStringLiteral("127.0.0.1"), int port = 0);
    // Stops listening and waits for the listening thread; safe to call more than once.
    void stop();
    int port() const { return m_port; }
    QString baseUrl() const;

    // Adds a route. `pattern` is a regular expression matched against the whole decoded path.
    void route(const QString& method, const QString& pattern, Handler handler, Access access = Access::Change);
    // Replaces the answer of one route until clearOverrides(); an override wins over routes.
    void override(const QString& method, const QString& pattern, Handler handler);
    // The handler of the route added with exactly `method` and `pattern`, for an override that
    // answers as usual but later (empty when there is none).
    Handler usual(const QString& method, const QString& pattern) const;
    // Until clearOverrides(): matching requests are carried out as usual, then their connection
    // closes without a byte of answer; with `onlyReused`, only on a connection that carried a
    // request before.
    void answerNothing(const QString& method, const QString& pattern, bool onlyReused = false);
    void clearOverrides();
    // How long an idle connection stays open (1 second unless set); before start().
    void setKeepAliveSeconds(int seconds);

    QList<LoggedRequest> requests() const;
    // The logged requests of one method whose path begins with pathStart, oldest first.
    QList<LoggedRequest> requests(const QString& method, const QString& pathStart) const;
    void clearLog();

    // Hands out `text` in place of every text a person or a business names and a page shows
    // (names, e-mail addresses, addresses, phone numbers, descriptions, subjects, messages; see
    // hostileTextKeys()) in every JSON answer, so that a test can give the client markup, "&",
    // very long, right-to-left or emoji texts everywhere at once. Texts the client reads as
    // values (ids, states, roles, dates, amounts, currencies, paths) are left alone. Empty ends it.
    void setHostileText(const QString& text);
    // `value` with `text` in place of the texts setHostileText() replaces (for a session user a
    // test stores itself).
    static QJsonValue withHostileText(const QJsonValue& value, const QString& text);
    static const QSet<QString>& hostileTextKeys();

    // Runs `f` with the demo state locked.
    template <class F>
    auto withState(F&& f) {
        std::unique_lock lock(m_stateMutex);
        return f(*m_state);
    }

    // What the dispatcher does with one request (also used by in-process tests without sockets).
    DevResponse handle(DevRequest request);

private:
    struct Route {
        QString method;
        QString pattern;
        Handler handler;
        Access access = Access::Change;
    };
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<DemoState> m_state;
    mutable std::shared_mutex m_stateMutex;
    mutable std::mutex m_routesMutex;
    QList<Route> m_routes;
    QList<Route> m_overrides;
    struct Unanswered {
        QString method;
        QString pattern;
        bool onlyReused = false;
    };
    QList<Unanswered> m_unanswered;
    mutable std::mutex m_logMutex;
    QList<LoggedRequest> m_log;
    QString m_hostileText;  // under m_routesMutex
    int m_port = 0;
};

// Each feature adds its endpoints in a file of its own.
void installAuthRoutes(DevServer& server);
void installCatalogueRoutes(DevServer& server);
void installSalesRoutes(DevServer& server);
void installCustomerRoutes(DevServer& server);
void installSystemSettingsRoutes(DevServer& server);
void installDashboardRoutes(DevServer& server);
void installSettingsRoutes(DevServer& server);
void installInvoiceRoutes(DevServer& server);
void installSupportRoutes(DevServer& server);
void installUsersRolesRoutes(DevServer& server);
