#pragma once

#include <QString>

#include <optional>

// Protects short secrets (the bearer token) for the current user of the computer.
//
// On Windows the user-scoped data protection of the system is used. Elsewhere the secret is
// sealed with AES-256-GCM under a random per-user key kept in a file readable by the owner only,
// in the per-user configuration folder. Protected texts start with a version prefix so that a
// secret stored in the clear by an older version can be told apart and upgraded.
class SecretProtector {
public:
    static QString protect(const QString& secret);
    // The clear secret, or nothing when `stored` is not a protected text this user can open.
    static std::optional<QString> unprotect(const QString& stored);
    static bool isProtected(const QString& stored);

    // The folder of the key file; tests point it at a folder of their own.
    static void setKeyDirectoryForTests(const QString& dir);
    static QString keyFilePath();
};
