#pragma once

#include "custom/widgets/drawer_sections.h"

#include <QString>

// The drawer's remembered section. Shared by every drawer while it stays registered; it is
// registered for the page whose drawer was built first and leaves with that page. It follows
// the page on top of the navigation stack whenever that page is one of the drawer's sections.
class NavController : public DrawerSections {
    Q_OBJECT
    Q_PROPERTY(QString currentRoute READ currentRoute)
public:
    static inline const QString kInitialRoute = QStringLiteral("/dashboard");

    using DrawerSections::DrawerSections;

    // The registered controller, or a new one registered for the current page.
    static NavController* findOrRegister();

    QString currentRoute() const { return m_currentRoute; }
    bool isActive(const QString& route) const override { return m_currentRoute == route; }
    // Remembers `route` and opens it as a section (Navigator::openSection): the pages opened
    // since the home page close and the route opens on top of it. For the remembered route it
    // only returns to that section's page when another page covers it.
    void changeRoute(const QString& route) override;

    // Ends the session and opens the sign-in page; nothing is sent to the server. When the ended
    // session could not be saved, an error snackbar says so: the next start would find it.
    static void signOut();

    void onInit() override;

private:
    void _followTop();

    QString m_currentRoute = kInitialRoute;
};
