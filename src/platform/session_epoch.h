#pragma once

#include <QtGlobal>

// The sessions of this run, counted: every sign-in and every sign-out begins a new one. A request
// remembers the session it was sent in; its answer, when it comes after that session ended,
// belongs to a user who is gone and reaches no one (see HttpClient::send).
namespace SessionEpoch {

quint64 current();
// Begins a new session (SessionEvents calls it on every sign-in and sign-out).
void advance();

}  // namespace SessionEpoch

// Thrown where an answer is awaited when it came after the session that sent its request ended.
// It is not a std::exception on purpose: no failure handler catches it, so nothing of the answer
// is shown, stored or changed; it only unwinds the coroutines that waited for it, which end there.
struct SessionEnded {};
