/*
 * Supplies the answers given while no dialogs are installed, and builds the two usual kinds of
 * Confirmation, which differ in look and in the answer Enter gives.
 */
#include "platform/user_questions.h"

#include "platform/port_slot.h"

// QCoro tasks start when called, and nothing here suspends, so the answer is ready as soon as the
// call returns.
QCoro::Task<bool> NoUserQuestions::confirm(Confirmation) {
    co_return false;
}

QCoro::Task<std::optional<QDate>> NoUserQuestions::pickDate(QDate, QDate, QDate) {
    co_return std::nullopt;
}

QCoro::Task<QStringList> NoUserQuestions::pickFilesToOpen(FileOpenChoice) {
    // The same value as a cancelled dialog, so callers need no case of their own for it.
    co_return QStringList();
}

QCoro::Task<QString> NoUserQuestions::pickFileToSave(FileSaveChoice) {
    co_return QString();
}

namespace {
Confirmation question(QuestionLook look, char32_t glyph, const QString& title,
                      const QString& message, const QString& confirmText,
                      Confirmation::Answer atHand) {
    // Fields not set here keep their defaults: cancelText stays "Cancel", so a cancel button
    // exists for atHand to name, and typedNote and name stay empty.
    Confirmation question;
    question.look = look;
    question.glyph = glyph;
    question.title = title;
    question.message = message;
    question.confirmText = confirmText;
    question.atHand = atHand;
    return question;
}
}  // namespace

Confirmation Confirmation::destructive(char32_t glyph, const QString& title, const QString& message,
                                       const QString& confirmText, QuestionLook look) {
    return question(look, glyph, title, message, confirmText, Answer::cancel);
}

Confirmation Confirmation::positive(char32_t glyph, const QString& title, const QString& message,
                                    const QString& confirmText, QuestionLook look) {
    return question(look, glyph, title, message, confirmText, Answer::confirm);
}

UserQuestions& UserQuestions::get() {
    return PortSlot<UserQuestions, NoUserQuestions>::get();
}

void UserQuestions::install(std::unique_ptr<UserQuestions> questions) {
    PortSlot<UserQuestions, NoUserQuestions>::install(std::move(questions));
}
