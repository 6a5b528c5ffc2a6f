#pragma once

class QWidget;

// Keeps the keyboard focus where the user is when the widget holding it goes away or changes
// meaning. Qt passes the focus of a widget being hidden to the next one in the tab chain, and a
// scroll area then scrolls to it (a page jumps to its bottom); a reused row keeps the focus of
// what it showed before.
namespace FocusHandoff {
// When `from` or a widget inside it has the focus, gives it to `to` (which may accept no focus
// from the user; it does not scroll).
void passOn(QWidget* from, QWidget* to);
// passOn, then hides `widget`.
void hide(QWidget* widget, QWidget* to);
}  // namespace FocusHandoff
