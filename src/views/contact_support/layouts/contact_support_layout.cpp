/*
 * Builds the support hub in the constructor from one list of entries, as grid tiles on mobile and
 * as card rows under a heading otherwise, then puts either one into the same scrolling page and
 * frame. A tap runs the entry's function, which pushes the chosen page through the navigator. Four
 * entries create their page themselves; the chat alone is looked up in the route table.
 */
#include "views/contact_support/layouts/contact_support_layout.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/navigator.h"
#include "views/contact_support/about.h"
#include "views/contact_support/call_us.h"
#include "views/contact_support/email_us.h"
#include "views/contact_support/faq.h"
#include "views/contact_support/widgets/support_tile.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using SupportKit::Variant;

namespace {
// The chat page as the route table builds it, opened directly so that it is not guarded again.
void openChat() {
    // One name both finds the route and labels the pushed entry; if the table has no such route,
    // the tap does nothing.
    const QString name = u"/feedbackscreen"_s;
    if (const RouteDef* route = Navigator::instance().findRoute(name))
        Navigator::instance().push(route->page(), name);
}

// Used on tablet and desktop only; mobile carries the same words in its bar.
QLabel* heading() {
    auto* label = new QLabel(u"Contact Support"_s);
    label->setObjectName(u"supportHeading"_s);
    label->setFont(KitFont::inter(24, QFont::DemiBold));
    label->setStyleSheet(u"color: #101828;"_s);
    return label;
}
}  // namespace

// The order here is the order of the tiles and rows. The pages are made inside the functions, so
// building the hub creates none of them.
QList<ContactSupportLayout::Entry> ContactSupportLayout::entries() {
    Navigator* nav = &Navigator::instance();
    return {
        {u"Call Us"_s, u"assets/call.png"_s, [nav] { nav->push(new CallUs, u"/call-us"_s); }},
        {u"Email"_s, u"assets/email.png"_s, [nav] { nav->push(new EmailUs, u"/email_us"_s); }},
        {u"FAQs"_s, u"assets/question_mark.png"_s, [nav] { nav->push(new Faq, u"/faq"_s); }},
        {u"Live Chat"_s, u"assets/lucide_message-square-text.png"_s, openChat},
        {u"About"_s, u"assets/ovra.png"_s, [nav] { nav->push(new About, u"/about"_s); }},
    };
}

ContactSupportLayout::ContactSupportLayout(Variant variant, QWidget* parent)
    : QWidget(parent), m_variant(variant) {
    SupportKit::paint(this, AppColor::bgcolor);
    QWidget* body = nullptr;
    if (variant == Variant::Mobile) {
        QList<SupportTile*> tiles;
        for (const Entry& entry : entries()) {
            auto* tile = new SupportTile(entry.iconAsset, entry.label);
            // With the layout as context object, the connection ends when the layout is destroyed.
            connect(tile, &SupportTile::tapped, this, entry.open);
            tiles << tile;
        }
        body = new SupportTileGrid(tiles, {6.8, 1.55});
    } else {
        auto* card = new QWidget;
        card->setObjectName(u"supportCard"_s);
        card->setAttribute(Qt::WA_StyledBackground);
        // Selecting by id keeps the border and the fill from spreading to the rows inside.
        card->setStyleSheet(
            u"#supportCard { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s);
        auto* rows = new QVBoxLayout(card);
        rows->setContentsMargins(16, 16, 16, 16);
        rows->setSpacing(10);
        for (const Entry& entry : entries()) {
            auto* row = new SupportTile(entry.iconAsset, entry.label, 28);
            // A fixed height keeps the rows equal whatever their icon and label ask for.
            row->setFixedHeight(56);
            connect(row, &SupportTile::tapped, this, entry.open);
            rows->addWidget(row);
        }
        auto* column = new QWidget;
        auto* stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(16);
        stack->addWidget(heading());
        stack->addWidget(card);
        body = variant == Variant::Desktop ? CappedBox::fixed(column, 980, false)
                                           : new CappedBox(column, SupportKit::tabletCap, true);
    }
    auto* top = new QWidget;
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->addWidget(body);
    // Takes the height left over, so short content stays at the top instead of being stretched.
    topColumn->addStretch(1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Only the title is named, so the bar's other fields keep their defaults; it is empty on
    // tablet and desktop, where the heading is part of the page.
    m_frame =
        SupportKit::frame(variant, SupportKit::scrollingPage(top, SupportKit::pageMargins()),
                          {.title = variant == Variant::Mobile ? u"Contact Support"_s : QString()});
    outer->addWidget(m_frame);
}
