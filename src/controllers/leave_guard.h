#pragma once

#include "services/writes_on_their_way.h"

#include <QList>
#include <QString>

#include <functional>

// Leaving while a write is on its way (WritesOnTheirWay: a sale, an invoice, a payment, a form's
// save) whose outcome would then reach no one: ending the session (signing out, closing the
// window), or closing the page of the object that tells it. The user is asked first, in words that
// name the write ("A sale is still being recorded."), with "Wait" and `anywayText`. "Wait" lets the
// answer come to the user who made it (and lets them dismiss what it shows; the session ends only
// once its snackbars have gone too), then leaves; `anywayText` leaves at once, and the answer is
// dropped when it comes. Dismissing the question leaves nothing.
namespace LeaveGuard {

inline const QString kWait = QStringLiteral("Wait");
inline const QString kSignOutAnyway = QStringLiteral("Sign out anyway");
inline const QString kCloseAnyway = QStringLiteral("Close anyway");
inline const QString kLeaveAnyway = QStringLiteral("Leave anyway");
// Shown under the question as soon as something is typed or scanned while it is open.
inline const QString kTypedNotTaken =
    QStringLiteral("What you typed or scanned was not taken: answer this question first.");

// The question's words: one sentence per kind of write on its way.
QString question(const QList<WritesOnTheirWay::Kind>& kinds);

// True when the session has no money write on its way: the caller leaves now. Otherwise asks,
// returns false, and runs `leaveLater` as the user answers.
bool clearToLeave(const QString& anywayText, std::function<void()> leaveLater);

// The same for closing the navigation entries `scopes` (Navigator::scopesAbove): asks only about
// the writes whose sender belongs to one of them ("Leave anyway").
bool clearToClose(const QList<int>& scopes, std::function<void()> leaveLater);

// Runs `leave` now, or asks first.
inline void leave(const QString& anywayText, const std::function<void()>& leave) {
    if (clearToLeave(anywayText, leave)) leave();
}

}  // namespace LeaveGuard
