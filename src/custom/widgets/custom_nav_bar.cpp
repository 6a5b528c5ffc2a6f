#include "custom/widgets/custom_nav_bar.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/navtile.h"
#include "custom/widgets/page_frame_hooks.h"
#include "platform/drawer_sections.h"
#include "platform/widgets/navigator.h"
#include "utils/role_access.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kLogoWidth = 90;
constexpr int kRowGap = 8;

// The logo, 90 wide, drawn at the density of what it is painted on: a screen of scale 2 gets a
// picture of twice the pixels each way, as sharp as the icons beside it.
class NavLogo : public QWidget {
public:
    explicit NavLogo(QWidget* parent)
        : QWidget(parent), m_source(QStringLiteral(":/assets/logo.png")) {
        setObjectName(QStringLiteral("navLogo"));
        const int height = m_source.isNull()
                               ? 0
                               : qRound(m_source.height() * double(kLogoWidth) / m_source.width());
        setFixedSize(kLogoWidth, height);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_source.isNull()) return;
        QPainter p(this);
        // The density of the pixels painted on: the screen's, or that of a picture the bar is
        // rendered into (which the painter's scale carries, not the widget).
        const qreal ratio = std::max(p.device()->devicePixelRatioF(), p.deviceTransform().m11());
        if (m_scaled.isNull() || !qFuzzyCompare(m_scaled.devicePixelRatio(), ratio)) {
            m_scaled = m_source.scaled(QSizeF(size() * ratio).toSize(), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation);
            m_scaled.setDevicePixelRatio(ratio);
        }
        p.drawPixmap(0, 0, m_scaled);
    }

private:
    QPixmap m_source;
    QPixmap m_scaled;  // at the density it was last painted at
};
}  // namespace

CustomNavBar::CustomNavBar(QList<NavItem> entries, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customNavBar"));
    setFixedWidth(kWidth);
    CommonPieces::paintBackground(this, Qt::white);

    const PageFrameHooks& hooks = PageFrameHooks::get();
    m_nav = hooks.sections();
    const QSet<QString> allowed = RoleAccess::allowedRoutesFor(hooks.role());
    for (const NavItem& item : entries) {
        if (allowed.contains(item.route)) m_shown << item;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 32, 16, 32);
    column->setSpacing(0);

    column->addWidget(new NavLogo(this), 0, Qt::AlignLeft);
    column->addSpacing(32);

    auto addRow = [&](QChar icon, const QString& label, const QString& route) {
        auto* tile = new Navtile(icon, label, isShownActive(route), this);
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
        connect(m_nav, &DrawerSections::currentRouteChanged, this, &CustomNavBar::refreshActive);
}

Navtile* CustomNavBar::row(const QString& label) const {
    for (Navtile* tile : m_rows) {
        if (tile->label() == label) return tile;
    }
    return nullptr;
}

bool CustomNavBar::isShownActive(const QString& route) const {
    if (route.isEmpty()) return false;  // "Logout"
    if (!m_pageSection.isEmpty()) return route == m_pageSection;
    return m_nav && m_nav->isActive(route);
}

void CustomNavBar::setPageSection(const QString& route) {
    m_pageSection = route;
    refreshActive();
}

void CustomNavBar::refreshActive() {
    for (Navtile* tile : m_rows) tile->setActive(isShownActive(tile->property("route").toString()));
}

void CustomNavBar::tap(const QString& route) {
    Q_EMIT entryTapped(route);
    if (route.isEmpty()) {
        _logout();
        return;
    }
    if (!m_nav) {
        // The page that registered the shared controller is gone: take the next one.
        m_nav = PageFrameHooks::get().sections();
        if (!m_nav) return;
        connect(m_nav, &DrawerSections::currentRouteChanged, this, &CustomNavBar::refreshActive);
    }
    m_nav->changeRoute(route);
}

void CustomNavBar::_logout() {
    PageFrameHooks::get().signOut();
}
