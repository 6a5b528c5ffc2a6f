#pragma once

#include "platform/nav_item.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class DrawerSections;
class Navtile;

// The navigation drawer, 245 wide: the logo, the sections the signed-in role may open (the
// remembered one highlighted), "Contact Support" at the bottom, and "Logout".
class CustomNavBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 245;
    static inline const QString kContactSupport = QStringLiteral("Contact Support");
    static inline const QString kLogout = QStringLiteral("Logout");

    explicit CustomNavBar(QList<NavItem> entries = NavItem::mainEntries(),
                          QWidget* parent = nullptr);

    // On a page that is no section of its own (the own profile, opened from the header): the
    // section the page shows as, whose row is the active one instead of the section opened
    // before it. Empty: the remembered section's row, as on every section's pages.
    void setPageSection(const QString& route);

    // The rows in order, "Logout" last.
    QList<Navtile*> rows() const { return m_rows; }
    Navtile* row(const QString& label) const;

Q_SIGNALS:
    // A row was tapped (before its action runs); the route is empty for "Logout".
    void entryTapped(const QString& route);

private:
    void tap(const QString& route);
    void refreshActive();
    bool isShownActive(const QString& route) const;
    void _logout();

    QList<NavItem> m_shown;
    QString m_pageSection;
    QList<Navtile*> m_rows;
    QPointer<DrawerSections> m_nav;
};
