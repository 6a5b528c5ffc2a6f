/*
 * Puts the program together around one main window. build() applies the theme, runs the
 * registrations, creates the window, and then gives the Navigator its page host and routes before
 * opening the first page. The first route is worked out separately from the stored session, by a
 * static method that needs no MyApp, so its result can be passed to the constructor.
 */
#include "my_app.h"

#include "bindings/app_binding.h"
#include "bindings/window_close_guard.h"
#include "platform/key_value_store.h"
#include "platform/widgets/app_style.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/font_loader.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "routes/app_views.h"
#include "services/auth_service.h"
#include "utils/role_access.h"

#include <QApplication>
#include <QFont>
#include <QLocale>
#include <QPalette>

MyApp::MyApp(QString initialRoute) : m_initialRoute(std::move(initialRoute)) {}

// The window belongs to this object, so callers of build() must not delete it.
MyApp::~MyApp() { delete m_window; }

QString MyApp::_getInitialRoute(const KeyValueStore& store) {
    if (!AuthService::holdsSignedInSession(store.all())) return QStringLiteral("/");
    const QJsonValue user = store.value(AuthService::kUserKey);
    // A stored user that is not an object is passed on as no user at all.
    const std::optional<QJsonObject> map =
        user.isObject() ? std::optional<QJsonObject>(user.toObject()) : std::nullopt;
    return RoleAccess::homeRouteFor(RoleAccess::roleFromUserMap(map));
}

void MyApp::applyTheme() {
    // The static initialiser loads the fonts on the first call only; the rest of the function runs
    // every time.
    static const bool fontsLoaded = (FontLoader::loadAll(), true);
    Q_UNUSED(fontsLoaded);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Without a QApplication the cast gives null, and only the fonts and locale are set.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        AppStyle::install();
        QFont font(FontLoader::kPlexSans);
        font.setPixelSize(14);
        app->setFont(font);
        QPalette palette = app->palette();
        palette.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
        palette.setColor(QPalette::Base, Qt::white);
        palette.setColor(QPalette::Text, QColor(0x10, 0x18, 0x28));
        palette.setColor(QPalette::WindowText, QColor(0x10, 0x18, 0x28));
        palette.setColor(QPalette::ButtonText, QColor(0x10, 0x18, 0x28));
        palette.setColor(QPalette::Highlight, QColor(0x06, 0x35, 0xD1));
        palette.setColor(QPalette::HighlightedText, Qt::white);
        app->setPalette(palette);
    }
}

AppWindow* MyApp::build() {
    // Later calls return the same window and repeat none of the set-up.
    if (m_window) return m_window;
    applyTheme();
    // The registrations run once, before the route table is installed and the first page built.
    AppBinding().dependencies();
    AppViews::install();
    m_window = new AppWindow();
    m_window->setWindowTitle(QString());
    WindowCloseGuard::install(m_window);
    Navigator& navigator = Navigator::instance();
    // The host and routes must be in place before offAllNamed, which needs them to show a page.
    navigator.setHost(m_window->pages());
    navigator.setRoutes(AppRoutes::routes());
    navigator.offAllNamed(m_initialRoute);
    return m_window;
}
