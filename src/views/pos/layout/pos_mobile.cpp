/*
 * Builds the mobile point of sale: a PosBody of the Mobile kind inside the mobile page frame, with
 * a default top bar and no margins around it.
 */
#include "views/pos/layout/pos_mobile.h"

#include "controllers/pos/pos_controller.h"
#include "custom/layout/main_page_frame.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_controller_lookup.h"

#include <QVBoxLayout>

PosMobile::PosMobile(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("posMobile"));
    m_body = new PosBody(PosBody::Kind::Mobile, posController());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(MainPageFrame::mobile(m_body, MainPageTopBar{}, this));
}
