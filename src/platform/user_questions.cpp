#include "platform/user_questions.h"

#include "platform/port_slot.h"

QCoro::Task<bool> NoUserQuestions::confirm(Confirmation) {
    co_return false;
}

QCoro::Task<bool> NoUserQuestions::confirmView(QString, std::any) {
    co_return false;
}

QCoro::Task<std::optional<QDate>> NoUserQuestions::pickDate(QDate, QDate, QDate) {
    co_return std::nullopt;
}

QCoro::Task<QStringList> NoUserQuestions::pickFilesToOpen(FileOpenChoice) {
    co_return QStringList();
}

QCoro::Task<QString> NoUserQuestions::pickFileToSave(FileSaveChoice) {
    co_return QString();
}

Confirmation Confirmation::destructive(char32_t glyph, const QString& title, const QString& message,
                                       const QString& confirmText) {
    Confirmation question;
    question.glyph = glyph;
    question.title = title;
    question.message = message;
    question.confirmText = confirmText;
    question.iconBg = kDestructiveBg;
    question.iconColor = kDestructive;
    question.confirmBg = kDestructive;
    return question;
}

UserQuestions& UserQuestions::get() {
    return PortSlot<UserQuestions, NoUserQuestions>::get();
}

void UserQuestions::install(std::unique_ptr<UserQuestions> questions) {
    PortSlot<UserQuestions, NoUserQuestions>::install(std::move(questions));
}
