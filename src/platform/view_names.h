#pragma once

#include <QString>

#include <functional>
#include <map>

// The names under which the views build the pages and dialog contents that controllers open
// without knowing the views that draw them (PageRoutes::pushView and
// UserQuestions::openView).
namespace ViewNames {
// Pages pushed by the category controller: the add form (no argument), the edit form and the
// view page (a ProductCategory).
inline const QString addCategory = QStringLiteral("addCategory");
inline const QString editCategory = QStringLiteral("editCategory");
inline const QString viewCategory = QStringLiteral("viewCategory");
// The dialog after a recorded sale (ViewActions "print" and "share"; each closes the dialog
// first).
inline const QString paymentSuccess = QStringLiteral("paymentSuccess");
}  // namespace ViewNames

// Actions a controller hands to a dialog it opens by name ("print", "share").
using ViewActions = std::map<QString, std::function<void()>>;
