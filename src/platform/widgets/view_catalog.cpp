/*
 * Keeps one process-wide map from names to widget builders, filled through add and consulted by
 * build, which turns a missing entry, an empty builder or an argument of the wrong type into null
 * plus a warning.
 */
#include "platform/widgets/view_catalog.h"

#include <QWidget>

namespace {
std::map<QString, ViewCatalog::Build>& viewCatalogEntries() {
    // Constructed on the first call, so add works even from another file's static initialiser.
    static std::map<QString, ViewCatalog::Build> entries;
    return entries;
}
}  // namespace

void ViewCatalog::add(const QString& name, Build build) {
    viewCatalogEntries()[name] = std::move(build);
}

bool ViewCatalog::contains(const QString& name) {
    return viewCatalogEntries().count(name) > 0;
}

QWidget* ViewCatalog::build(const QString& name, const std::any& argument) {
    const auto it = viewCatalogEntries().find(name);
    QWidget* made = nullptr;
    if (it != viewCatalogEntries().end() && it->second) {
        // Only a mismatched std::any type is absorbed; other exceptions from a builder reach the
        // caller.
        try {
            made = it->second(argument);
        } catch (const std::bad_any_cast&) {
            made = nullptr;
        }
    }
    if (!made) qWarning("view catalog: nothing to build for %s", qPrintable(name));
    return made;
}

std::function<void()> ViewCatalog::action(const Actions& actions, const QString& name) {
    const auto it = actions.find(name);
    if (it == actions.end() || !it->second) return [] {};
    return it->second;
}
