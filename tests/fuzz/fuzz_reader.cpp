/*
 * Holds the process-wide state that readers run against: the registered readers, the reader and
 * input under test, and the answer that requests receive. setUp signs in a session and installs a
 * responder that looks up the current answer at each request, so answerWith has to come before the
 * call it is meant for. Faults found by the checks end in report, which describes and saves the
 * current input and aborts; a sanitizer's death takes the same description through a callback.
 * Both depend on setCurrent having been called before the reader runs. The state is plain globals,
 * so a process can test one input at a time.
 */
#include "fuzz_reader.h"

#include "mutator.h"

#include "platform/api_config.h"
#include "platform/key_value_store.h"
#include "platform/registry.h"
#include "platform/secret_protector.h"
#include "services/auth_service.h"
#include "utils/api_exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#if defined(__has_include)
#if __has_include( \
    <sanitizer/common_interface_defs.h>) && (defined(__SANITIZE_ADDRESS__) || defined(OVRA_SANITIZE))
#include <sanitizer/common_interface_defs.h>
// The callback lives in the sanitizer runtime, so having the header is not enough: a build without
// a sanitizer would fail to link.
#define OVRA_FUZZ_DEATH_CALLBACK 1
#endif
#endif

namespace Fuzz {

namespace {
// A static inside a function is created on first use, so Readers objects in other source files can
// register before this file's own globals are initialised.
std::vector<Reader>& registry() {
    static std::vector<Reader> readers;
    return readers;
}

// Neither pointer owns anything; what they point to must outlive the run.
const Reader* g_reader = nullptr;
const Input* g_input = nullptr;
bool g_everyStatus = false;
std::size_t g_statusTurn = 0;

struct Answer {
    int status = 200;
    QByteArray body;
};
Answer g_answer;
QString g_faultFolder = QStringLiteral(".");

// The input as one line: printable ASCII as it is, everything else escaped, cut after 4 KiB.
QByteArray printable(const QByteArray& input) {
    QByteArray out;
    for (qsizetype i = 0; i < input.size() && i < 4096; ++i) {
        const unsigned char c = static_cast<unsigned char>(input[i]);
        // The backslash is escaped too, so a "\x" in the output always starts an escaped byte. A
        // newline becomes \x0a, padded to two digits, and a backslash \x5c.
        if (c >= 0x20 && c < 0x7f && c != '\\')
            out += char(c);
        else
            out += "\\x" + QByteArray::number(c, 16).rightJustified(2, '0');
    }
    if (input.size() > 4096) out += "...";
    return out;
}

// Where a faulty input is kept: the working folder, named after the reader.
void saveInput() {
    if (!g_reader || !g_input) return;
    const QString path =
        QDir(g_faultFolder)
            .absoluteFilePath(
                QStringLiteral("fuzz-fault-%1.bin").arg(QString::fromLatin1(g_reader->name)));
    QFile file(path);
    // Opening for writing empties the file, so a reader's newer fault replaces its older one. The
    // whole input is saved, even where the printed line was cut.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(g_input->bytes());
        std::fprintf(stderr,
                     "fuzz: the input is saved in %s; replay it with ovra-fuzz --replay %s %s\n",
                     qPrintable(path), qPrintable(path), g_reader->name);
    }
}

// Takes no arguments because it also serves as the sanitizer's callback. The status shown is the
// last one set by answerWith, or 200 if the reader never set one.
void describeInput() {
    if (!g_reader || !g_input) return;
    const QByteArray& bytes = g_input->bytes();
    std::fprintf(stderr, "fuzz: reader %s, answer status %d, input (%lld bytes): %s\n",
                 g_reader->name, g_answer.status, static_cast<long long>(bytes.size()),
                 printable(bytes).constData());
    saveInput();
}

void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // The readers' diagnostics would drown the figures; only fatal messages matter here.
    if (type == QtFatalMsg) std::fprintf(stderr, "fatal: %s\n", qPrintable(text));
}
}  // namespace

Readers::Readers(std::initializer_list<Reader> readers) {
    for (const Reader& reader : readers) registry().push_back(reader);
}

const std::vector<Reader>& Readers::all() {
    return registry();
}

// Names are compared exactly, and the first match wins if a name is registered twice.
const Reader* Readers::find(const QString& name) {
    for (const Reader& reader : registry())
        if (name == QLatin1StringView(reader.name)) return &reader;
    return nullptr;
}

