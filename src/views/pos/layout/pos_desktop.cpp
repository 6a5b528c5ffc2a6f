/*
 * Builds the desktop point of sale: a PosBody of the Desktop kind, given the looked-up controller,
 * sits in the desktop page frame, which fills this widget edge to edge.
 */
#include "views/pos/layout/pos_desktop.h"

#include "controllers/pos/pos_controller.h"
#include "custom/layout/main_page_frame.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_controller_lookup.h"

#include <QVBoxLayout>

PosDesktop::PosDesktop(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("posDesktop"));
    m_body = new PosBody(PosBody::Kind::Desktop, posController());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The drawer at the left, the page header above the content.
    column->addWidget(MainPageFrame::desktop(m_body, this));
}
