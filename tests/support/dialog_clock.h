#pragma once

#include <QtGlobal>

// The clock that times keys against a dialog's opening (a key that would press a button, pressed
// within the double-click interval after a dialog opened, presses nothing), as the tests see it:
// it stands in for the window system's clock, by which keys are stamped, and for the steady one.
// Unless a test holds it, each reading comes a person's pause after the one before, and every
// dialog opens long before any time stamp a key is given: every key a test presses is a
// deliberate one, however fast the machine. A test of quick keys holds it still (`Held`), moves it
// itself and stamps its keys by it (`now()`), so that "at once" and "after a pause" mean the same
// on a fast machine and on a slow one. Every test program starts with it.
namespace DialogClock {

// Puts the test clock in place of the steady one and the window system's.
void install();

// While one lives, the clock stands still unless the test moves it, ahead of every time stamp
// the window system or the other test helpers give.
class Held {
public:
    Held();
    ~Held();
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

// The time (ms) on the held clock, the time stamp of a key pressed now.
ulong now();

// Time passes: `ms` by the test clock.
void pass(qint64 ms);

// A person's pause before a deliberate key: longer than the double-click interval.
void pause();

// While one lives, keys are timed as in the program: against the steady clock, on the window
// system's clock learned from the stamps of the input itself.
class Steady {
public:
    Steady();
    ~Steady();
    Steady(const Steady&) = delete;
    Steady& operator=(const Steady&) = delete;
};

}  // namespace DialogClock
