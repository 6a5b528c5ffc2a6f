#pragma once

#include "views/inventory/add_product/widgets/product_form_layout.h"

// The narrow add layout: a top bar with a back arrow and one column of fields in a card. It
// empties the form each time it is built.
class AddProductMobile : public ProductFormLayout {
    Q_OBJECT
public:
    explicit AddProductMobile(QWidget* parent = nullptr);

protected:
    QWidget* buildBody(AddProductController* controller) override;
    void onStart(AddProductController* controller, bool afterBuild) override;
};
