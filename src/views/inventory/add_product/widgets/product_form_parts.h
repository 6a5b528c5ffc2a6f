#pragma once

#include "custom/widgets/form_text_field.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class AddProductController;
class AuthTextController;
class CategoryDropdown;
class DescriptionArea;
class FormSubmitButton;
class QLabel;
class QScrollArea;
class StepperField;

// The pieces of the product forms, each bound to the form controller. The add, edit and
// update-stock layouts arrange them for their width.
namespace ProductFormParts {

inline const QString kInventoryRoute = QStringLiteral("/inventory");

// A one-line field bound to a text holder: typing writes into it, changes of it show.
FormTextField* textField(AuthTextController* holder, const QString& hint, QWidget* parent = nullptr);
// The barcode field: takes the form's barcode focus while shown; every change by the user
// restarts the settle wait, Enter settles at once.
FormTextField* barcodeField(AddProductController* controller, QWidget* parent = nullptr);
DescriptionArea* descriptionArea(AddProductController* controller, QWidget* parent = nullptr);
StepperField* quantityStepper(AddProductController* controller, QWidget* parent = nullptr);
StepperField* minLevelStepper(AddProductController* controller, QWidget* parent = nullptr);
// The submit button, busy while the controller saves; a press runs `action`.
FormSubmitButton* submitButton(AddProductController* controller, const QString& label, std::function<void()> action,
                               QWidget* parent = nullptr);

// The label above its control.
QWidget* labelled(const QString& label, QWidget* control, QWidget* parent = nullptr);
QLabel* heading(QWidget* parent = nullptr);
QLabel* imageNote(QWidget* parent = nullptr);
// "Inventory" (opens the inventory list on top) › the page's name.
QWidget* breadcrumb(const QString& current, QWidget* parent = nullptr);
// A white card with a thin light grey border and rounded corners around `content`.
QWidget* card(QWidget* content, QWidget* parent = nullptr, int padding = 24);
// A vertical scroll area without a frame, on the page background.
QScrollArea* scroller(QWidget* content, QWidget* parent = nullptr);
// Opens the inventory list on top of the current page.
void openInventory();
// A centred message on the page background, for a page opened without its product.
QWidget* centredMessage(const QString& text, QWidget* parent = nullptr);

}  // namespace ProductFormParts
