#pragma once

#include <QString>

#include <any>
#include <functional>
#include <map>

class QWidget;

// The names of what the catalog builds.
namespace ViewNames {
// Pages pushed by the category controller: the add form (no argument), the edit form and the
// view page (a ProductCategory).
inline const QString addCategory = QStringLiteral("addCategory");
inline const QString editCategory = QStringLiteral("editCategory");
inline const QString viewCategory = QStringLiteral("viewCategory");
// The product confirmations of the inventory list and details (contents for ConfirmActionDialog
// that close with true on confirm).
inline const QString confirmProductActivate = QStringLiteral("confirmProductActivate");
inline const QString confirmProductDeactivate = QStringLiteral("confirmProductDeactivate");
inline const QString confirmProductDelete = QStringLiteral("confirmProductDelete");
// The dialog after a recorded sale (Actions "print" and "share"; each closes the dialog first).
inline const QString paymentSuccess = QStringLiteral("paymentSuccess");
}  // namespace ViewNames

// The pages and dialog contents that controllers open without knowing the views that draw them.
// The views' side registers a builder under a name at start-up (AppViews); a controller builds
// by that name and pushes or opens the result itself. The argument is whatever the entry's
// builder expects (a category, the actions of a dialog).
class ViewCatalog {
public:
    using Build = std::function<QWidget*(const std::any& argument)>;
    // Actions a controller hands to a dialog it opens, by name ("print", "share").
    using Actions = std::map<QString, std::function<void()>>;

    // Registers (or replaces) the builder of `name`.
    static void add(const QString& name, Build build);
    static bool contains(const QString& name);
    // A new widget from the builder of `name`; null, with a warning, when none is registered
    // or the builder refuses the argument.
    static QWidget* build(const QString& name, const std::any& argument = {});

    // The entry of `actions` named `name`, or one that does nothing.
    static std::function<void()> action(const Actions& actions, const QString& name);
};
