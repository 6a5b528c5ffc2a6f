/*
 * Declares a FAQ page class that adds only its constructor to FaqLayout.
 */
#pragma once

#include "views/contact_support/layouts/faq_layout.h"

class FaqDesktop : public FaqLayout {
    Q_OBJECT
public:
    explicit FaqDesktop(QWidget* parent = nullptr);
};
