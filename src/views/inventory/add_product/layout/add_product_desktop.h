#pragma once

#include "views/inventory/add_product/widgets/product_form_layout.h"

// The wide add layout: drawer and header, the breadcrumb and a white card that scrolls the form
// (rows of four and of three fields). It empties the form only the first time for a controller.
class AddProductDesktop : public ProductFormLayout {
    Q_OBJECT
public:
    explicit AddProductDesktop(QWidget* parent = nullptr);

protected:
    QWidget* buildBody(AddProductController* controller) override;
    void onStart(AddProductController* controller, bool afterBuild) override;
};
