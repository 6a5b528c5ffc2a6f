#include "platform/user_questions.h"

#include "platform/port_slot.h"

namespace {

// Until the widget layer installs its own: nothing is shown and every question is declined.
class Unanswered final : public UserQuestions {
public:
    QCoro::Task<bool> confirm(Confirmation) override { co_return false; }
    QCoro::Task<bool> confirmView(QString, std::any) override { co_return false; }
    OpenQuestion* openQuestion(const Confirmation&) override { return nullptr; }
    void inform(const QString&, const QString&) override {}
    void success(SuccessMessage) override {}
    void openView(const QString&, const std::any&, DialogBehaviour) override {}
    bool closeTopDialog() override { return false; }
    QObject* topDialog() const override { return nullptr; }
    QCoro::Task<std::optional<QDate>> pickDate(QDate, QDate, QDate) override {
        co_return std::nullopt;
    }
    QCoro::Task<QStringList> pickFilesToOpen(FileOpenChoice) override { co_return QStringList(); }
    QCoro::Task<QString> pickFileToSave(FileSaveChoice) override { co_return QString(); }
};

}  // namespace

Confirmation Confirmation::destructive(char32_t glyph, const QString& title, const QString& message,
                                       const QString& confirmText) {
    Confirmation question;
    question.glyph = glyph;
    question.title = title;
    question.message = message;
    question.confirmText = confirmText;
    question.iconBg = QColor::fromRgba(0xFFFEF3F2);
    question.iconColor = QColor::fromRgba(0xFFF04438);
    question.confirmBg = QColor::fromRgba(0xFFF04438);
    return question;
}

UserQuestions& UserQuestions::get() {
    return PortSlot<UserQuestions, Unanswered>::get();
}

void UserQuestions::install(std::unique_ptr<UserQuestions> questions) {
    PortSlot<UserQuestions, Unanswered>::install(std::move(questions));
}
