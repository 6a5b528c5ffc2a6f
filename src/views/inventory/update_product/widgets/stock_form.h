#pragma once

#include "models/product.h"

#include <optional>

class AddProductController;
class QHBoxLayout;
class QLabel;
class QMargins;
class QWidget;

// The stock form shared by the update-stock layouts: the heading, the "Quantity" stepper, the
// message box of the last failure and the "Update stock" button.
namespace StockForm {

// `messageFullWidth`: the message box spans the card; otherwise it is as wide as its text.
QWidget* make(AddProductController* controller, bool messageFullWidth, QWidget* parent = nullptr);

// The message box: pale amber with the text of the controller's error, hidden while empty.
QLabel* messageBox(AddProductController* controller, QWidget* parent = nullptr);

// A row that holds `card` in its middle. Unlike an item aligned in a column, the card's height
// is then worked out at its own width, so that a wrapped message gets all the lines it needs.
QHBoxLayout* centred(QWidget* card);

// The wide layouts' page under the "Update Stock" breadcrumb: the form's card `cardWidth` wide,
// centred across; `middle` centres it also in the height under the breadcrumb.
QWidget* widePage(AddProductController* controller, int cardWidth, const QMargins& margins,
                  int spacing, bool middle);

// Loads the product into the form unless the form already holds its stock update.
void start(AddProductController* controller, const std::optional<Product>& product);

}  // namespace StockForm
