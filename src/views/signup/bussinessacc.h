#pragma once

#include "custom/layout/layout.h"

// The business step of the sign-up, route "/bussinessAcc". It works on the controller of the
// account step; opened without one (by its name alone), it hands over to the account step.
class Bussinessacc : public Layout {
    Q_OBJECT
public:
    explicit Bussinessacc(QWidget* parent = nullptr);

private:
    bool m_hasSignup;
};
