#include "services/time_zones.h"

#include <QTimeZone>

#include <algorithm>

namespace {
QList<QByteArray>& store() {
    static QList<QByteArray> ids;
    return ids;
}
bool g_loaded = false;
}  // namespace

void TimeZones::load() {
    if (g_loaded) return;
    QList<QByteArray> ids = QTimeZone::availableTimeZoneIds();
    // Keep the IANA region identifiers (Area/Location), not the aliases like "UTC+01:00".
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [](const QByteArray& id) { return !id.contains('/'); }),
              ids.end());
    std::sort(ids.begin(), ids.end());
    store() = std::move(ids);
    g_loaded = true;
}

bool TimeZones::isLoaded() { return g_loaded; }

const QList<QByteArray>& TimeZones::ids() {
    load();
    return store();
}

bool TimeZones::isKnown(const QByteArray& id) {
    const auto& all = ids();
    return std::binary_search(all.begin(), all.end(), id);
}
