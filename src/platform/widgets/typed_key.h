#pragma once

#include <QString>

class QKeyEvent;
class QWidget;

// Keys that type (a scanner's digits, a person's letters), as against keys that move, edit or
// command. A scanner types like a keyboard, only much faster: the time of each key is what tells
// the two apart, so a key handed on keeps its own.
namespace TypedKey {

// The key puts a character in a text field: printable text that is not a blank, without Ctrl,
// Alt or Meta.
bool types(const QKeyEvent* event);

// The key is a modifier alone (Shift, which a scanner holds for capitals, Control, Alt...): it
// neither types nor breaks a run of typing.
bool onlyModifies(const QKeyEvent* event);

// The characters of a run of typed keys, each within kGapMs of the one before by the keys' own
// times: what a barcode scanner types before its Enter.
class Burst {
public:
    // Keys further apart than this are a person's typing; a scanner's come a few ms apart.
    static constexpr qint64 kGapMs = 50;
    // The shortest run taken as a code: a person may hit two keys and Enter at once.
    static constexpr int kMinLength = 3;

    // A key at `at` (ms, the window system's time) goes on with the run. A time that goes back
    // is another clock: a new start.
    bool follows(qint64 at) const;
    // `typed` went in at `at`: the run goes on, or starts anew after a pause.
    void add(const QString& typed, qint64 at);
    // Enter at `at` ends a scanner's code: the run is long enough and Enter follows it.
    bool endedBy(qint64 at) const { return m_text.size() >= kMinLength && follows(at); }
    const QString& text() const { return m_text; }
    void clear() { m_text.clear(); }

private:
    QString m_text;
    qint64 m_lastAt = 0;
};

// Sends a copy of the key press to `target`, with the key's own time.
void sendTo(QWidget* target, const QKeyEvent* event);

// While `popup` (a menu or a drop-down list, which takes every key while open) shows, a key
// that types goes on to `target`, and so do the keys after it, in order, Enter included; the
// popup closes as a tap outside it would once they stop (a pause, or Enter), and `target` takes
// the focus. So a scan begun over the popup lands whole where scans go. A popup that deletes
// itself on closing goes a moment after the last key.
void closesAndPassesOn(QWidget* popup, QWidget* target);

}  // namespace TypedKey
