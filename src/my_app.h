#pragma once

#include <QString>

class AppWindow;
class KeyValueStore;

// The root of the program: the window with the route table, the application-wide
// registrations, the theme and the locale, opened at the initial route.
class MyApp {
public:
    explicit MyApp(QString initialRoute);
    ~MyApp();

    // The first page: the role's home page for a stored session, else the sign-in page "/".
    static QString _getInitialRoute(const KeyValueStore& store);
    // Font family, palette and locale of the program.
    static void applyTheme();

    // Runs the registrations, installs the route table and opens the initial route.
    AppWindow* build();
    AppWindow* window() const { return m_window; }

private:
    QString m_initialRoute;
    AppWindow* m_window = nullptr;
};
