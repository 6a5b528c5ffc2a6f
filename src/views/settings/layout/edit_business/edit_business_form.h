#pragma once

#include "controllers/settings/settings_controller.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class FillButton;
class FormTextField;
class QAbstractButton;
class QGridLayout;
class QLabel;
class QScrollArea;
class SettingsDropdown;
class UploadBox;
namespace CategoryPageKit {
class Card;
class Veil;
}  // namespace CategoryPageKit

// The edit-business screen: the business's photo, name, e-mail, category and phone number,
// started from the settings controller's profile, checked and saved through it. It is pushed on
// the page stack as it is (no route); it closes itself after a successful save and says so.
// "Full name" and "Email" are shown read-only: a save does not send them.
class EditBusinessForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    static const QStringList& categories();

    explicit EditBusinessForm(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    bool isSaving() const { return m_saving; }
    FormTextField* fullNameField() const { return m_fullName; }
    FormTextField* emailField() const { return m_email; }
    FormTextField* phoneField() const { return m_phone; }
    FormTextField* businessNameField() const { return m_businessName; }
    FormTextField* businessEmailField() const { return m_businessEmail; }
    SettingsDropdown* categoryField() const { return m_category; }
    UploadBox* uploadBox() const { return m_upload; }
    FillButton* saveButton() const { return m_save; }
    QAbstractButton* backLink() const { return m_back; }
    QWidget* card() const;
    const std::optional<QString>& selectedCategory() const { return m_selectedCategory; }
    // The file picked on this screen, the only photo ever uploaded.
    const std::optional<QString>& pickedFile() const { return m_pickedFile; }
    // Whether the fields stand two to a row.
    bool fieldsInPairs() const { return m_pairs; }
    int cardWidthFor(int pageWidth) const;

    QCoro::Task<void> _pickImage();
    QCoro::Task<void> _submit();
    // Not empty, with an "@" and a "." anywhere.
    static bool _validEmail(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();
    void fitFields();
    void setSaving(bool saving);

    Kind m_kind;
    QPointer<SettingsController> m_controller;
    bool m_saving = false;
    bool m_pairs = true;
    bool m_arranged = false;
    std::optional<QString> m_selectedCategory;
    std::optional<QString> m_pickedFile;

    FormTextField* m_fullName;
    FormTextField* m_email;
    FormTextField* m_phone;
    FormTextField* m_businessName;
    FormTextField* m_businessEmail;
    SettingsDropdown* m_category;
    UploadBox* m_upload;
    FillButton* m_save;
    QAbstractButton* m_back;
    QScrollArea* m_fieldsScroll = nullptr;  // the desktop's scrolling fields
    QScrollArea* m_scroll;
    CategoryPageKit::Card* m_card;
    CategoryPageKit::Veil* m_veil;
    QList<QWidget*> m_fieldBoxes;
    QGridLayout* m_grid;
    int m_innerSides;
};
