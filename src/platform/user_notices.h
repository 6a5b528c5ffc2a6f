#pragma once

#include <QString>

#include <memory>

// How a notice looks: its colours, its glyph, its shape, where it stands and how long it shows.
// The widget layer draws each look (SnackbarNotices); a controller only picks one by what the
// notice means. Looks that differ in nothing share a name.
enum class NoticeLook {
    // The common forms: a green and a red bar.
    success,
    error,
    // The green bar with a ticked circle that welcomes a user just signed in.
    welcome,

    // Bars in a strong colour with a glyph before the texts.
    signInDone,        // sign-in and password reset: done (green, tick)
    signInFailed,      // … refused (red, error mark)
    signInFailedLong,  // … the same, shown longer (no answer, or a sign-in not kept)
    signUpDone,        // sign-up: created (a click closes it)
    signUpFailed,      // … refused (a click closes it)
    alert,             // a form or a chat that cannot go on as it is (red, error mark)
    invoiceDone,       // the invoice pages: done (green, tick)
    invoiceDoneLong,   // … the same, shown longer (a payment recorded)
    invoiceFailed,     // … not done (red, error mark)
    productFailed,     // the product form: not saved (red, error mark)

    // Pale bars with dark text, as the settings, profile, category, customer and user pages
    // tell their saves: shown 3 s or briefly (2 s), with round (12) or plain (10) corners.
    saved,
    savedBrief,
    savedRound,
    savedRoundBrief,
    failed,
    failedRound,
    failedRoundBrief,
    failedRoundLong,  // 4 s
    info,             // a pale blue, brief and round (the users page)
    refused,          // the inventory threshold: a value refused (red text on pale red)
    plain,            // dark grey with white text
    passwordChanged,  // light green with green text
    deleted,          // a product deleted (dark red on pale red)
    deleteFailed,     // a product not deleted (white on red)
    muted,            // a translucent grey with dark text (a list that could not be read)

    // The report form: orange, red and green bars.
    reportWarning,
    reportFailed,
    reportDone,

    // At the bottom of the window, clear of the till's cart buttons.
    tillAdded,      // a product added (1 s)
    tillHeld,       // the sale held (2 s)
    tillCancelled,  // a held sale cancelled
    tillError,      // the sale not recorded
    tillWarning,    // something asked for could not be done, or was refused meanwhile

    // At the bottom of the window, on the support pages.
    mutedAtBottom,
    plainAtBottom,  // shown 4 s
};

// A message to the user on a bar (drawn by the widget layer as a snackbar): its look, a title and
// a text.
struct Notice {
    Notice() = default;
    Notice(NoticeLook look, const QString& title, const QString& message)
        : look(look), title(title), message(message) {}

    NoticeLook look = NoticeLook::success;
    QString title;
    QString message;
    bool replaceShowing = false;  // close the one showing and drop the queued ones first
    // Names a message that is renewed in its place (the new texts, its time started again) when
    // asked for again while it shows or waits, instead of queueing a second copy.
    QString key = {};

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

    static void tell(const Notice& notice) { get().show(notice); }
    // A notice of `look` with its title and text.
    static void tell(NoticeLook look, const QString& title, const QString& message) {
        tell(Notice{look, title, message});
    }
    // The common forms: a green "Success" and a red "Error" bar.
    static void success(const QString& message, const QString& title = QStringLiteral("Success"));
    static void error(const QString& message, const QString& title = QStringLiteral("Error"));
};
