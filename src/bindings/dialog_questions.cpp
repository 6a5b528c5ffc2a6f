/*
 * Turns the questions, messages and views that controllers ask for into widgets, and shows them
 * through the dialog host. A question's look is first translated into colours and icon size, then
 * goes either to a dialog that is awaited for its yes or no, or to one left open behind a handle
 * that can retitle or withdraw it. Named views are built from the catalogue, while date and file
 * choices pass straight on to their own dialogs.
 */
#include "bindings/dialog_questions.h"

#include "custom/widgets/category_confirm_dialog.h"
#include "custom/widgets/confirm_action_dialog.h"
#include "custom/widgets/date_picker_dialog.h"
#include "custom/widgets/success_dialog.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/file_picker.h"
#include "platform/widgets/save_file_dialog.h"
#include "platform/widgets/view_catalog.h"

#include <QPointer>

namespace {

// The greens of a question about turning something on.
const QColor kPositive = QColor::fromRgba(0xFF027948);
// Used for both the icon's background and the confirm button, which is why the positive looks also
// set a green button text.
const QColor kPositiveBg = QColor::fromRgba(0xFFECFDF3);
// The users pages' questions draw their icon smaller.
constexpr int kUserIconSize = 28;

// The object name is set only when the question has one, so an unnamed dialog keeps whatever its
// constructor gave it.
ConfirmActionDialog* buildConfirmation(const Confirmation& question) {
    auto* dialog = new ConfirmActionDialog(DialogQuestions::drawn(question));
    if (!question.name.isEmpty()) dialog->setObjectName(question.name);
    return dialog;
}

// The category list's question has a dialog of its own; every other is the shared one.
QWidget* buildQuestion(const Confirmation& question) {
    if (question.look != QuestionLook::categoryDestructive) return buildConfirmation(question);
    auto* dialog = new CategoryConfirmDialog(question);
    if (!question.name.isEmpty()) dialog->setObjectName(question.name);
    return dialog;
}

// The handle a caller keeps while the question is on screen. It passes the dialog's answer on as
// its own signal.
class DialogQuestion final : public OpenQuestion {
public:
    explicit DialogQuestion(ConfirmActionDialog* dialog) : OpenQuestion(dialog), m_dialog(dialog) {
        connect(dialog, &ConfirmActionDialog::answered, this, &OpenQuestion::answered);
    }
    void retitle(const QString& title) override {
        if (m_dialog) m_dialog->setTitle(title);
    }
    void withdraw() override {
        if (m_dialog) DialogHost::closeFor(m_dialog);
    }

private:
    // Becomes null when the dialog is destroyed, so a late retitle() or withdraw() does nothing
    // instead of touching a dead widget.
    QPointer<ConfirmActionDialog> m_dialog;
};

DialogHost::Options questionHost() {
    DialogHost::Options host;
    // 55 percent black: 0.55 * 255 + 0.5 is 140.75, cut to an alpha of 140.
    host.barrier = QColor(0, 0, 0, int(0.55 * 255 + 0.5));
    host.dismissOnBarrierTap = true;
    return host;
}

}  // namespace

ConfirmActionDialog::Options DialogQuestions::drawn(const Confirmation& question) {
    ConfirmActionDialog::Options options;
    // Assigns only the base part, meaning the texts and the look, and leaves the drawing fields at
    // their defaults for the switch to fill.
    static_cast<Confirmation&>(options) = question;
    switch (question.look) {
        case QuestionLook::destructive:
        case QuestionLook::userDestructive:
        case QuestionLook::categoryDestructive:
            options.iconBg = ConfirmActionDialog::kDestructiveBg;
            options.iconColor = ConfirmActionDialog::kDestructive;
            options.confirmBg = ConfirmActionDialog::kDestructive;
            break;
        case QuestionLook::positive:
        case QuestionLook::userPositive:
            options.iconBg = kPositiveBg;
            options.iconColor = kPositive;
            options.confirmBg = kPositiveBg;
            options.confirmTextColor = kPositive;
            break;
    }
    if (question.look == QuestionLook::userDestructive ||
        question.look == QuestionLook::userPositive)
        options.iconSize = kUserIconSize;
    return options;
}

// The question is taken by value so that it lives in the coroutine's frame while the answer is
// awaited.
QCoro::Task<bool> DialogQuestions::confirm(Confirmation question) {
    co_return co_await ConfirmActionDialog::ask(buildQuestion(question));
}

// Uses the shared dialog for every look; a categoryDestructive question gets its colours here but
// not the category list's own dialog.
OpenQuestion* DialogQuestions::openQuestion(const Confirmation& question) {
    ConfirmActionDialog* dialog = buildConfirmation(question);
    // Connected before the dialog opens, so no answer can come too early to be passed on.
    auto* open = new DialogQuestion(dialog);
    DialogHost::open(dialog, questionHost());
    return open;
}

void DialogQuestions::inform(const QString& title, const QString& message) {
    ConfirmActionDialog::inform(title, message);
}

void DialogQuestions::success(SuccessMessage message) {
    // Each button closes the message before its action runs.
    const auto closeThen = [](std::function<void()> action) {
        // Closing first matters when the action opens another dialog: closing afterwards would
        // take away the new one. An empty action just closes.
        return [action = std::move(action)] {
            DialogHost::closeTop();
            if (action) action();
        };
    };
    // Without a second action an empty function is passed, not a wrapped one, because a wrapper
    // would look like a real action.
    showSuccessDialog(
        message.title, message.message, message.primaryText,
        closeThen(std::move(message.onPrimary)),
        message.onSecondary ? closeThen(std::move(message.onSecondary)) : std::function<void()>(),
        message.secondaryText);
}

void DialogQuestions::openView(const QString& viewName, const std::any& argument,
                               DialogBehaviour behaviour) {
    QWidget* dialog = ViewCatalog::build(viewName, argument);
    // No widget for this name means nothing is opened, and the caller is not told.
    if (!dialog) return;
    DialogHost::Options host;
    host.barrier = QColor(0, 0, 0, 0x8A);
    host.dismissOnBarrierTap = behaviour.dismissOnBarrierTap;
    host.typingClosesAndPassesOn = behaviour.typingClosesAndPassesOn;
    DialogHost::open(dialog, host);
}

bool DialogQuestions::closeTopDialog() {
    return DialogHost::closeTop();
}

QObject* DialogQuestions::topDialog() const {
    return DialogHost::topContent();
}

QCoro::Task<std::optional<QDate>> DialogQuestions::pickDate(QDate initial, QDate first,
                                                            QDate last) {
    co_return co_await DatePickerDialog::ask(initial, first, last);
}

QCoro::Task<QStringList> DialogQuestions::pickFilesToOpen(FileOpenChoice choice) {
    co_return co_await FilePicker::open(std::move(choice));
}

QCoro::Task<QString> DialogQuestions::pickFileToSave(FileSaveChoice choice) {
    co_return co_await SaveFileDialog::choose(std::move(choice));
}
