#include "dev_server.h"

#include <httplib.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrl>

#include <QDir>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

namespace {
QString fromStd(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
std::string toStd(const QString& s) { return s.toUtf8().toStdString(); }

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    if (address.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return -1;
}

// Closes the server's end of the connection from `peerPort` to `localPort` at once, without an
// answer. The library then writes its answer to /dev/null, which stands in for the socket until
// it closes that descriptor itself.
void closeConnectionUnanswered(int localPort, int peerPort) {
    const QStringList descriptors =
        QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString& name : descriptors) {
        const int fd = name.toInt();
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localSize = sizeof local;
        socklen_t peerSize = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (portOf(local) != localPort || portOf(peer) != peerPort) continue;
        shutdown(fd, SHUT_RDWR);
        const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
        if (devNull >= 0) {
            dup2(devNull, fd);
            close(devNull);
        }
        return;
    }
}

// `text` as JSON writes it, quotes included: the writer's own escaping of an array's one item.
QByteArray jsonString(const QString& text) {
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}
}  // namespace

QString DevRequest::bearer() const {
    const QString auth = header(QStringLiteral("authorization"));
    if (!auth.startsWith(QLatin1String("Bearer "))) return {};
    return auth.mid(7).trimmed();
}

QJsonObject DevRequest::json() const { return QJsonDocument::fromJson(body).object(); }

DevResponse DevResponse::json(int status, const QJsonObject& body) {
    return json(status, QJsonDocument(body));
}

DevResponse DevResponse::json(int status, const QJsonDocument& body) {
    DevResponse r;
    r.status = status;
    r.body = body.toJson(QJsonDocument::Compact);
    return r;
}

DevResponse DevResponse::raw(int status, const QByteArray& body, const QString& contentType) {
    DevResponse r;
    r.status = status;
    r.body = body;
    r.contentType = contentType;
    return r;
}

DevResponse DevResponse::redirect(int status, const QString& location) {
    DevResponse r = raw(status, QByteArray(), QStringLiteral("text/plain"));
    r.headers.insert(QStringLiteral("Location"), location);
    return r;
}

DevResponse DevResponse::dropped() {
    DevResponse r;
    r.dropConnection = true;
    return r;
}

DevResponse DevResponse::unanswered() {
    DevResponse r;
    r.closeUnanswered = true;
    return r;
}

DevResponse DevResponse::unauthorized() {
    return json(401, QJsonObject{{QStringLiteral("message"), QStringLiteral("Unauthenticated.")}});
}

DevResponse DevResponse::error(int status, const QString& message) {
    return json(status, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                    {QStringLiteral("message"), message}});
}

struct DevServer::Impl {
    httplib::Server server;
    std::thread thread;
    std::mutex stopMutex;
    std::mutex connectionsMutex;
    std::map<int, int> requestsByPeerPort;  // requests seen from each client port
};

