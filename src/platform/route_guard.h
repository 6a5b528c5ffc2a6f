#pragma once

#include <QString>

#include <optional>

// Decides, before a guarded route opens, whether another route opens in its place.
class RouteGuard {
public:
    virtual ~RouteGuard() = default;
    virtual std::optional<QString> redirect(const std::optional<QString>& route) const = 0;
};

// Registrations that run when a route opens (after its guard, before its page is built).
class RouteBinding {
public:
    virtual ~RouteBinding() = default;
    virtual void dependencies() = 0;
};
