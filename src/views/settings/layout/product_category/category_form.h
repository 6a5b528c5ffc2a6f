#pragma once

#include "controllers/product_category/product_category_controller.h"
#include "models/category_icon.h"
#include "models/product_category.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class CategoryTextArea;
class CategoryTextField;
class IconDropdownField;
class PrimaryButton;
class QAbstractButton;
class QGridLayout;
class QLabel;
namespace CategoryPageKit {
class Card;
class Veil;
}  // namespace CategoryPageKit

// The add and edit category forms: name, icon and description in a card, handed to the category
// controller. The page closes with true once the controller reports the change accepted;
// "Back" closes the add page with no result and the edit pages with false.
class CategoryForm : public QWidget {
    Q_OBJECT
public:
    enum class Kind { AddDesktop, EditDesktop, EditTablet, EditMobile };

    CategoryForm(Kind kind, std::optional<ProductCategory> category, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    bool isEdit() const { return m_kind != Kind::AddDesktop; }
    bool isSaving() const { return m_saving; }

    CategoryTextField* nameField() const { return m_name; }
    CategoryTextArea* descriptionField() const { return m_description; }
    IconDropdownField* iconField() const { return m_icon; }
    PrimaryButton* actionButton() const { return m_button; }
    QAbstractButton* backLink() const { return m_back; }
    CategoryPageKit::Card* card() const { return m_card; }
    bool namesSideBySide() const { return m_sideBySide; }

    // The icon a save sends: the chosen option's, else (editing) the category's own icon when it
    // is not one of the options, else none.
    std::optional<CategoryIcon> iconToSend() const;

    // "Add Category" / "Save Changes" (and Enter in the edit pages' name field).
    QCoro::Task<void> save();

    // The card's width for a page this wide.
    int cardWidthFor(int pageWidth) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void goBack();
    void setSaving(bool saving);
    void arrange();

    Kind m_kind;
    std::optional<ProductCategory> m_category;
    std::optional<CategoryIcon> m_storedIcon;  // the edited category's icon when no option matches it
    QPointer<ProductCategoryController> m_controller;
    bool m_saving = false;
    bool m_sideBySide = true;

    CategoryTextField* m_name;
    CategoryTextArea* m_description;
    IconDropdownField* m_icon;
    PrimaryButton* m_button;
    QAbstractButton* m_back;
    CategoryPageKit::Card* m_card;
    CategoryPageKit::Veil* m_veil;
    QWidget* m_nameBox;
    QWidget* m_iconBox;
    QGridLayout* m_pair;
};