DevServer::DevServer(DemoState::Options options)
    : m_impl(std::make_unique<Impl>()), m_state(std::make_unique<DemoState>(std::move(options))) {
    installAuthRoutes(*this);
    installCatalogueRoutes(*this);
    installSalesRoutes(*this);
    installCustomerRoutes(*this);
    installSystemSettingsRoutes(*this);
    installDashboardRoutes(*this);
    installSettingsRoutes(*this);
    installInvoiceRoutes(*this);
    installSupportRoutes(*this);
    installUsersRolesRoutes(*this);

    auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
        DevRequest request;
        request.method = fromStd(req.method);
        // Keep the path as sent (still percent-encoded), so that an encoded "/" stays inside its
        // segment; the handlers get the decoded captures.
        const std::string target = req.target.empty() ? req.path : req.target;
        request.path = fromStd(target.substr(0, target.find('?')));
        for (const auto& [k, v] : req.headers) request.headers.insert(fromStd(k).toLower(), fromStd(v));
        for (const auto& [k, v] : req.params) request.query.insert(fromStd(k), fromStd(v));
        request.body = QByteArray::fromStdString(req.body);
        for (const auto& [name, file] : req.files) {
            if (file.filename.empty()) {
                request.formFields.insert(fromStd(name), fromStd(file.content));
            } else {
                request.files.append({fromStd(name), fromStd(file.filename), fromStd(file.content_type),
                                      QByteArray::fromStdString(file.content)});
            }
        }
        {
            std::lock_guard lock(m_impl->connectionsMutex);
            request.reusedConnection = m_impl->requestsByPeerPort[req.remote_port]++ > 0;
        }
        const QString method = request.method;
        const QString path = request.path;
        const bool reused = request.reusedConnection;
        DevResponse response = handle(std::move(request));
        {
            std::lock_guard lock(m_routesMutex);
            for (const Unanswered& rule : std::as_const(m_unanswered)) {
                if (rule.method != method || (rule.onlyReused && !reused)) continue;
                if (QRegularExpression(QRegularExpression::anchoredPattern(rule.pattern))
                        .match(path)
                        .hasMatch())
                    response.closeUnanswered = true;
            }
        }
        // Answers go out uncompressed: brotli at its default quality takes the server close to a
        // minute for the 20,000-product catalogue. The library decides on compression from the
        // request's Accept-Encoding after this handler returns; the request is the server's own
        // mutable object, handed to handlers as const.
        const_cast<httplib::Request&>(req).headers.erase("Accept-Encoding");
        if (response.beforeAnswer) response.beforeAnswer();
        if (response.closeUnanswered) {
            closeConnectionUnanswered(m_port, req.remote_port);
            return;
        }
        if (response.dropConnection) {
            // Promise a body, then close the connection before sending it.
            res.set_content_provider(
                64, "application/json",
                [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        res.status = response.status;
        for (auto it = response.headers.cbegin(); it != response.headers.cend(); ++it)
            res.set_header(toStd(it.key()), toStd(it.value()));
        res.set_content(response.body.toStdString(), toStd(response.contentType));
    };
    m_impl->server.set_keep_alive_timeout(1);
    // A request is read for as long as its client takes to send it. The library's five seconds
    // are shorter than a test client can stall on a loaded machine (sanitizers, many tests at
    // once): the server then closed the connection of a write it had not read yet, and the
    // client could only say that the write's outcome was unknown.
    constexpr int kPatienceSeconds = 120;
    m_impl->server.set_read_timeout(kPatienceSeconds, 0);
    m_impl->server.set_write_timeout(kPatienceSeconds, 0);
    // SO_REUSEADDR only: the library's default also sets SO_REUSEPORT, which lets a second
    // server bind a port already in use and share its requests.
    //
    // The library waits for the first request of a new connection no longer than for the next
    // one on a kept connection (the keep-alive time, a second), then closes it unread. A client
    // on a loaded machine can take longer than that between connecting and sending: its write
    // never reached the server, and the client, which had begun to send it, could only call its
    // outcome unknown. So a new connection is handed over only once its first bytes are there,
    // or after as long as a request may take to come.
    m_impl->server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const void*>(&yes), sizeof(yes));
        int patience = kPatienceSeconds;
        setsockopt(sock, IPPROTO_TCP, TCP_DEFER_ACCEPT, reinterpret_cast<const void*>(&patience),
                   sizeof(patience));
    });
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) {
        const std::string m = method;
        if (m == "GET") m_impl->server.Get(".*", dispatch);
        if (m == "POST") m_impl->server.Post(".*", dispatch);
        if (m == "PUT") m_impl->server.Put(".*", dispatch);
        if (m == "PATCH") m_impl->server.Patch(".*", dispatch);
        if (m == "DELETE") m_impl->server.Delete(".*", dispatch);
    }
}

DevServer::~DevServer() { stop(); }

