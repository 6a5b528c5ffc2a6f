#pragma once

#include "controllers/profile/edit_profile_controller.h"
#include "models/app_user.h"

#include <QWidget>

#include <QCoroTask>

class FillButton;
class FormTextField;
class LetterAvatar;
class NetworkImage;
class QAbstractButton;
class QGridLayout;
class QLabel;
class QScrollArea;
namespace CategoryPageKit {
class Card;
class Veil;
}  // namespace CategoryPageKit

// The form in which the signed-in user changes their own name, e-mail, phone number and photo.
// Opened on top of the own-profile page with the user it shows; it closes with the updated user
// after a save, or with nothing by its back control.
class EditProfileForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    EditProfileForm(Kind kind, const AppUser& user, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    EditProfileController* controller() const { return m_controller; }
    FormTextField* fullNameField() const { return m_fullName; }
    FormTextField* emailField() const { return m_email; }
    FormTextField* phoneField() const { return m_phone; }
    FillButton* saveButton() const { return m_save; }
    QWidget* photoBox() const { return m_photoBox; }
    // What the photo box shows: "Add images", or the caption beside the thumbnail.
    QString photoCaption() const;
    bool showsPrompt() const;
    NetworkImage* thumbnail() const { return m_thumb; }
    QAbstractButton* backControl() const { return m_back; }
    int cardWidthFor(int pageWidth) const;

    QCoro::Task<void> _submit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goBack();
    void setSaving(bool saving);
    void refreshPhoto();
    void arrange();

    Kind m_kind;
    EditProfileController* m_controller;
    FormTextField* m_fullName;
    FormTextField* m_email;
    FormTextField* m_phone;
    FillButton* m_save;
    QWidget* m_photoBox;
    QWidget* m_prompt;
    QWidget* m_picked;
    NetworkImage* m_thumb;
    QWidget* m_broken;
    QLabel* m_caption;
    QAbstractButton* m_back = nullptr;
    QScrollArea* m_scroll;
    CategoryPageKit::Card* m_card;
    CategoryPageKit::Veil* m_veil;
    QWidget* m_emailBox;
    QWidget* m_phoneBox;
    QGridLayout* m_pair;
    bool m_sideBySide = true;
    bool m_arranged = false;
};
