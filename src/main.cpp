#include "my_app.h"
#include "platform/api_config.h"
#include "platform/key_value_store.h"
#include "platform/secret_protector.h"
#include "platform/widgets/app_window.h"
#include "services/auth_service.h"
#include "services/session_events.h"
#include "services/time_zones.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // 1. The window toolkit.
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Ovra"));
    QCoreApplication::setOrganizationName(QStringLiteral("Ovra"));
    ApiConfig::initFromArguments(QCoreApplication::arguments());

    // 2. The time-zone database.
    TimeZones::load();

    // 3. The session store, read before anything looks at it.
    KeyValueStore& store = KeyValueStore::instance();
    store.open(KeyValueStore::defaultPath());
    // The key of the stored token, from the platform's credential store (the key file without one).
    QCoro::waitFor(SecretProtector::openKeyStore());
    {
        AuthService session(store);
        if (session.getCurrentUser()) SessionEvents::instance().remember(session.companyId());
    }

    // 4. The first page, 5. the application.
    MyApp root(MyApp::_getInitialRoute(store));
    root.build()->showWithinScreen();
    const int code = app.exec();
    store.flush();
    return code;
}
