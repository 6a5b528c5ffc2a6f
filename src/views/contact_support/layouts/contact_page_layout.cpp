/*
 * Assembles the call-us or the e-mail page: the kind picks the card and the wording, the variant
 * picks the arrangement around it. The controller is fetched first because the card is built on
 * it, and the finished body goes into a scrolling page inside the frame.
 */
#include "views/contact_support/layouts/contact_page_layout.h"

#include "controllers/contact_support/contact_support_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using SupportKit::Variant;

ContactPageLayout::ContactPageLayout(ContactCard::Kind kind, Variant variant, QWidget* parent)
    : QWidget(parent) {
    m_controller = ContactSupportController::findOrRegister();
    SupportKit::paint(this, AppColor::bgcolor);
    const bool call = kind == ContactCard::Kind::Call;
    m_card = new ContactCard(m_controller, kind, variant);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (variant == Variant::Mobile) {
        // Equal stretches above and below hold the card in the middle of the page.
        column->addStretch(1);
        column->addWidget(m_card);
        column->addStretch(1);
    } else {
        QWidget* both =
            SupportKit::pathAndCard(new PathLine({{u"Contact Support"_s, SupportKit::goBack},
                                                  {call ? u"Call Us"_s : u"Email"_s, {}}}),
                                    m_card, true);
        QWidget* holder = variant == Variant::Desktop
                              ? CappedBox::fixed(both, 980, false)
                              : new CappedBox(both, SupportKit::tabletCap, true);
        // Together with the stretch factor of 1 below, this lets the holder take all the remaining
        // height.
        holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        column->addWidget(holder, 1);
    }

    SupportKit::Bar bar;
    // Tablet gets a title but no back action; its way back is the path line.
    if (variant == Variant::Tablet) bar.title = call ? u"Call Us"_s : u"Email"_s;
    if (variant == Variant::Mobile) {
        bar.title = call ? u"Call Us"_s : u"Email Support"_s;
        bar.onBack = SupportKit::goBack;
        bar.centred = true;
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame =
        SupportKit::frame(variant, SupportKit::scrollingPage(body, SupportKit::pageMargins()), bar);
    outer->addWidget(m_frame);
}
