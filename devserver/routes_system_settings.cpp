// The settings the service publishes for every business, among them the support contacts.
#include "dev_server.h"

using namespace Qt::Literals::StringLiterals;

namespace {

DevResponse systemSettings(const DevRequest& r, DemoState& s) {
    if (!s.userFor(r)) return DevResponse::unauthorized();
    // The phone number comes with blanks around it, as the service's settings form leaves it.
    const QJsonObject settings{{u"app_name"_s, u"Ovra"_s},
                               {u"supportphonenumber"_s, u"  +234 800 123 4567  "_s},
                               {u"supportemail"_s, u"support@ovra.test"_s},
                               {u"maintenance_mode"_s, false},
                               {u"default_currency"_s, u"NGN"_s}};
    return DevResponse::json(
        200, QJsonObject{{u"status"_s, u"success"_s}, {u"system_settings"_s, settings}});
}

}  // namespace

void installSystemSettingsRoutes(DevServer& server) {
    server.route(u"GET"_s, u"/api/system-settings"_s, systemSettings);
}
