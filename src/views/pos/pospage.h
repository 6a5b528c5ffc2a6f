#pragma once

#include "custom/layout/layout.h"

// The page of "/pos": the mobile, tablet or desktop point of sale by the width available. It
// reloads the products once its first frame is drawn, and whenever it is on top again.
class PosPage : public Layout {
    Q_OBJECT
public:
    explicit PosPage(QWidget* parent = nullptr);

private:
    void tillShown();
};
