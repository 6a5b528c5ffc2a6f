#pragma once

#include <QComboBox>
#include <QPointer>

class AddProductController;

// The category field of the product form, 44 high and full width. While the categories load it
// is disabled with "Loading categories..."; without categories it is disabled with "No
// Category"; otherwise it offers the categories' names (trimmed, blank and repeated names left
// out) and shows the chosen one, or "Choose category" when the choice is not one of them.
// Opening the list refreshes the categories quietly; choosing an entry sets the category.
class CategoryDropdown : public QComboBox {
    Q_OBJECT
public:
    static inline const QString kLoading = QStringLiteral("Loading categories...");
    static inline const QString kNone = QStringLiteral("No Category");
    static inline const QString kChoose = QStringLiteral("Choose category");

    explicit CategoryDropdown(AddProductController* controller, QWidget* parent = nullptr);

    // The entries offered for the controller's categories.
    QStringList entries() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QPointer<AddProductController> m_controller;
};