bool DevServer::start(const QString& host, int port) {
    const std::string h = toStd(host);
    if (port == 0) {
        m_port = m_impl->server.bind_to_any_port(h);
        if (m_port <= 0) return false;
    } else {
        if (!m_impl->server.bind_to_port(h, port)) return false;
        m_port = port;
    }
    m_impl->thread = std::thread([this] { m_impl->server.listen_after_bind(); });
    while (!m_impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void DevServer::stop() {
    std::lock_guard lock(m_impl->stopMutex);
    if (m_impl->thread.joinable()) {
        m_impl->server.stop();
        m_impl->thread.join();
    }
}

QString DevServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }

void DevServer::route(const QString& method, const QString& pattern, Handler handler, Access access) {
    std::lock_guard lock(m_routesMutex);
    m_routes.append({method, pattern, std::move(handler), access});
}

void DevServer::override(const QString& method, const QString& pattern, Handler handler) {
    std::lock_guard lock(m_routesMutex);
    m_overrides.prepend({method, pattern, std::move(handler)});
}

DevServer::Handler DevServer::usual(const QString& method, const QString& pattern) const {
    std::lock_guard lock(m_routesMutex);
    for (const Route& r : m_routes)
        if (r.method == method && r.pattern == pattern) return r.handler;
    return {};
}

void DevServer::answerNothing(const QString& method, const QString& pattern, bool onlyReused) {
    std::lock_guard lock(m_routesMutex);
    m_unanswered.append({method, pattern, onlyReused});
}

void DevServer::clearOverrides() {
    std::lock_guard lock(m_routesMutex);
    m_overrides.clear();
    m_unanswered.clear();
}

void DevServer::setKeepAliveSeconds(int seconds) {
    m_impl->server.set_keep_alive_timeout(seconds);
}

QList<LoggedRequest> DevServer::requests() const {
    std::lock_guard lock(m_logMutex);
    return m_log;
}

QList<LoggedRequest> DevServer::requests(const QString& method, const QString& pathStart) const {
    std::lock_guard lock(m_logMutex);
    QList<LoggedRequest> out;
    for (const LoggedRequest& r : m_log)
        if (r.method == method && r.path.startsWith(pathStart)) out.append(r);
    return out;
}

void DevServer::clearLog() {
    std::lock_guard lock(m_logMutex);
    m_log.clear();
}

DevResponse DevServer::handle(DevRequest request) {
    {
        std::lock_guard lock(m_logMutex);
        m_log.append({request.method, request.path, request.headers, request.body, request.formFields,
                      request.files});
    }
    Handler chosen;
    Access access = Access::Change;
    {
        std::lock_guard lock(m_routesMutex);
        for (const QList<Route>* table : {&m_overrides, &m_routes}) {
            for (const Route& r : *table) {
                if (r.method != request.method) continue;
                // Match segment by segment on the encoded path so that an encoded "/" stays
                // inside its segment, then decode each captured group.
                const QRegularExpression re(QRegularExpression::anchoredPattern(r.pattern));
                const auto m = re.match(request.path);
                if (!m.hasMatch()) continue;
                request.params.clear();
                for (int i = 1; i <= m.lastCapturedIndex(); ++i)
                    request.params << QUrl::fromPercentEncoding(m.captured(i).toUtf8());
                chosen = r.handler;
                access = r.access;
                break;
            }
            if (chosen) break;
        }
    }
    if (!chosen) {
        return DevResponse::json(404, QJsonObject{{QStringLiteral("status"), QStringLiteral("error")},
                                                  {QStringLiteral("message"), QStringLiteral("Not found.")}});
    }
    QString hostile;
    {
        std::lock_guard lock(m_routesMutex);
        hostile = m_hostileText;
    }
    DevResponse response;
    if (access == Access::Read) {
        std::shared_lock lock(m_stateMutex);
        response = chosen(request, *m_state);
    } else {
        std::unique_lock lock(m_stateMutex);
        response = chosen(request, *m_state);
    }
    if (!hostile.isEmpty() && response.contentType.startsWith(QLatin1String("application/json"))) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(response.body, &error);
        if (error.error == QJsonParseError::NoError) {
            // A short stand-in goes through the JSON writer and the text itself is put in its
            // place once, already written as JSON: written out a thousand times over, a text of
            // 32,767 characters made an answer of tens of megabytes cost seconds of the test's
            // own process, many times that under the sanitizers.
            static const QString standIn = QStringLiteral("ovra-devserver-hostile-text-stand-in");
            const QJsonValue changed = withHostileText(
                doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object()), standIn);
            response.body = (changed.isArray() ? QJsonDocument(changed.toArray())
                                               : QJsonDocument(changed.toObject()))
                                .toJson(QJsonDocument::Compact);
            response.body.replace(jsonString(standIn), jsonString(hostile));
        }
    }
    return response;
}

void DevServer::setHostileText(const QString& text) {
    std::lock_guard lock(m_routesMutex);
    m_hostileText = text;
}

const QSet<QString>& DevServer::hostileTextKeys() {
    static const QSet<QString> keys = {
        // people and businesses
        QStringLiteral("name"), QStringLiteral("full_name"), QStringLiteral("fullName"),
        QStringLiteral("email"), QStringLiteral("phone"), QStringLiteral("phone_number"),
        QStringLiteral("phoneNumber"), QStringLiteral("contact_phone"), QStringLiteral("address"),
        QStringLiteral("location"), QStringLiteral("businessName"), QStringLiteral("businessEmail"),
        QStringLiteral("businessCategory"), QStringLiteral("business_type"), QStringLiteral("role"),
        QStringLiteral("cashier_name"), QStringLiteral("customerName"),
        QStringLiteral("customer_name"), QStringLiteral("customerEmail"),
        QStringLiteral("customer_email"), QStringLiteral("customerPhoneNumber"),
        QStringLiteral("customer_phone_number"), QStringLiteral("vendor"),
        // products and categories
        QStringLiteral("itemName"), QStringLiteral("productName"), QStringLiteral("category"),
        QStringLiteral("categoryName"), QStringLiteral("description"),
        // support, messages and the service's own texts
        QStringLiteral("subject"), QStringLiteral("first_message"),
        QStringLiteral("latest_message"), QStringLiteral("message"),
        QStringLiteral("type_of_issue"), QStringLiteral("ticket_number"),
        QStringLiteral("app_name"), QStringLiteral("supportemail"),
        QStringLiteral("supportphonenumber"), QStringLiteral("periodLabel")};
    return keys;
}

QJsonValue DevServer::withHostileText(const QJsonValue& value, const QString& text) {
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue& item : value.toArray()) out.append(withHostileText(item, text));
        return out;
    }
    if (!value.isObject()) return value;
    QJsonObject out = value.toObject();
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (it.value().isString() && !it.value().toString().isEmpty() &&
            hostileTextKeys().contains(it.key()))
            it.value() = text;
        else if (it.value().isObject() || it.value().isArray())
            it.value() = withHostileText(it.value(), text);
    }
    return out;
}
