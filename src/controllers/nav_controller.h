#pragma once

#include "platform/drawer_sections.h"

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
    // Remembers `route` and opens it as a section (PageRoutes::openSection): the pages opened
    // since the home page close and the route opens on top of it. For the remembered route it
    // only returns to that section's page when another page covers it. A tap that would close
    // the page whose controller has a money write on its way asks first (LeaveGuard).
    void changeRoute(const QString& route) override;

    // Ends the session and opens the sign-in page; nothing is sent to the server, and the
    // snackbars the ended session left are dropped. When the session file still holds the ended
    // session (it could not be written), an error snackbar says that the next start may find it.
    static void signOut();

    void onInit() override;

private:
    // changeRoute, once nothing stands in the way.
    void _go(const QString& route);
    void _followTop();

    QString m_currentRoute = kInitialRoute;
};
