#pragma once

#include <QString>

#include <functional>
#include <optional>

class DrawerSections;
class QObject;

// The stored user as the header shows them.
struct HeaderUser {
    QString name;   // blank: the session's display name is shown
    QString email;  // blank: the session's e-mail is shown, else an em dash
    // The address of the user's own picture on the server; blank: the program's default picture.
    QString picture;
};

// What the drawer and the header take from the layers above the kit: the signed-in session, the
// drawer's remembered section and the own-profile page. The application sets them once at
// start-up; the kit knows no session store, record, controller or page of its own.
struct PageFrameHooks {
    // The signed-in session; currentUser gives none without a stored user.
    std::function<QString()> role;
    std::function<std::optional<HeaderUser>()> currentUser;
    std::function<QString()> displayName;
    std::function<std::optional<QString>()> email;
    std::function<bool()> isAuthenticated;
    // Ends the session on this computer (nothing is sent to the server), goes back to the
    // sign-in page and says so when the sign-out could not be saved.
    std::function<void()> signOut;
    // Calls `changed` on every change of the stored user or signed-in flag, while `receiver` lives.
    std::function<void(QObject* receiver, std::function<void()> changed)> watchSession;
    // The shared remembered section, or one made for the page being built.
    std::function<DrawerSections*()> sections;
    // Opens the stored user's own profile (not a second time while it is the page shown).
    std::function<void()> openOwnProfile;

    static const PageFrameHooks& get();
    static void set(PageFrameHooks hooks);
};
