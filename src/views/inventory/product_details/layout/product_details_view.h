#pragma once

#include "controllers/inventory/inventory_controller.h"
#include "models/product.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

class MainPageFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

// What the three product details layouts share. The page shows the inventory's own copy of the
// product whose id came as the route argument (the id as text, or a Product whose id is taken)
// and asks the inventory to read that product again from the server after its first frame.
// It rebuilds whenever the inventory's product list changes.
class ProductDetailsView : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };
    enum class Shown { NoProduct, NotFound, Product };
    // The tablet puts its two cards side by side from this width.
    static constexpr int kTabletSideBySideFrom = 900;

    Kind kind() const { return m_kind; }
    std::optional<QString> productId() const { return m_id; }
    InventoryController* controller() const { return m_inv; }
    MainPageFrame* frame() const { return m_frame; }
    Shown shown() const { return m_shown; }
    // The tablet's arrangement at its current width.
    bool isWide() const { return m_wide; }

    // The id a route argument names: text as it is, a Product's id, anything else none.
    static std::optional<QString> idFromArgument(const QVariant& argument);

protected:
    ProductDetailsView(Kind kind, QWidget* parent);
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    // The activate or disable button, held back while the product's change is on its way.
    void syncToggle();
    QWidget* buildProduct(const Product& product);
    QWidget* leftCard(const Product& product);
    QWidget* detailsCard(const Product& product);
    QWidget* mobileCard(const Product& product);
    QWidget* breadcrumb();
    QWidget* centredText(const QString& name, const QString& text);
    QWidget* buttonsRow(const Product& product, bool mobile);

    Kind m_kind;
    QPointer<InventoryController> m_inv;
    std::optional<QString> m_id;
    MainPageFrame* m_frame = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyColumn = nullptr;
    QWidget* m_content = nullptr;
    Shown m_shown = Shown::NoProduct;
    bool m_wide = true;
};
