#pragma once

#include "controllers/product_category/product_category_controller.h"
#include "models/product.h"
#include "models/product_category.h"

#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class CategoryCheckBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;
namespace CategoryPageKit {
class Card;
class Veil;
}  // namespace CategoryPageKit

// The view-category page body: the category's icon and name, three figures, the description
// and the table of its products with tick boxes. Everything shown comes from the category
// controller's selected category and products, which this body watches.
class CategoryViewBody : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    CategoryViewBody(Kind kind, const ProductCategory& category, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    ProductCategoryController* controller() const { return m_controller; }

    // What is shown now.
    ProductCategory shownCategory() const;
    QList<Product> shownProducts() const;
    bool isLoading() const;

    // The product tick boxes (kept by the page only).
    const QSet<QString>& selection() const { return m_selection; }
    void toggleOne(const QString& productId);
    void toggleAll();
    bool allSelected() const;

    CategoryCheckBox* headCheckBox() const { return m_headBox; }
    CategoryPageKit::Card* card() const { return m_card; }
    int cardWidthFor(int pageWidth) const;

    // MM/DD/YYYY from the date-time's own fields, "-" for none.
    static QString formatMdY(const std::optional<QDateTime>& dateTime);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load();
    void rebuild();
    void refreshTicks();
    void fitCard();

    Kind m_kind;
    ProductCategory m_opened;
    QPointer<ProductCategoryController> m_controller;
    QSet<QString> m_selection;

    CategoryPageKit::Card* m_card;
    CategoryPageKit::Veil* m_veil;
    QScrollArea* m_cardScroll;
    QWidget* m_content;
    QVBoxLayout* m_contentColumn;
    CategoryCheckBox* m_headBox = nullptr;
};
