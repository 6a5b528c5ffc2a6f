#pragma once

#include <QString>

#include <QCoroTask>

#include <chrono>
#include <optional>

// Protects short secrets (the bearer token) for the current user of the computer.
//
// A secret is sealed with AES-256-GCM under a random per-user key. The key lives in the platform's
// credential store (Secret Service or KWallet, the Credential Manager, the Keychain), reached
// through QtKeychain. Where no credential store answers (a headless machine), the key stays in a
// file readable by its owner only, in the per-user configuration folder, as older versions kept
// it, never read or written through a symbolic link (OwnFile); a key found in that file is moved into the credential store once one answers. Protected
// texts start with a version prefix, so that a secret stored in the clear by an older version can
// be told apart and upgraded.
//
// openKeyStore() finds the key once at start-up, before anything reads the session; protect() and
// unprotect() then use the key in memory. A program that never opens the key store (tests, tools)
// uses the key file.
class SecretProtector {
public:
    enum class KeyPlace { NotOpened, CredentialStore, KeyFile };

    struct KeyStoreOptions {
        // The entry's service name in the credential store; tests use one of their own.
        QString service = QStringLiteral("Ovra");
        // How long one answer of the credential store is awaited before the key file is used. An
        // unlock prompt of the store counts into it.
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
    };

    // Finds the key: in the credential store, moved there from the key file, or newly made there;
    // else in the key file, which is said once on the console. Never throws.
    static QCoro::Task<KeyPlace> openKeyStore(KeyStoreOptions options);
    // Where openKeyStore found the key.
    static KeyPlace keyPlace();
    static QCoro::Task<KeyPlace> openKeyStore() { return openKeyStore(KeyStoreOptions()); }
    // Whether the key that sealed the last protected text outlives this run. It does not while
    // the key file can be neither read nor written (a link stands at its name): the token is
    // then sealed with a key kept in memory, and the next start will not open it.
    static bool lastSealIsKept();

    // The sealed text, or an empty text when no key can be had.
    static QString protect(const QString& secret);
    // The clear secret, or nothing when `stored` is not a protected text this user can open.
    static std::optional<QString> unprotect(const QString& stored);
    static bool isProtected(const QString& stored);

    // The folder of the key file; tests point it at a folder of their own. This also forgets a key
    // opened before, as at a new start of the program.
    static void setKeyDirectoryForTests(const QString& dir);
    static QString keyFilePath();
};
