#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QWidget;

// Snackbars at the top of the window, over everything in it (dialogs and their dimmed barriers
// too): a title and a message on a coloured bar, closed after `durationMs` or by
// Navigator::goBack(). Snackbars queue: a new one waits until the one showing
// has gone, unless it asks to replace it (which also drops the queued ones). A message is one at
// a time: asked for again while it shows or waits, it is renewed in its place (the new texts, its
// time started again) instead of queueing a second copy. A message given a key is the same
// message whatever its words; one without a key is the same when its title and text are.
class Snackbar {
public:
    struct Options {
        QString title;
        QString message;
        QColor background = QColor(0xFF, 0x22, 0xC5, 0x5E);
        QColor foreground = Qt::white;
        QIcon icon;
        int durationMs = 3000;
        bool atBottom = false;  // at the bottom of the window instead of the top
        int cornerRadius = 10;
        int margin = 16;              // from the window's edges
        bool dismissible = false;     // a click on the bar closes it
        bool replaceShowing = false;  // close the one showing and drop the queue first
        // Names a message that is renewed rather than repeated, whatever its words (none: the
        // same title and text are the same message).
        QString key = {};
    };

    // Controllers and pages tell notices through UserNotices, which draws them with this.
    static void show(const Options& options);

    static bool isShowing();
    // Closes the one showing; the next queued one then shows.
    static void closeCurrent();
    // Drops the queued snackbars and closes the one showing.
    static void clearAll();
    // Closes the message with `key`, showing or queued; the next queued one then shows.
    static void dismiss(const QString& key);
    // How many wait behind the one showing (tests).
    static int queuedCount();
    // What is showing now (tests).
    static QString currentTitle();
    static QString currentMessage();
    // The last snackbar asked for, whether it still shows, waits or has gone; empty once they
    // were all cleared (tests: a test that reads it late still reads what was told).
    static QString latestTitle();
    static QString latestMessage();
    // The window the snackbars appear in; defaults to the navigator's window.
    static void setHostWindow(QWidget* window);
};
