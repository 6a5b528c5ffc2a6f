/*
 * Builds the tablet point of sale: a PosBody of the Tablet kind inside the tablet page frame. The
 * body pointer is kept so that body() can hand it out.
 */
#include "views/pos/layout/pos_tablet.h"

#include "controllers/pos/pos_controller.h"
#include "custom/layout/main_page_frame.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_controller_lookup.h"

#include <QVBoxLayout>

PosTablet::PosTablet(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("posTablet"));
    m_body = new PosBody(PosBody::Kind::Tablet, posController());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A plain top bar whose menu button slides the drawer in.
    column->addWidget(MainPageFrame::tablet(m_body, MainPageTopBar{}, this));
}
