/*
 * Assembles the FAQ page for the three variants in one constructor. The controller is obtained
 * first because the card is built on it; the card then goes into a body column, and SupportKit
 * wraps the scrolling body and a bar in the variant's frame. The variant decides whether a path
 * line stands above the card, how the width is capped and what the bar holds.
 */
#include "views/contact_support/layouts/faq_layout.h"

#include "controllers/contact_support/contact_support_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "views/contact_support/widgets/faq_card.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using SupportKit::Variant;

FaqLayout::FaqLayout(Variant variant, QWidget* parent) : QWidget(parent) {
    m_controller = ContactSupportController::findOrRegister();
    SupportKit::paint(this, AppColor::bgcolor);
    m_card = new FaqCard(m_controller, variant);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (variant == Variant::Mobile) {
        column->addWidget(m_card);
    } else {
        const bool desktop = variant == Variant::Desktop;
        QWidget* both = SupportKit::pathAndCard(
            new PathLine(
                {{u"Contact Support"_s, desktop ? SupportKit::closePage : SupportKit::goBack},
                 {u"FAQs"_s, {}}}),
            m_card);
        column->addWidget(desktop ? CappedBox::fixed(both, 1050, false)
                                  : new CappedBox(both, SupportKit::tabletCap, true));
    }
    // The stretch takes the spare height, so the card stays at the top of a tall page.
    column->addStretch(1);

    // Desktop passes the bar on with its defaults.
    SupportKit::Bar bar;
    if (variant != Variant::Desktop) {
        bar.title = u"FAQs"_s;
        bar.onBack = SupportKit::goBack;
        bar.centred = variant == Variant::Mobile;
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(SupportKit::frame(
        variant, SupportKit::scrollingPage(body, SupportKit::pageMargins()), bar));
}
