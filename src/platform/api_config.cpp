/*
 * Holds the API base address for the whole process and derives other addresses from it. Start-up
 * arguments or the environment set it through setBaseUrl, and the other methods read it through
 * baseUrl(), so a change takes effect at their next call.
 */
#include "platform/api_config.h"

#include "utils/web_address.h"

#include <QProcessEnvironment>
#include <QUrl>

namespace {
// Empty means not set, and baseUrl() then gives the default. Stored without trailing slashes, so
// that a path starting with "/" can be appended directly.
QString g_base;

QString withoutTrailingSlash(QString s) {
    while (s.endsWith(QLatin1Char('/'))) s.chop(1);
    return s;
}
}  // namespace

QString ApiConfig::baseUrl() { return g_base.isEmpty() ? kDefaultBase : g_base; }

void ApiConfig::setBaseUrl(const QString& base) { g_base = withoutTrailingSlash(base.trimmed()); }

void ApiConfig::initFromArguments(const QStringList& arguments) {
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        // As the last argument the flag has no value and is passed over. The first usable flag
        // wins and keeps the environment from being read.
        if (arg == QLatin1String("--api-base") && i + 1 < arguments.size()) {
            setBaseUrl(arguments.at(i + 1));
            return;
        }
        if (arg.startsWith(QLatin1String("--api-base="))) {
            // 11 is the length of "--api-base=".
            setBaseUrl(arg.mid(11));
            return;
        }
    }
    const QString env = qEnvironmentVariable("OVRA_API_BASE");
    if (!env.trimmed().isEmpty()) setBaseUrl(env);
}

QString ApiConfig::uploadsBase() {
    const QString base = baseUrl();
    const int at = base.indexOf(QLatin1String("/api"));
    if (at >= 0) {
        QString s = base;
        return s.replace(at, 4, QStringLiteral("/uploads/"));
    }
    return base + QStringLiteral("/uploads/");
}

QString ApiConfig::absoluteUrl(const QString& pathOrUrl) {
    return WebAddress::resolve(pathOrUrl, baseUrl());
}

bool ApiConfig::isApiAddress(const QUrl& url) {
    const QUrl base(baseUrl());
    if (!url.isValid() || !base.isValid() || url.isRelative()) return false;
    if (url.scheme().compare(base.scheme(), Qt::CaseInsensitive) != 0) return false;
    if (url.host().compare(base.host(), Qt::CaseInsensitive) != 0) return false;
    // Fills in an omitted port, so an https address with port 443 written out matches a base
    // without one.
    const int defaultPort = base.scheme() == QLatin1String("https") ? 443 : 80;
    if (url.port(defaultPort) != base.port(defaultPort)) return false;
    // Compared after "." and ".." segments are resolved, so "/api/../admin" is not under "/api".
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path();
    QString prefix = base.adjusted(QUrl::NormalizePathSegments).path();
    while (prefix.endsWith(QLatin1Char('/'))) prefix.chop(1);
    // The added slash keeps "/apiary" from passing as being under "/api". A base without a path
    // accepts every path.
    return prefix.isEmpty() || path == prefix || path.startsWith(prefix + QLatin1Char('/'));
}
