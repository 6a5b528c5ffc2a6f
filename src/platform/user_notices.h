#pragma once

#include <QColor>
#include <QString>

#include <memory>

// A message to the user on a coloured bar (drawn by the widget layer as a snackbar at the top of
// the window): a title, a text, its colours, and how long it stays.
struct Notice {
    QString title;
    QString message;
    QColor background = QColor(0xFF, 0x22, 0xC5, 0x5E);
    QColor foreground = Qt::white;
    // A glyph of the Material Icons font before the texts (0: none), its colour and size.
    char32_t glyph = 0;
    QColor glyphColor = Qt::white;
    int glyphSize = 0;  // 0: the bar's own size
    int durationMs = 3000;
    bool atBottom = false;  // at the bottom of the window instead of the top
    int cornerRadius = 10;
    int margin = 16;
    bool dismissible = false;     // a click on the bar closes it
    bool replaceShowing = false;  // close the one showing and drop the queued ones first
    // Names a message that is renewed in its place (the new texts, its time started again) when
    // asked for again while it shows or waits, instead of queueing a second copy.
    QString key = {};

    // A bar in the given colours, shown for `durationMs`.
    static Notice coloured(const QString& title, const QString& message, const QColor& background,
                           const QColor& foreground, int durationMs = 3000);
    // The common forms: a green "Success" and a red "Error" bar.
    static Notice success(const QString& message, const QString& title = QStringLiteral("Success"));
    static Notice error(const QString& message, const QString& title = QStringLiteral("Error"));
};

// How controllers tell the user something. The widget layer installs the one implementation at
// start-up; until then (and in programs without a window) notices go nowhere.
class UserNotices {
public:
    virtual ~UserNotices() = default;

    virtual void show(const Notice& notice) = 0;
    // Closes the message with `key`, showing or queued.
    virtual void dismiss(const QString& key) = 0;
    // Drops the queued messages and closes the one showing.
    virtual void clearAll() = 0;
    virtual bool isShowing() const = 0;

    static UserNotices& get();
    static void install(std::unique_ptr<UserNotices> notices);

    // The common forms: a green "Success" and a red "Error" bar.
    static void tell(const Notice& notice) { get().show(notice); }
    static void success(const QString& message, const QString& title = QStringLiteral("Success"));
    static void error(const QString& message, const QString& title = QStringLiteral("Error"));
};
