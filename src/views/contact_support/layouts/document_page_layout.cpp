/*
 * Shows one document, the privacy policy or the terms, as a card in a scrolling page. The
 * constructor reads title and body from the controller once and hands them to the card as text, so
 * the controller has to be fetched before anything else needs it. The variant then decides whether
 * a path line stands above the card and how the bar looks.
 */
#include "views/contact_support/layouts/document_page_layout.h"

#include "controllers/contact_support/contact_support_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "platform/widgets/navigator.h"
#include "views/contact_support/widgets/document_card.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using SupportKit::Variant;

// Whatever is not Privacy gets the terms label; it names both the bar and the last part of the
// path line.
QString DocumentPageLayout::label(Document document) {
    return document == Document::Privacy ? u"Privacy Policy"_s : u"Terms & Conditions"_s;
}

DocumentPageLayout::DocumentPageLayout(Document document, Variant variant, QWidget* parent)
    : QWidget(parent) {
    m_controller = ContactSupportController::findOrRegister();
    SupportKit::paint(this, AppColor::bgcolor);
    QString title;
    QString body;
    if (document == Document::Privacy) {
        const PolicyDoc doc = m_controller->privacyPolicyDummy();
        title = doc.title;
        body = doc.body;
    } else {
        const TermsDoc doc = m_controller->TermsConditiondummy();
        title = doc.title;
        body = doc.body;
    }
    m_card = new DocumentCard(title, body, variant == Variant::Tablet, variant == Variant::Mobile);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (variant == Variant::Mobile) {
        column->addWidget(m_card);
    } else {
        // The last part has no action because it is the page already open.
        QWidget* both = SupportKit::pathAndCard(
            new PathLine({{u"Contact Support"_s,
                           [] { Navigator::instance().toNamed(u"/contact_support"_s); }},
                          {u"About"_s, SupportKit::goBack},
                          {label(document), {}}}),
            m_card);
        column->addWidget(CappedBox::fixed(both, variant == Variant::Desktop ? 1000 : 800, true));
    }
    // Keeps a short document at the top of the page.
    column->addStretch(1);

    SupportKit::Bar bar;
    bar.title = variant == Variant::Desktop ? QString() : label(document);
    // Tablet and desktop have no back button here and leave through the path line.
    if (variant == Variant::Mobile) bar.onBack = SupportKit::closePage;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(SupportKit::frame(
        variant, SupportKit::scrollingPage(content, SupportKit::pageMargins()), bar));
}
