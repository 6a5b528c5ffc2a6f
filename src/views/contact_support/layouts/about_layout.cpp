/*
 * Builds the whole about page in the constructor from one list of links: the mobile branch turns
 * them into a tile grid, the other branch into rows on a card under a path line, and both end in
 * the same frame. A tap runs the link's own function, which pushes a new document page through the
 * navigator. After construction only the mobile margins change, on resize.
 */
#include "views/contact_support/layouts/about_layout.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "platform/widgets/navigator.h"
#include "views/contact_support/privacy_policy.h"
#include "views/contact_support/terms_condition.h"
#include "views/contact_support/widgets/support_tile.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using SupportKit::Variant;

// The pages are created inside the lambdas, so nothing is built until a tap, and each tap pushes a
// fresh page.
QList<AboutLayout::Link> AboutLayout::links() {
    Navigator* nav = &Navigator::instance();
    return {
        {u"Terms & Conditions"_s, u"assets/call.png"_s,
         [nav] { nav->push(new TermsCondition, u"/terms_condtion"_s); }},
        {u"Privacy Policy"_s, u"assets/email.png"_s,
         [nav] { nav->push(new PrivacyPolicy, u"/privacy_policy"_s); }},
    };
}

// The limit is strict: 360 gives 12 on every side, 361 gives 16 left and right and 24 above and
// below.
QMargins AboutLayout::mobileMargins(int windowWidth) {
    return windowWidth > 360 ? QMargins(16, 24, 16, 24) : QMargins(12, 12, 12, 12);
}

AboutLayout::AboutLayout(Variant variant, QWidget* parent) : QWidget(parent), m_variant(variant) {
    SupportKit::paint(this, AppColor::bgcolor);
    QWidget* content = nullptr;
    if (variant == Variant::Mobile) {
        QList<SupportTile*> tiles;
        for (const Link& link : links()) {
            auto* tile = new SupportTile(link.iconAsset, link.label, 18);
            tile->setObjectName(u"policyTile"_s);
            // The connection keeps its own copy of the function, so it outlives the temporary list
            // of links.
            connect(tile, &SupportTile::tapped, this, link.open);
            tiles << tile;
        }
        auto* grid = new QWidget;
        auto* column = new QVBoxLayout(grid);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new SupportTileGrid(tiles, {6.6, 1.65}));
        // Takes the spare height, so the tiles stay at the top.
        column->addStretch(1);
        QScrollArea* scroll =
            SupportKit::scrollingPage(grid, mobileMargins(SupportKit::windowWidth(this)));
        // Kept so that resizeEvent can redo the margins; it stays null on tablet and desktop.
        m_page = scroll->widget();
        content = scroll;
    } else {
        auto* card = new QWidget;
        card->setObjectName(u"aboutCard"_s);
        card->setAttribute(Qt::WA_StyledBackground);
        // The id selector keeps the fill and the border off the rows inside the card.
        card->setStyleSheet(
            u"#aboutCard { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s);
        auto* rows = new QVBoxLayout(card);
        rows->setContentsMargins(16, 16, 16, 16);
        rows->setSpacing(10);
        for (const Link& link : links()) {
            auto* row = new SupportTile(link.iconAsset, link.label, 18);
            row->setFixedHeight(56);
            connect(row, &SupportTile::tapped, this, link.open);
            rows->addWidget(row);
        }
        auto* column = new QWidget;
        auto* stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(16);
        stack->addWidget(
            new PathLine({{u"Contact Support"_s, SupportKit::goBack}, {u"About"_s, {}}}));
        stack->addWidget(card);
        auto* top = new QWidget;
        auto* topColumn = new QVBoxLayout(top);
        topColumn->setContentsMargins(0, 0, 0, 0);
        topColumn->addWidget(variant == Variant::Desktop
                                 ? CappedBox::fixed(column, 980, false)
                                 : new CappedBox(column, SupportKit::tabletCap, true));
        topColumn->addStretch(1);
        content =
            variant == Variant::Desktop
                ? SupportKit::plainPage(top, SupportKit::pageMargins())
                : static_cast<QWidget*>(SupportKit::scrollingPage(top, SupportKit::pageMargins()));
    }
    SupportKit::Bar bar;
    // Desktop leaves the bar empty and goes back through the path line alone.
    if (variant != Variant::Desktop) {
        bar.title = u"About"_s;
        bar.onBack = SupportKit::goBack;
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(SupportKit::frame(variant, content, bar));
}

// The width read in the constructor may no longer hold once the page sits in its window, so the
// margins are worked out again on each resize.
void AboutLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_page && m_page->layout())
        m_page->layout()->setContentsMargins(mobileMargins(SupportKit::windowWidth(this)));
}
