#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QWidget;

// Snackbars at the top of the window: a title and a message on a coloured bar, closed after
// `durationMs` or by Navigator::goBack(). A new snackbar replaces the one showing.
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
    };

    static void show(const Options& options);
    // The common forms: green "Success" and red "Error" bars.
    static void success(const QString& message, const QString& title = QStringLiteral("Success"));
    static void error(const QString& message, const QString& title = QStringLiteral("Error"));

    static bool isShowing();
    static void closeCurrent();
    // What is showing now (tests).
    static QString currentTitle();
    static QString currentMessage();
    // The window the snackbars appear in; defaults to the navigator's window.
    static void setHostWindow(QWidget* window);
};