void setUp() {
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so they have to
    // be static like the application itself.
    static int argc = 1;
    static char name[] = "ovra-fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir;
    if (!dir.isValid()) qFatal("fuzz: no temporary folder");

    qInstallMessageHandler(quietMessages);
    QStandardPaths::setTestModeEnabled(true);
    ApiConfig::setBaseUrl(
        QStringLiteral("https://api.fuzz.invalid"));  // never reached: see the responder
    // The key folder and the session file are redirected before the sign-in below, so that it
    // works on the temporary folder and not on a real session.
    SecretProtector::setKeyDirectoryForTests(QDir(dir.path()).filePath(QStringLiteral("keys")));
    KeyValueStore::resetInstanceForTests(QDir(dir.path()).filePath(QStringLiteral("session.json")));
    AuthService* auth = AuthService::findOrRegister();
    auth->login(QStringLiteral("fuzz-token"),
                QJsonObject{{QStringLiteral("id"), 1},
                            {QStringLiteral("company_id"), 1},
                            {QStringLiteral("role_name"), QStringLiteral("Admin")}});
    KeyValueStore::instance().flush();

    // Reads g_answer when a request arrives, not when installed. A call that sends three requests
    // gets the same answer three times.
    HttpClient::setResponder([](const ApiRequest&) {
        ApiResponse response;
        response.status = g_answer.status;
        response.body = g_answer.body;
        return response;
    });

#ifdef OVRA_FUZZ_DEATH_CALLBACK
    // A sanitizer ends the process without passing through report, so the input would otherwise go
    // unnamed.
    __sanitizer_set_death_callback(describeInput);
#endif
}

void tearDown() {
    HttpClient::setResponder({});
    // Clears the registry while the application object still exists, before static objects are
    // destroyed at exit.
    Registry::instance().clear();
    KeyValueStore::instance().flush();
}

void setFaultFolder(const QString& folder) {
    g_faultFolder = folder;
}

void setEveryStatus(bool every) {
    g_everyStatus = every;
}
bool everyStatus() {
    return g_everyStatus;
}

const QByteArray& Input::bytes() const {
    // An input has bytes, a parsed value or both from its constructor on, so the value is there
    // whenever the bytes are not. The text is written once and kept.
    if (!m_bytes) m_bytes = jsonText(m_value);
    return *m_bytes;
}

bool Input::json(QJsonValue& out) const {
    if (!m_parsed) {
        // Set before parsing, so a failure is remembered as well and the text is not parsed again.
        m_parsed = true;
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(*m_bytes, &error);
        if (error.error == QJsonParseError::NoError) {
            m_value = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
            m_isJson = true;
        } else {
            // A bare value at the top is read as the only element of a list.
            const QJsonDocument wrapped = QJsonDocument::fromJson("[" + *m_bytes + "]", &error);
            // The size check rejects what only the brackets made valid: "42" becomes [42] and
            // passes, while an empty input becomes [] and "1,2" becomes [1,2], and both are
            // refused.
            m_isJson = error.error == QJsonParseError::NoError && wrapped.array().size() == 1;
            if (m_isJson) m_value = wrapped.array().first();
        }
    }
    if (m_isJson) out = m_value;
    return m_isJson;
}

void setCurrent(const Reader* reader, const Input* input) {
    g_reader = reader;
    g_input = input;
}

void answerWith(int status, const QByteArray& body) {
    g_answer.status = status;
    g_answer.body = body;
}

void report(const QString& what) {
    std::fprintf(stderr, "fuzz: REPORT: %s\n", qPrintable(what));
    describeInput();
    // abort does not promise to flush streams. The signal it raises is what runAll counts as a
    // fault.
    std::fflush(stderr);
    std::abort();
}

void requireText(const QString& text, const char* what) {
    if (text.trimmed().isEmpty())
        report(QStringLiteral("%1 is blank").arg(QLatin1StringView(what)));
}

namespace detail {

void settleFailure(const AppError& error, Sentence sentence) {
    if (!error.message().trimmed().isEmpty()) return;
    // Only an ApiException may be blank here; any other AppError without a sentence is still
    // reported. The cast on a pointer yields null for those instead of throwing.
    if (sentence == Sentence::wordedByPage && dynamic_cast<const ApiException*>(&error)) return;
    report(QStringLiteral("a failure with a blank sentence"));
}

void foreignException(const char* what) {
    report(QStringLiteral("an exception that is not an AppError: %1").arg(QString::fromUtf8(what)));
}

std::size_t nextStatusTurn() {
    // With statuses {200, 422}, turns 0, 1 and 2 answer with 200, 422 and 200. Each forked reader
    // starts at 0, so the same seed also pairs the same inputs with the same statuses.
    return g_statusTurn++;
}

}  // namespace detail

}  // namespace Fuzz
