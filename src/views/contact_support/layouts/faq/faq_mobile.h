/*
 * Declares the FAQ page class whose constructor fixes the mobile variant.
 */
#pragma once

#include "views/contact_support/layouts/faq_layout.h"

class FaqMobile : public FaqLayout {
    Q_OBJECT
public:
    explicit FaqMobile(QWidget* parent = nullptr);
};
