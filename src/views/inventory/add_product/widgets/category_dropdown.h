#pragma once

#include <QComboBox>
#include <QPointer>
#include <QStyleOptionComboBox>

class AddProductController;

// The category field of the product form, 44 high and full width. While the categories load it
// is disabled with "Loading categories..."; without categories it is disabled with "No
// Category"; otherwise it offers the categories' names (trimmed, blank and repeated names left
// out) and shows the chosen one, or "Choose category" when the choice is not one of them.
// Opening the list refreshes the categories quietly; choosing an entry sets the category. A name
// too long for the field is cut with an ellipsis and shows whole on hover.
class CategoryDropdown : public QComboBox {
    Q_OBJECT
public:
    static inline const QString kLoading = QStringLiteral("Loading categories...");
    static inline const QString kNone = QStringLiteral("No Category");
    static inline const QString kChoose = QStringLiteral("Choose category");

    explicit CategoryDropdown(AddProductController* controller, QWidget* parent = nullptr);

    // The entries offered for the controller's categories.
    QStringList entries() const;
    // The text as painted: the chosen entry (or the hint), cut with an ellipsis to the room left
    // of the chevron.
    QString shownText() const;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refresh();
    // The field's look as QComboBox paints it, the hint in its own colour while nothing is chosen.
    QStyleOptionComboBox fieldOption() const;

    QPointer<AddProductController> m_controller;
};
