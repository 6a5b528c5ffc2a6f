#include "platform/secret_protector.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#include <dpapi.h>
#else
#include <openssl/evp.h>
#include <openssl/rand.h>
#endif

namespace {
QString g_keyDir;

#ifdef Q_OS_WIN
const QString kPrefix = QStringLiteral("dpapi1:");
#else
const QString kPrefix = QStringLiteral("gcm1:");
constexpr int kKeyLen = 32;
constexpr int kNonceLen = 12;
constexpr int kTagLen = 16;

QByteArray loadOrCreateKey() {
    const QString path = SecretProtector::keyFilePath();
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray key = existing.read(kKeyLen + 1);
        if (key.size() == kKeyLen) return key;
    }
    QByteArray key(kKeyLen, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeyLen) != 1) return {};
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(key);
    if (!file.commit()) return {};
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return key;
}

QByteArray existingKey() {
    QFile file(SecretProtector::keyFilePath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    // One byte more than a key: a longer file is no key (and costs no large read buffer).
    const QByteArray key = file.read(kKeyLen + 1);
    return key.size() == kKeyLen ? key : QByteArray();
}
#endif
}  // namespace

void SecretProtector::setKeyDirectoryForTests(const QString& dir) { g_keyDir = dir; }

QString SecretProtector::keyFilePath() {
    QString dir = g_keyDir;
    if (dir.isEmpty()) {
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        dir = QDir(dir).filePath(QStringLiteral("ovra"));
    }
    return QDir(dir).filePath(QStringLiteral("token.key"));
}

bool SecretProtector::isProtected(const QString& stored) { return stored.startsWith(kPrefix); }

#ifdef Q_OS_WIN
QString SecretProtector::protect(const QString& secret) {
    const QByteArray clear = secret.toUtf8();
    DATA_BLOB in{static_cast<DWORD>(clear.size()),
                 reinterpret_cast<BYTE*>(const_cast<char*>(clear.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"ovra", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    const QByteArray sealed(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
    LocalFree(out.pbData);
    return kPrefix + QString::fromLatin1(sealed.toBase64());
}

std::optional<QString> SecretProtector::unprotect(const QString& stored) {
    if (!isProtected(stored)) return std::nullopt;
    QByteArray sealed = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    DATA_BLOB in{static_cast<DWORD>(sealed.size()), reinterpret_cast<BYTE*>(sealed.data())};
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    const QByteArray clear(reinterpret_cast<const char*>(out.pbData), int(out.cbData));
    LocalFree(out.pbData);
    return QString::fromUtf8(clear);
}
#else
QString SecretProtector::protect(const QString& secret) {
    const QByteArray key = loadOrCreateKey();
    if (key.isEmpty()) return {};
    const QByteArray clear = secret.toUtf8();
    QByteArray nonce(kNonceLen, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceLen) != 1) return {};
    QByteArray cipher(clear.size(), '\0');
    QByteArray tag(kTagLen, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceLen, nullptr) == 1 &&
              EVP_EncryptInit_ex(ctx, nullptr, nullptr,
                                 reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                                reinterpret_cast<const unsigned char*>(clear.constData()),
                                int(clear.size())) == 1;
    int finalLen = 0;
    ok = ok &&
         EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + len, &finalLen) ==
             1 &&
         EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagLen, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return {};
    return kPrefix + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

std::optional<QString> SecretProtector::unprotect(const QString& stored) {
    if (!isProtected(stored)) return std::nullopt;
    const QByteArray raw = QByteArray::fromBase64(stored.mid(kPrefix.size()).toLatin1());
    if (raw.size() < kNonceLen + kTagLen) return std::nullopt;
    const QByteArray key = existingKey();
    if (key.isEmpty()) return std::nullopt;
    const QByteArray nonce = raw.left(kNonceLen);
    const QByteArray tag = raw.right(kTagLen);
    const QByteArray cipher = raw.mid(kNonceLen, raw.size() - kNonceLen - kTagLen);
    QByteArray clear(cipher.size(), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0;
    int finalLen = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceLen, nullptr) == 1 &&
              EVP_DecryptInit_ex(ctx, nullptr, nullptr,
                                 reinterpret_cast<const unsigned char*>(key.constData()),
                                 reinterpret_cast<const unsigned char*>(nonce.constData())) == 1 &&
              EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(clear.data()), &len,
                                reinterpret_cast<const unsigned char*>(cipher.constData()),
                                int(cipher.size())) == 1 &&
              EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagLen,
                                  const_cast<char*>(tag.constData())) == 1 &&
              EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(clear.data()) + len,
                                  &finalLen) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) return std::nullopt;
    clear.truncate(len + finalLen);
    return QString::fromUtf8(clear);
}
#endif
