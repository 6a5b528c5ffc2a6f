#pragma once

class QWidget;

// Keeps the keyboard focus where the user is when the widget holding it goes away or changes
// meaning. Qt passes the focus of a widget being hidden or disabled to the next one in the tab
// chain (a row's delete button, a drawer entry, a whole page with its ring), and a scroll area
// then scrolls to it (a page jumps to its bottom); a reused row keeps the focus of what it
// showed before.
namespace FocusHandoff {
// When `from` or a widget inside it has the focus, gives it to `to` (which may accept no focus
// from the user; it does not scroll). A focus the keyboard brought keeps its ring on `to`.
void passOn(QWidget* from, QWidget* to);
// passOn, then hides `widget`.
void hide(QWidget* widget, QWidget* to);

// Each time `page` is shown (after the page stack has placed the focus on the first control it
// finds), unless the focus is already inside `area` or a dialog or menu is open: gives the focus
// to `first`, or with none to the first text field of `area` that Tab reaches, or to `area`
// itself, where a key does nothing.
void focusOnShow(QWidget* page, QWidget* area, QWidget* first = nullptr);

// The rule for every other widget, installed on the application once (later calls do nothing):
// the focus of a widget that is hidden or disabled stays with the nearest container still shown
// (above any scroll area's content, which would scroll to it), without a ring, where a key does
// nothing; the page then hands it on as it sees fit. A widget disabled for a while (a button
// while its request runs) gets the focus back when it is enabled again, with its ring when the
// keyboard had brought it, unless the user has moved the focus meanwhile.
void install();
}  // namespace FocusHandoff
