#pragma once

#include "platform/controller.h"

#include <QString>

// The drawer's remembered section as the drawer sees it: which row is the active one, and what a
// tap on a row does. The application's own keeper of it lives above the kit and derives from this.
class DrawerSections : public Controller {
    Q_OBJECT
public:
    using Controller::Controller;

    virtual bool isActive(const QString& route) const = 0;
    // Opens the section of `route` and remembers it.
    virtual void changeRoute(const QString& route) = 0;

Q_SIGNALS:
    void currentRouteChanged(const QString& route);
};
