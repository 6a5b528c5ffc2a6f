#pragma once

#include <QMargins>

// The margin around page content: 16 at the sides, 24 at top and bottom.
namespace AppPadding {
inline const QMargins pagePadding = QMargins(16, 24, 16, 24);
}  // namespace AppPadding
