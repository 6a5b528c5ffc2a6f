#pragma once

#include <QWidget>

class AddProductController;
class CategoryDropdown;
class DescriptionArea;
class FormSubmitButton;
class FormTextField;
class ProductImageBox;
class QLabel;
class StepperField;

// Every control of the add and edit forms, bound to the form controller, before a layout
// arranges them. Each control sits in its labelled box (`*Box`) where it has a label.
struct ProductFormControls {
    QLabel* heading = nullptr;
    ProductImageBox* imageBox = nullptr;
    QLabel* note = nullptr;
    FormTextField* itemName = nullptr;
    StepperField* quantity = nullptr;  // add form only
    StepperField* minLevel = nullptr;
    FormTextField* unitPrice = nullptr;
    FormTextField* purchasePrice = nullptr;
    FormTextField* vendor = nullptr;
    CategoryDropdown* category = nullptr;
    FormTextField* barcode = nullptr;
    DescriptionArea* description = nullptr;
    FormSubmitButton* submit = nullptr;

    QWidget* itemNameBox = nullptr;
    QWidget* unitPriceBox = nullptr;
    QWidget* purchasePriceBox = nullptr;
    QWidget* vendorBox = nullptr;
    QWidget* categoryBox = nullptr;
    QWidget* barcodeBox = nullptr;
    QWidget* descriptionBox = nullptr;

    enum class Kind { Add, Edit };
    struct Look {
        int imageHeight = 160;
        QString browseHint = QStringLiteral("Click to browse files");
        bool brokenShowsEmpty = false;  // a picture that cannot be drawn shows the empty box
    };

    // Makes the controls as children of `parent`; the add form gets the quantity stepper and the
    // "Add Product" button, the edit form "Save Changes".
    static ProductFormControls make(AddProductController* controller, Kind kind, const Look& look, QWidget* parent);
};
