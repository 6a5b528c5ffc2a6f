#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <any>
#include <functional>
#include <memory>
#include <optional>

// How a question looks: the widget layer draws each look in its colours and its dialog.
enum class QuestionLook {
    // About something hard to undo: the icon in red on a pale red disc, a red confirm button.
    destructive,
    // About turning something on: the icon in green on a pale green disc, a pale green confirm
    // button with a green label.
    positive,
    // The users pages' own questions: the same two with a smaller icon.
    userDestructive,
    userPositive,
    // The category list's delete question: its own, rounder card.
    categoryDestructive,
};

// A yes/no question: an icon on a coloured disc, a title, a message, and a cancel and a confirm
// button (without a cancel text, the confirm button alone).
struct Confirmation {
    enum class Answer { confirm, cancel };

    QuestionLook look = QuestionLook::destructive;
    char32_t glyph = 0;  // a Material Icons code point; 0: no icon
    QString title;
    QString message;
    QString cancelText = QStringLiteral("Cancel");
    QString confirmText;
    // The answer at hand: the button focused when the question opens, which Enter presses. A
    // question without a cancel button has its confirm button at hand.
    Answer atHand = Answer::confirm;
    // Shown under the message as soon as something is typed while the question is open (a scan
    // meant for the page under it, which the question does not take); empty: typing does nothing.
    QString typedNote;
    // Names the question's dialog for the window (tests find it by this name); empty: none.
    QString name;

    // A question about something hard to undo (in `look`, destructive unless said): cancel is
    // at hand, so that a stray Enter destroys nothing.
    static Confirmation destructive(char32_t glyph, const QString& title, const QString& message,
                                    const QString& confirmText,
                                    QuestionLook look = QuestionLook::destructive);
    // A question about turning something on (in `look`, positive unless said): confirm is at
    // hand.
    static Confirmation positive(char32_t glyph, const QString& title, const QString& message,
                                 const QString& confirmText,
                                 QuestionLook look = QuestionLook::positive);
};

// The message after a save: a tick badge, a title, a message, a primary button and a secondary
// one. Each button closes the message before its action runs.
struct SuccessMessage {
    QString title;
    QString message;
    QString primaryText;
    std::function<void()> onPrimary;
    QString secondaryText = QStringLiteral("Close");
    std::function<void()> onSecondary;  // none: the button only closes the message
};

// A file to open: the system's file-open dialog.
struct FileOpenChoice {
    QString title;
    // Extensions without the dot ("jpg", "png"); empty: any file. Matched in any letter case.
    QStringList extensions;
    bool multiple = false;
    // A label for the extension filter ("Images").
    QString filterLabel = QStringLiteral("Files");
};

// A place to save a file: the system's file-save dialog.
struct FileSaveChoice {
    QString title;
    QString suggestedPath;  // folder and file name offered first
    QString nameFilter;     // "PDF files (*.pdf)"
    QString defaultSuffix;  // added when the chosen name has none ("pdf")
};

// How a dialog that a controller opens by name behaves.
struct DialogBehaviour {
    // A tap on the barrier, outside the dialog, closes it.
    bool dismissOnBarrierTap = true;
    // A key that types something (a scan) closes the dialog and goes on to what has the focus
    // once it is closed: for a dialog that only reports or offers, over a page where typing
    // lands (the till's scan field).
    bool typingClosesAndPassesOn = false;
};

// A question left open while its caller goes on: its words can change while it shows, and it
// can be withdrawn.
class OpenQuestion : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void retitle(const QString& title) = 0;
    // Closes it without an answer.
    virtual void withdraw() = 0;
Q_SIGNALS:
    // The user answered (true: confirm). Not sent when it was withdrawn or dismissed.
    void answered(bool confirmed);
};

// How controllers ask the user something or show a dialog. The widget layer installs the one
// implementation at start-up; until then every question is answered "no" at once.
class UserQuestions {
public:
    virtual ~UserQuestions() = default;

    // True only when the confirm button closed it; cancel, a tap beside it or Escape give false.
    virtual QCoro::Task<bool> confirm(Confirmation question) = 0;
    // A question that stays open while the caller goes on; null when it could not be shown.
    virtual OpenQuestion* openQuestion(const Confirmation& question) = 0;

    // A message that stays until the user dismisses it with its one button, "OK": for what
    // must not go unseen, such as a money write whose outcome is unknown.
    virtual void inform(const QString& title, const QString& message) = 0;
    virtual void success(SuccessMessage message) = 0;
    // Opens the dialog the views build under `viewName` and returns at once.
    virtual void openView(const QString& viewName, const std::any& argument,
                          DialogBehaviour behaviour) = 0;
    // Closes the dialog on top; false when none is open.
    virtual bool closeTopDialog() = 0;
    // The dialog on top, as an object whose destruction tells that it closed; null when none.
    virtual QObject* topDialog() const = 0;

    // A day between `first` and `last`; none when cancelled.
    virtual QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) = 0;
    // The chosen local paths; empty when cancelled. Throws when the dialog failed.
    virtual QCoro::Task<QStringList> pickFilesToOpen(FileOpenChoice choice) = 0;
    // The chosen path; empty when cancelled.
    virtual QCoro::Task<QString> pickFileToSave(FileSaveChoice choice) = 0;

    static UserQuestions& get();
    static void install(std::unique_ptr<UserQuestions> questions);
};

// Questions nobody answers: what is used until the widget layer installs its own (nothing is
// shown and every question is declined), and a base for stand-ins that answer only some.
class NoUserQuestions : public UserQuestions {
public:
    QCoro::Task<bool> confirm(Confirmation) override;
    OpenQuestion* openQuestion(const Confirmation&) override { return nullptr; }
    void inform(const QString&, const QString&) override {}
    void success(SuccessMessage) override {}
    void openView(const QString&, const std::any&, DialogBehaviour) override {}
    bool closeTopDialog() override { return false; }
    QObject* topDialog() const override { return nullptr; }
    QCoro::Task<std::optional<QDate>> pickDate(QDate, QDate, QDate) override;
    QCoro::Task<QStringList> pickFilesToOpen(FileOpenChoice) override;
    QCoro::Task<QString> pickFileToSave(FileSaveChoice) override;
};
