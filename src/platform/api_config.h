#pragma once

#include <QString>
#include <QStringList>

class QUrl;

// The one local setting: the API base address (scheme, host and port). Taken from the command
// line ("--api-base URL"), else from the environment variable OVRA_API_BASE, else the address
// of the local development server.
class ApiConfig {
public:
    static inline const QString kDefaultBase = QStringLiteral("http://127.0.0.1:8787");

    static QString baseUrl();
    static void setBaseUrl(const QString& base);
    // Reads "--api-base URL" or "--api-base=URL" from the arguments, then the environment.
    static void initFromArguments(const QStringList& arguments);

    // The uploads address of the server: the base address with its first "/api" replaced by
    // "/uploads/" when it has one, else the base address followed by "/uploads/".
    static QString uploadsBase();
    // A server-given path made absolute against the base address; "http(s)" addresses unchanged
    // (see WebAddress::resolve).
    static QString absoluteUrl(const QString& pathOrUrl);
    // Whether `url` is an address of the API itself: the scheme, host and port of the base
    // address, and a path under its path. Only such addresses may be sent the session's token.
    static bool isApiAddress(const QUrl& url);
};
