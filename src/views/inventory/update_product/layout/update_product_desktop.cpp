#include "views/inventory/update_product/layout/update_product_desktop.h"

#include "custom/layout/main_page_frame.h"
#include "views/inventory/add_product/widgets/product_form_parts.h"
#include "views/inventory/update_product/widgets/stock_form.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace ProductFormParts;

namespace {
constexpr int kDesktopCardWidth = 520;
}

UpdateProductDesktop::UpdateProductDesktop(std::optional<Product> product, QWidget* parent)
    : ProductFormLayout(parent), m_product(std::move(product)) {
    setObjectName(QStringLiteral("updateProductDesktop"));
    build();
}

QWidget* UpdateProductDesktop::buildBody(AddProductController* controller) {
    if (!m_product) return centredMessage(QStringLiteral("No product selected"));

    QWidget* cardBox = card(StockForm::make(controller, /*messageFullWidth=*/true));
    cardBox->setFixedWidth(kDesktopCardWidth);

    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("updateProductContent"));
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(24, 20, 24, 24);
    page->setSpacing(24);
    page->addWidget(breadcrumb(QStringLiteral("Update Stock")));
    page->addLayout(StockForm::centred(cardBox));
    page->addStretch();
    return MainPageFrame::desktop(content);
}

void UpdateProductDesktop::onStart(AddProductController* controller, bool) {
    StockForm::start(controller, m_product);
}
