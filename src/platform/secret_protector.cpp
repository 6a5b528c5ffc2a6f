#include "platform/secret_protector.h"

#include "platform/own_file.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <QTimer>

#include <qt6keychain/keychain.h>
#include <QCoroTimer>

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {
const QString kSealPrefix = QStringLiteral("gcm1:");
// Written by older Windows builds with the system's own data protection. Such a text is still
// recognised as protected (never sent as a token), but no longer opened: signing in replaces it.
const QString kRetiredSealPrefix = QStringLiteral("dpapi1:");
// The credential store's entry, under the service name of KeyStoreOptions.
const QString kKeyEntryName = QStringLiteral("token-key");
constexpr int kSealKeyLen = 32;
constexpr int kSealNonceLen = 12;
constexpr int kSealTagLen = 16;

struct ProtectionKeyState {
    QString keyDir;  // empty: the user's configuration folder
    SecretProtector::KeyPlace place = SecretProtector::KeyPlace::NotOpened;
    QByteArray storeKey;  // the key taken from the credential store
    // A key for this run only, used while the key file can be neither read nor written.
    QByteArray runKey;
    bool lastSealKept = true;
    bool fileUseSaid = false;
};

ProtectionKeyState& protectionKeyState() {
    static ProtectionKeyState state;
    return state;
}

QByteArray randomSealKey() {
    QByteArray key(kSealKeyLen, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kSealKeyLen) != 1) return {};
    return key;
}

QByteArray readKeyFile() {
    // One byte more than a key: a longer file is no key (and costs no large read buffer).
    const OwnFile::ReadResult read =
        OwnFile::read(SecretProtector::keyFilePath(), kSealKeyLen + 1, OwnFile::Folder::Own);
    return read.status == OwnFile::Status::Done && read.bytes.size() == kSealKeyLen ? read.bytes
                                                                                    : QByteArray();
}

QByteArray readOrCreateKeyFile() {
    if (const QByteArray existing = readKeyFile(); !existing.isEmpty()) return existing;
    const QByteArray key = randomSealKey();
    if (key.isEmpty()) return {};
    if (OwnFile::write(SecretProtector::keyFilePath(), key, OwnFile::Folder::Own) !=
        OwnFile::Status::Done)
        return {};
    return key;
}

QByteArray sealingKey() {
    ProtectionKeyState& state = protectionKeyState();
    state.lastSealKept = true;
    if (state.place == SecretProtector::KeyPlace::CredentialStore) return state.storeKey;
    if (QByteArray key = readOrCreateKeyFile(); !key.isEmpty()) return key;
    // The token still works for this run; the next start will not open it.
    state.lastSealKept = false;
    if (state.runKey.isEmpty()) {
        state.runKey = randomSealKey();
        qWarning(
            "token protection: the key file could not be written; the token is kept for this run "
            "only");
    }
    return state.runKey;
}

// The keys that may have sealed a stored text, in the order to try them.
QList<QByteArray> openingKeys() {
    const ProtectionKeyState& state = protectionKeyState();
    QList<QByteArray> keys;
    if (state.place == SecretProtector::KeyPlace::CredentialStore) {
        keys << state.storeKey;
    } else if (QByteArray key = readKeyFile(); !key.isEmpty()) {
        keys << key;
    }
    if (!state.runKey.isEmpty()) keys << state.runKey;
    return keys;
}

// Whether a D-Bus session bus can be reached at all. Without one, the Secret Service and KWallet
// cannot answer, and asking would only wait (or start a bus of its own) for nothing.
bool sessionBusReachable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return true;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDir.isEmpty() &&
           QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus")));
#else
    return true;
#endif
}

struct KeychainAnswer {
    bool arrived = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QString text;  // what a read found
};

// Runs one credential-store job and awaits its answer for at most `timeout`. The job deletes
// itself once it has answered, also after the wait has ended; one that never answers goes with
// the application object, its parent.
QCoro::Task<KeychainAnswer> answerOf(QKeychain::Job* job, std::chrono::milliseconds timeout) {
    KeychainAnswer answer;
    QTimer wake;
    wake.setSingleShot(true);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(kKeyEntryName);
    QObject::connect(job, &QKeychain::Job::finished, &wake, [&answer, &wake](QKeychain::Job* done) {
        answer.arrived = true;
        answer.error = done->error();
        answer.errorText = done->errorString();
        if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done))
            answer.text = read->textData();
        wake.start(0);
    });
    wake.start(timeout);
    job->start();
    co_await wake;
    co_return answer;
}

QString failureOf(const KeychainAnswer& answer, std::chrono::milliseconds timeout) {
    if (!answer.arrived) return QStringLiteral("no answer within %1 ms").arg(timeout.count());
    return answer.errorText.isEmpty() ? QStringLiteral("error %1").arg(int(answer.error))
                                      : answer.errorText;
}

