/*
 * Holds a sorted list of zone ids, loaded at most once, and answers lookups from it or from a test
 * list that takes its place.
 */
#include "services/time_zones.h"

#include <QTimeZone>

#include <algorithm>

namespace {
QList<QByteArray>& store() {
    static QList<QByteArray> ids;
    return ids;
}
std::optional<QList<QByteArray>>& testIds() {
    static std::optional<QList<QByteArray>> ids;
    return ids;
}
bool g_loaded = false;
}  // namespace

void TimeZones::load() {
    if (g_loaded) return;
    QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    // Keep the IANA identifiers: the regions (Area/Location) and "UTC", not the fixed offsets
    // like "UTC+01:00".
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [](const QByteArray& id) { return !id.contains('/') && id != "UTC"; }),
              ids.end());
    std::sort(ids.begin(), ids.end());
    store() = std::move(ids);
    g_loaded = true;
}

bool TimeZones::isLoaded() {
    return g_loaded;
}

const QList<QByteArray>& TimeZones::ids() {
    // A test list wins without loading the system's, and an empty one still counts as set.
    if (testIds()) return *testIds();
    load();
    return store();
}

bool TimeZones::isKnown(const QByteArray& id) {
    // Binary search depends on the sorting done in `load()` and `setIdsForTests()`.
    const auto& all = ids();
    return std::binary_search(all.begin(), all.end(), id);
}

std::optional<int> TimeZones::offsetFromUtc(const QByteArray& id, const QDateTime& at) {
    // Checked before QTimeZone, which might accept an id outside the list, such as a fixed offset.
    if (!isKnown(id)) return std::nullopt;
    const QTimeZone zone(id);
    if (!zone.isValid()) return std::nullopt;
    return zone.offsetFromUtc(at);
}

void TimeZones::setIdsForTests(std::optional<QList<QByteArray>> ids) {
    if (ids) std::sort(ids->begin(), ids->end());
    testIds() = std::move(ids);
}
