#pragma once

#include "controllers/write_doubt.h"
#include "platform/controller.h"
#include "repo/settings/change_password_repository.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// The change of the signed-in user's password: the three texts of the form (shared by every
// place that shows it), their rules and when each rule's message shows, and the request. Rules
// read the texts as typed, and the request sends them as typed. Outcomes are told in snackbars
// titled "Change Password". Registered for the page that shows the form first.
//
// Typed passwords never outlive their use: the form is emptied and its texts hidden again once
// no placement of it is shown any more (the page or tab was left), after a failed change and at
// sign-out, so the next person at a shared computer finds nothing to read.
class ChangePasswordController : public Controller {
    Q_OBJECT
public:
    static constexpr int kMinLength = 6;
    static inline const QString kTitle = QStringLiteral("Change Password");

    explicit ChangePasswordController(QObject* parent = nullptr);

    // The registered controller, or a new one registered for the current page.
    static ChangePasswordController* findOrRegister();

    const QString& currentText() const { return m_currentText; }
    const QString& newText() const { return m_newText; }
    const QString& confirmText() const { return m_confirmText; }
    bool isLoading() const { return m_isLoading; }
    bool obscureCurrent() const { return m_obscureCurrent; }
    bool obscureNew() const { return m_obscureNew; }
    bool obscureConfirm() const { return m_obscureConfirm; }
    bool submitted() const { return m_submitted; }
    bool newTouched() const { return m_newTouched; }
    bool confirmTouched() const { return m_confirmTouched; }

    // The fields' texts and focus, as the form reports them.
    void setCurrentText(const QString& text);
    void setNewText(const QString& text);
    void setConfirmText(const QString& text);
    void setNewFocused(bool focused);
    void setConfirmFocused(bool focused);

    std::optional<QString> currentError() const;
    std::optional<QString> newError() const;
    std::optional<QString> confirmError() const;
    bool canSubmit() const;
    bool showNewError() const;
    bool showConfirmError() const;
    // The current field's message shows only after a submit attempt, and not while it has focus.
    bool showCurrentError(bool fieldHasFocus) const;

    void toggleCurrent();
    void toggleNew();
    void toggleConfirm();
    void markNewTouched();
    void markConfirmTouched();

    // Sends the change. After a change whose answer was lost the next press asks first (a
    // password cannot be read back to check it), and a refusal that follows is told in its light:
    // the password may already be the new one. The doubt ends with the answer to the question; a
    // send that follows leaves one only when its own answer is lost.
    QCoro::Task<void> submit();

    // A change whose answer was lost: it may have been made.
    static QString unknownText();
    // A change refused after one whose answer was lost.
    static QString mayBeChangedText();
    // The question before a change is sent again after one whose answer was lost.
    static WriteDoubt::Question againQuestion();

    // Empties the three texts, hides them again and forgets the attempt and the touches: the form
    // as it first opened.
    void clearForm();
    // A place that shows the form, and whether it is shown now. Once none of them is shown any
    // more (checked after the current event, so that one variant replacing another keeps the
    // texts), the form is cleared.
    void addPlacement(QObject* placement, std::function<bool()> isShown);
    void placementHidden();

    ChangePasswordRepository repository;

Q_SIGNALS:
    void changed();

private:
    static void snack(const QString& message, bool success);
    void clearIfUnseen();

    QString m_currentText, m_newText, m_confirmText;
    bool m_isLoading = false;
    bool m_obscureCurrent = true, m_obscureNew = true, m_obscureConfirm = true;
    bool m_submitted = false;
    bool m_newTouched = false, m_confirmTouched = false;
    bool m_newFocused = false, m_confirmFocused = false;
    struct Placement {
        QPointer<QObject> place;
        std::function<bool()> isShown;
    };
    QList<Placement> m_placements;
    bool m_checkQueued = false;
    // A change whose answer was lost: whether the password is now the new one is not known.
    WriteDoubt m_doubt{againQuestion()};
};
