/*
 * Declares the FAQ page class whose constructor fixes the tablet variant.
 */
#pragma once

#include "views/contact_support/layouts/faq_layout.h"

class FaqTablet : public FaqLayout {
    Q_OBJECT
public:
    explicit FaqTablet(QWidget* parent = nullptr);
};
