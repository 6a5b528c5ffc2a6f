#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>

class QScrollBar;
class QWidget;

// Input delivered as the window system delivers it: the event enters at the window, so that Qt's
// own handling (the keyboard focus a wheel gives, routing to the widget under the pointer,
// propagation to its parents) runs before the program sees it. An event sent straight to a
// widget skips all of that.
//
// A person presses what the screen shows ready, so every press here first waits (as long as a
// test waits for anything) until what it aims at takes input: shown, enabled, in a shown window
// that no modal window blocks, and, for the pointer, with nothing else on top where it lands (a
// dialog's barrier, a veil, another part laid over it, an open popup that takes the next press).
// Whether the window is the active one is the window manager's to say, and input reaches a window
// without one (a till with no window manager): the tests that need the keyboard focus make the
// window active themselves. A press on a machine too busy to have shown its control yet thus lands
// on the control, never on what happens to lie there. When the control never takes input the press
// is made anyway, a warning says why, and the call returns false: a test that means to press what
// takes no input says so with `pressAnyway`.
namespace WindowInput {

// Why `target` would not take a press at `inTarget` (its centre when not given) now (empty: it
// would).
QString refusal(const QWidget* target, QPoint inTarget);
QString refusal(const QWidget* target);

// Waits until `target` takes a press at `inTarget` (its centre when not given); false, with a
// warning that says why, when it does not in time.
bool waitForInput(const QWidget* target, QPoint inTarget);
bool waitForInput(const QWidget* target);

// Waits until `window`'s keys reach it: shown, and blocked by no modal window.
bool waitForKeys(const QWidget* window);

// A click of the left button at `inTarget` of `target` (its centre when not given) made at once,
// whether it takes input or not: for a test of what a press on a disabled or covered control
// does (nothing). Returns the widget the press reached, which shows that it was handled: a
// disabled control takes its press and does nothing with it; a dialog's barrier over it takes it
// in its place.
QWidget* pressAnyway(QWidget* target, QPoint inTarget);
QWidget* pressAnyway(QWidget* target);

// One turn of the mouse wheel (`angleDelta`, 120 per notch; negative y scrolls down) with the
// pointer at `inWindow` of `window` (a top-level widget), handled before this returns.
void turnWheelAt(QWidget* window, QPoint inWindow, QPoint angleDelta,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The same with the pointer at the centre of `target`.
void turnWheel(QWidget* target, QPoint angleDelta,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// A press and release of the left button at `inTarget` of `target` (its centre when not given),
// entering at its window, once `target` takes input there; the focus moves as a click moves it.
// False when it never took input (the click was made anyway) or, for a button that opens no menu,
// when the click did not click it. `target` may be a window, to click whatever lies at a point of
// it.
bool click(QWidget* target, QPoint inTarget);
bool click(QWidget* target);

// `count` clicks of the left button at `inWindow` of `window` (a top-level widget), `msApart` by
// the window system's clock, after a pause since the last clicks given here: within the double
// click interval they are a double or triple click, as on the window system. Each click is
// handled before the next one comes.
void clicks(QWidget* window, QPoint inWindow, int count, int msApart);

// A key pressed and released at `window` (a top-level widget): it reaches whatever has the
// keyboard focus there, as typing does. Returns the widget the press reached (null when none
// did), which shows that it was handled.
QWidget* pressKey(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The same, with the press and the release stamped `at` (ms, the window system's time), for a
// test that times its keys itself (DialogClock).
void pressKeyAt(QWidget* window, ulong at, int key,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// One press or release (`type`) of `key` at `window`, stamped `at`, handled before this returns;
// `autoRepeat` marks it as the window system marks the repeats of a key held down. It is sent at
// once, with no wait: a key held down goes on reaching the window whatever its press opened.
void sendKey(QWidget* window, QEvent::Type type, int key, ulong at, bool autoRepeat = false,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Types `text` at `window` one key at a time (letters, digits and punctuation without Shift),
// `msBetweenKeys` apart by the keys' own times, after a pause since the last keys typed here: a
// barcode scanner's pace by default, a person's with some 200 ms. The times are the keys' own,
// not the clock's, so that a slow machine never stretches a scan into a person's typing.
void type(QWidget* window, const QString& text, int msBetweenKeys = 5);

// A barcode scanner's burst: `code` typed as above, then Enter at the same pace (at a person's
// pace, typing ended with Enter).
void scan(QWidget* window, const QString& code, int msBetweenKeys = 5);

// Presses Tab at the window of `target` until `target` has the keyboard focus; false when it
// does not get it within `most` presses.
bool tabTo(QWidget* target, int most = 60);

// Takes the handle of `bar` with the left button, moves it `pixels` along the bar in a few steps
// and lets go, at its window; false when the bar shows no handle to take.
bool dragScrollBar(QScrollBar* bar, int pixels);

// Scrolls every scroll area around `target` until the whole of it can be seen, as a person scrolls
// a page to what they are about to press, once the page is laid out; false when it does not come
// into view.
bool bringIntoView(QWidget* target);

// Whether the whole of `target` can be seen where it is: inside the window and inside the part
// of every scroll area around it that is in view.
bool wholeInView(const QWidget* target);

}  // namespace WindowInput
