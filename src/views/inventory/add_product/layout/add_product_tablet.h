#pragma once

#include "views/inventory/add_product/widgets/product_form_layout.h"

// The tablet add layout: a top bar with the drawer and "Back", and a centred card at most 860
// wide whose fields take two columns from 700 pixels of card width on. It empties the form each
// time it is built.
class AddProductTablet : public ProductFormLayout {
    Q_OBJECT
public:
    explicit AddProductTablet(QWidget* parent = nullptr);

protected:
    QWidget* buildBody(AddProductController* controller) override;
    void onStart(AddProductController* controller, bool afterBuild) override;
};
