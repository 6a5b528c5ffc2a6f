#pragma once

class QKeyEvent;
class QWidget;

// Keys that type (a scanner's digits, a person's letters), as against keys that move, edit or
// command. A scanner types like a keyboard, only much faster: the time of each key is what tells
// the two apart, so a key handed on keeps its own.
namespace TypedKey {

// The key puts a character in a text field: printable text that is not a blank, without Ctrl,
// Alt or Meta.
bool types(const QKeyEvent* event);

// Sends a copy of the key press to `target`, with the key's own time.
void sendTo(QWidget* target, const QKeyEvent* event);

// While `popup` (a menu or a drop-down list, which takes every key while open) shows, a key
// that types goes on to `target`, and so do the keys after it, in order, Enter included; the
// popup closes as a tap outside it would once they stop (a pause, or Enter), and `target` takes
// the focus. So a scan begun over the popup lands whole where scans go. A popup that deletes
// itself on closing goes a moment after the last key.
void closesAndPassesOn(QWidget* popup, QWidget* target);

}  // namespace TypedKey
