#include "custom/widgets/custom_nav_bar.h"

#include "controllers/nav_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/navtile.h"
#include "platform/widgets/navigator.h"
#include "services/auth_service.h"
#include "utils/role_access.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
constexpr int kLogoWidth = 90;
constexpr int kRowGap = 8;
}  // namespace

CustomNavBar::CustomNavBar(QList<NavItem> entries, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customNavBar"));
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_nav = NavController::findOrRegister();
    AuthService* auth = AuthService::findOrRegister();
    const QSet<QString> allowed = RoleAccess::allowedRoutesFor(auth->userRole());
    for (const NavItem& item : entries) {
        if (allowed.contains(item.route)) m_shown << item;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 32, 16, 32);
    column->setSpacing(0);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("navLogo"));
    const QPixmap pixmap(QStringLiteral(":/assets/logo.png"));
    if (!pixmap.isNull())
        logo->setPixmap(pixmap.scaledToWidth(kLogoWidth, Qt::SmoothTransformation));
    logo->setFixedWidth(kLogoWidth);
    column->addWidget(logo, 0, Qt::AlignLeft);
    column->addSpacing(32);

    auto addRow = [&](QChar icon, const QString& label, const QString& route) {
        auto* tile =
            new Navtile(icon, label, !route.isEmpty() && m_nav && m_nav->isActive(route), this);
        tile->setProperty("route", route);
        connect(tile, &Navtile::clicked, this, [this, route] { tap(route); });
        m_rows << tile;
        column->addWidget(tile);
        column->addSpacing(kRowGap);
    };

    std::optional<NavItem> support;
    for (const NavItem& item : m_shown) {
        if (item.label == kContactSupport) {
            support = item;
            continue;
        }
        addRow(item.icon, item.label, item.route);
    }
    // The free height sits between the sections and the rows kept at the bottom.
    column->addStretch(1);
    if (support) addRow(support->icon, support->label, support->route);
    addRow(QChar(MaterialGlyph::logout), kLogout, QString());

    if (m_nav)
        connect(m_nav, &NavController::currentRouteChanged, this, &CustomNavBar::refreshActive);
}

Navtile* CustomNavBar::row(const QString& label) const {
    for (Navtile* tile : m_rows) {
        if (tile->label() == label) return tile;
    }
    return nullptr;
}

void CustomNavBar::refreshActive() {
    for (Navtile* tile : m_rows) {
        const QString route = tile->property("route").toString();
        tile->setActive(!route.isEmpty() && m_nav && m_nav->isActive(route));
    }
}

void CustomNavBar::tap(const QString& route) {
    Q_EMIT entryTapped(route);
    if (route.isEmpty()) {
        _logout();
        return;
    }
    if (!m_nav) {
        // The page that registered the shared controller is gone: take the next one.
        m_nav = NavController::findOrRegister();
        connect(m_nav, &NavController::currentRouteChanged, this, &CustomNavBar::refreshActive);
    }
    m_nav->changeRoute(route);
}

void CustomNavBar::_logout() {
    // Clears the stack, this page included (deleted later).
    NavController::signOut();
}