// Takes the key into the credential store: the key file's when there is one (it sealed the
// stored token: a file is only written while no store answers), else the store's, else a new
// one. Returns the key, or the reason why the store cannot keep it.
QCoro::Task<std::pair<QByteArray, QString>> keyInCredentialStore(
    SecretProtector::KeyStoreOptions options) {
    if (!sessionBusReachable()) co_return {QByteArray(), QStringLiteral("no D-Bus session bus")};
    QObject* owner = QCoreApplication::instance();
    const KeychainAnswer found =
        co_await answerOf(new QKeychain::ReadPasswordJob(options.service, owner), options.timeout);
    if (!found.arrived ||
        (found.error != QKeychain::NoError && found.error != QKeychain::EntryNotFound))
        co_return {QByteArray(), failureOf(found, options.timeout)};

    QByteArray storeKey;
    if (found.error == QKeychain::NoError) {
        storeKey = QByteArray::fromBase64(found.text.toLatin1());
        if (storeKey.size() != kSealKeyLen) storeKey.clear();  // not ours to use: replaced below
    }
    const QByteArray fileKey = readKeyFile();
    QByteArray key = fileKey.isEmpty() ? storeKey : fileKey;
    if (key.isEmpty()) key = randomSealKey();
    if (key.isEmpty()) co_return {QByteArray(), QStringLiteral("no random key")};
    if (key != storeKey) {
        auto* write = new QKeychain::WritePasswordJob(options.service, owner);
        write->setTextData(QString::fromLatin1(key.toBase64()));
        const KeychainAnswer written = co_await answerOf(write, options.timeout);
        if (!written.arrived || written.error != QKeychain::NoError)
            co_return {QByteArray(), failureOf(written, options.timeout)};
    }
    if (!fileKey.isEmpty() && OwnFile::remove(SecretProtector::keyFilePath(),
                                               OwnFile::Folder::Own) != OwnFile::Status::Done)
        qWarning(
            "token protection: the key is now in the credential store, but the old key file could "
            "not be removed");
    co_return {key, QString()};
}
}  // namespace

QCoro::Task<SecretProtector::KeyPlace> SecretProtector::openKeyStore(KeyStoreOptions options) {
    ProtectionKeyState& state = protectionKeyState();
    state.place = KeyPlace::NotOpened;
    state.storeKey.clear();
    const auto [key, failure] = co_await keyInCredentialStore(std::move(options));
    if (!key.isEmpty()) {
        state.storeKey = key;
        state.place = KeyPlace::CredentialStore;
        co_return state.place;
    }
    state.place = KeyPlace::KeyFile;
    if (!state.fileUseSaid) {
        state.fileUseSaid = true;
        qWarning(
            "token protection: no credential store answered (%s); the key is kept in %s, readable "
            "by "
            "this user only",
            qUtf8Printable(failure), qUtf8Printable(QDir::toNativeSeparators(keyFilePath())));
    }
    co_return state.place;
}

SecretProtector::KeyPlace SecretProtector::keyPlace() {
    return protectionKeyState().place;
}

bool SecretProtector::lastSealIsKept() { return protectionKeyState().lastSealKept; }

void SecretProtector::setKeyDirectoryForTests(const QString& dir) {
    ProtectionKeyState& state = protectionKeyState();
    state = ProtectionKeyState();
    state.keyDir = dir;
}

QString SecretProtector::keyFilePath() {
    QString dir = protectionKeyState().keyDir;
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        dir = QDir(dir).filePath(QStringLiteral("ovra"));
    }
    return QDir(dir).filePath(QStringLiteral("token.key"));
}

bool SecretProtector::isProtected(const QString& stored) {
    return stored.startsWith(kSealPrefix) || stored.startsWith(kRetiredSealPrefix);
}

QString SecretProtector::protect(const QString& secret) {
    const QByteArray key = sealingKey();
    if (key.isEmpty()) return {};
    const QByteArray clear = secret.toUtf8();
    QByteArray nonce(kSealNonceLen, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kSealNonceLen) != 1) return {};
    QByteArray cipher(clear.size(), '\0');
    QByteArray tag(kSealTagLen, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kSealNonceLen, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr,
                                 reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                                reinterpret_cast<const unsigned char*>(clear.constData()),
                                int(clear.size())) == 1;
    int finalLen = 0;
    ok = ok &&
         EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + len,
                             &finalLen) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kSealTagLen, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return {};
    return kSealPrefix + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

namespace {
std::optional<QByteArray> openWith(const QByteArray& key, const QByteArray& raw) {
    const QByteArray nonce = raw.left(kSealNonceLen);
    const QByteArray tag = raw.right(kSealTagLen);
    const QByteArray cipher = raw.mid(kSealNonceLen, raw.size() - kSealNonceLen - kSealTagLen);
    QByteArray clear(cipher.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int finalLen = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kSealNonceLen, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr,
                                 reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(clear.data()), &len,
                                reinterpret_cast<const unsigned char*>(cipher.constData()),
                                int(cipher.size())) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kSealTagLen,
                                  const_cast<char*>(tag.constData())) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(clear.data()) + len,
                                  &finalLen) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    clear.truncate(len + finalLen);
    return clear;
}
}  // namespace

std::optional<QString> SecretProtector::unprotect(const QString& stored) {
    if (!stored.startsWith(kSealPrefix)) return std::nullopt;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kSealPrefix.size()).toLatin1());
    if (raw.size() < kSealNonceLen + kSealTagLen) return std::nullopt;
    for (const QByteArray& key : openingKeys()) {
        if (const auto clear = openWith(key, raw)) return QString::fromUtf8(*clear);
    }
    return std::nullopt;
}
