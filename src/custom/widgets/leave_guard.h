#pragma once

#include <QString>

#include <functional>

class QWidget;

// Leaving the session (signing out, closing the window) while a money write is on its way
// (MoneyWrites): its answer would reach no one, so the user is asked first, "A sale is still being
// recorded.", with "Wait" and `anywayText`. "Wait" lets the answer come to the user who made it
// (and lets them dismiss what it shows), then leaves; `anywayText` leaves at once, and the answer
// is dropped when it comes. Dismissing the question leaves nothing.
namespace LeaveGuard {

inline const QString kQuestion = QStringLiteral("A sale is still being recorded.");
inline const QString kWait = QStringLiteral("Wait");
inline const QString kSignOutAnyway = QStringLiteral("Sign out anyway");
inline const QString kCloseAnyway = QStringLiteral("Close anyway");

// True when no money write is on its way: the caller leaves now. Otherwise asks, returns false,
// and runs `leaveLater` as the user answers.
bool clearToLeave(const QString& anywayText, std::function<void()> leaveLater);

// Asks the same before `window` closes ("Close anyway").
void guardClose(QWidget* window);

// Runs `leave` now, or asks first.
inline void leave(const QString& anywayText, const std::function<void()>& leave) {
    if (clearToLeave(anywayText, leave)) leave();
}

}  // namespace LeaveGuard
