#pragma once

#include "platform/view_names.h"

#include <QString>

#include <any>
#include <functional>
#include <map>

class QWidget;

// The pages and dialog contents that controllers open without knowing the views that draw them.
// The views' side registers a builder under a name at start-up (AppViews); a controller builds
// by that name and pushes or opens the result itself. The argument is whatever the entry's
// builder expects (a category, the actions of a dialog).
class ViewCatalog {
public:
    using Build = std::function<QWidget*(const std::any& argument)>;
    using Actions = ViewActions;

    // Registers (or replaces) the builder of `name`.
    static void add(const QString& name, Build build);
    static bool contains(const QString& name);
    // A new widget from the builder of `name`; null, with a warning, when none is registered
    // or the builder refuses the argument.
    static QWidget* build(const QString& name, const std::any& argument = {});

    // The entry of `actions` named `name`, or one that does nothing.
    static std::function<void()> action(const Actions& actions, const QString& name);
};
