/*
 * Builds the whole customers screen in one constructor, with the kind deciding what differs. From
 * the inside out, the card goes into a padded column, the column into a vertical scroll area, and
 * that into the frame for the kind. The controller is looked up first because the card takes it
 * when it is built.
 */
#include "views/customers/layout/customers_layout.h"

#include "controllers/customers/customer_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/after_first_frame.h"
#include "views/customers/widgets/customer_card.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

CustomersLayout::CustomersLayout(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    c = CustomerController::findOrRegister();
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    // The page scrolls as a whole; the table never scrolls by itself.
    auto* content = new QWidget;
    // The scrolled widget is painted as well as the layout itself, so both show the same
    // background.
    CommonPieces::paintBackground(content, AppColor::bgcolor);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);
    if (kind == Kind::Desktop) {
        auto* title = new QLabel(u"Customers"_s);
        title->setObjectName(u"customersTitle"_s);
        title->setFont(KitFont::inter(24, QFont::DemiBold));
        title->setStyleSheet(u"color: #101828;"_s);
        column->addWidget(title);
    }
    // The flags are narrow and compact: desktop passes false and false, tablet true and false,
    // mobile true and true.
    m_card = new CustomerCard(c, kind != Kind::Desktop, kind == Kind::Mobile);
    column->addWidget(m_card);
    // Takes up spare height, so a short card stays at the top.
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"customersScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (kind == Kind::Desktop) {
        m_frame = MainPageFrame::desktop(scroll);
    } else {
        MainPageFrame::TopBar bar;
        bar.title = u"Customers"_s;
        m_frame = kind == Kind::Tablet ? MainPageFrame::tablet(scroll, bar)
                                       : MainPageFrame::mobile(scroll, bar);
    }
    outer->addWidget(m_frame);

    afterFirstFrame(this, [this] {
        // The controller may be gone by the time this runs; the QPointer is then null.
        if (c) c->fetchCustomers();
    });
}
