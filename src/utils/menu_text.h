#pragma once

#include <QString>

// Texts shown in menus, actions and buttons take "&" as the mark of a keyboard shortcut. A text
// that comes from the server or a person ("Health & Pharmacy") goes through `literal` first, so
// that it shows as written.
namespace MenuText {

inline QString literal(QString text) { return text.replace(QLatin1Char('&'), QLatin1String("&&")); }

}  // namespace MenuText
