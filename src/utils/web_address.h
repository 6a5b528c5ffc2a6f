#pragma once

#include <QString>

// Addresses the server gives as paths.
namespace WebAddress {

// `pathOrUrl` (trimmed) made absolute against the base address `base`: an "http://" or
// "https://" address (any letter case) unchanged, a path appended to the base with one "/"
// between; blank gives the empty text.
QString resolve(const QString& pathOrUrl, const QString& base);

}  // namespace WebAddress
