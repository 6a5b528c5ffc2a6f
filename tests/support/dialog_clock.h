#pragma once

#include <QtGlobal>

// The clock that times keys against a dialog's opening (a key that would press a button within
// the double-click interval after a dialog opened presses nothing), as the tests see it. Unless a
// test holds it, each reading comes a person's pause after the one before, so that every key a
// test presses is a deliberate one, however fast the machine. A test of quick keys holds it still
// (`Held`) and moves it itself, so that "at once" and "after a pause" mean the same on a fast
// machine and on a slow one. Every test program starts with it.
namespace DialogClock {

// Puts the test clock in place of the steady one.
void install();

// While one lives, the clock stands still unless the test moves it.
class Held {
public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

// Time passes: `ms` by the test clock.
void pass(qint64 ms);

// A person's pause before a deliberate key: longer than the double-click interval.
void pause();

}  // namespace DialogClock
