/*
 * Joins a server-given path to the base as plain text; an address that already names its scheme
 * never touches the base.
 */
#include "utils/web_address.h"

namespace WebAddress {

QString resolve(const QString& pathOrUrl, const QString& base) {
    const QString p = pathOrUrl.trimmed();
    if (p.isEmpty()) return {};
    if (p.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        p.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return p;
    if (p.startsWith(QLatin1Char('/'))) return base + p;
    return base + QLatin1Char('/') + p;
}

}  // namespace WebAddress
