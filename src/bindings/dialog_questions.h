#pragma once

#include "custom/widgets/confirm_action_dialog.h"
#include "platform/user_questions.h"

// Questions and messages drawn as the window's dialogs (the control kit's confirmation, success
// and date dialogs) and the system's file dialogs.
class DialogQuestions final : public UserQuestions {
public:
    QCoro::Task<bool> confirm(Confirmation question) override;
    OpenQuestion* openQuestion(const Confirmation& question) override;
    void inform(const QString& title, const QString& message) override;
    void success(SuccessMessage message) override;
    void openView(const QString& viewName, const std::any& argument,
                  DialogBehaviour behaviour) override;
    bool closeTopDialog() override;
    QObject* topDialog() const override;
    QCoro::Task<std::optional<QDate>> pickDate(QDate initial, QDate first, QDate last) override;
    QCoro::Task<QStringList> pickFilesToOpen(FileOpenChoice choice) override;
    QCoro::Task<QString> pickFileToSave(FileSaveChoice choice) override;

    // How a question of the shared dialog is drawn: its look turned into the dialog's colours.
    // (The category list's question has a dialog of its own.)
    static ConfirmActionDialog::Options drawn(const Confirmation& question);
};
