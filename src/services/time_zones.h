#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>

#include <optional>

// The IANA time-zone database of the system, loaded once at start-up.
class TimeZones {
public:
    static void load();
    static bool isLoaded();
    // The known zone identifiers, sorted ("Africa/Lagos", ..., "UTC", ...).
    static const QList<QByteArray>& ids();
    static bool isKnown(const QByteArray& id);
    // The zone's offset from UTC in seconds at `at` (summer time included); none for a zone the
    // database does not know.
    static std::optional<int> offsetFromUtc(const QByteArray& id, const QDateTime& at);

    // Tests: a database that knows exactly `ids` (offsets still come from the system's data);
    // none restores the system's database.
    static void setIdsForTests(std::optional<QList<QByteArray>> ids);
};
