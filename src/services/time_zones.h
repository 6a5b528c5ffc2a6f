#pragma once

#include <QByteArray>
#include <QList>

// The IANA time-zone database of the system, loaded once at start-up.
class TimeZones {
public:
    static void load();
    static bool isLoaded();
    // The known zone identifiers, sorted ("Africa/Lagos", ...).
    static const QList<QByteArray>& ids();
    static bool isKnown(const QByteArray& id);
};
