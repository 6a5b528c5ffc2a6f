#pragma once

#include "models/app_user.h"

#include <QColor>
#include <QList>
#include <QString>

class MainPageFrame;
class QFrame;
class QLabel;
class QLayout;
class QPushButton;
class QScrollArea;
class QWidget;

// What the pages of the users feature share: their width kind, the look of their small parts,
// and the moves between them (the list, the roles, the add-user form and a user's profile are
// page objects pushed or swapped in place, not routes).
namespace UsersRolesKit {

enum class Kind { Desktop, Tablet, Mobile };

inline const QString kTitle = QStringLiteral("Users & Roles");
inline const QColor kInk = QColor::fromRgb(0x101828);
inline const QColor kMuted = QColor::fromRgb(0x667085);
inline const QColor kBorder = QColor::fromRgb(0xEAECF0);
inline const QColor kDanger = QColor::fromRgb(0xF04438);
inline const QColor kMenuText = QColor::fromRgb(0x344054);

// --- moves ---
// The add-user form of the kind, pushed on top.
void openAddUser(Kind kind);
// The roles page in place of the page on top: the width-switching one for the desktop kind,
// the fixed variant for the others.
void showRoles(Kind kind);
// The users list variant of the kind in place of the page on top.
void showUsers(Kind kind);
// Another user's profile, pushed on top.
void openUserProfile(const AppUser& user);

// --- parts ---
// The filled "Add User" button (object name "addUserButton").
QPushButton* addUserButton(QWidget* parent = nullptr);
// An outlined pager button with an arrow before ("Previous") or after ("Next") its label.
QPushButton* pagerButton(const QString& label, bool arrowAfter, QWidget* parent = nullptr);
// A one-pixel line in the border colour.
QFrame* hairline(QWidget* parent = nullptr);
// A white card with a light border and rounded corners.
QFrame* card(const QString& objectName, QWidget* parent = nullptr);
// The page frame of the kind around `body`: the drawer and header on desktop, else a top bar
// titled `title` with the drawer and `actions`.
MainPageFrame* frame(Kind kind, QWidget* body, const QString& title,
                     const QList<QWidget*>& actions = {});
// Takes every item out of `layout`, hiding and deleting its widgets.
void clearLayout(QLayout* layout);
// A label in a font and colour.
QLabel* text(const QString& text, const QFont& font, const QColor& color,
             QWidget* parent = nullptr);
// The page background behind `content`, which scrolls vertically inside the page margins.
QScrollArea* pageBody(QWidget* content, QWidget* parent = nullptr);
// A strip that scrolls sideways, laying `content` out at least `minWidth` wide (the width it
// is given when that is more).
QScrollArea* sideways(QWidget* content, int minWidth, QWidget* parent = nullptr);

}  // namespace UsersRolesKit
