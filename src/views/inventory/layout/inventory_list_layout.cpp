/*
 * Builds the inventory list for all three widths. The constructor first finds or registers the
 * controller, then makes the add button, and last builds the content and its frame, because the
 * filter bar, table and pager are all given that controller and the button is placed while the
 * frame is built. Desktop puts the filters inside the card and the button in the title row; tablet
 * and mobile put the filters above the card and the button in the top bar.
 */
#include "views/inventory/layout/inventory_list_layout.h"

#include "controllers/inventory/inventory_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/navigator.h"
#include "views/inventory/add_product/add_product.h"
#include "views/inventory/widgets/inventory_filter_bar.h"
#include "views/inventory/widgets/inventory_pager.h"
#include "views/inventory/widgets/inventory_table.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// Shows the add button's text only while the top bar leaves the title 260 or more.
class AddTextToggle : public QObject {
public:
    // Being a child of the button, the filter is destroyed with it and does not outlive the
    // pointer it holds.
    AddTextToggle(QWidget* watched, QPushButton* button) : QObject(button), m_button(button) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            // The subtraction takes 120 from the page width, so the text appears from 380 on: 380
            // leaves 260 and shows it, 379 leaves 259 and clears it.
            const int titleArea = static_cast<QWidget*>(watched)->width() - 48 - 16 - 56;
            m_button->setText(titleArea >= 260 ? u"Add Product"_s : QString());
        }
        // Resize events are only observed; returning true would keep them from the watched widget.
        return false;
    }

private:
    QPushButton* m_button;
};
}  // namespace

void InventoryListLayout::openAddProduct() {
    Navigator::instance().push(new AddProduct, u"/inventory/add_product"_s);
}

InventoryListLayout::InventoryListLayout(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    // The desktop list registers a controller that stays, the narrower lists one that is tied to
    // the route. This comes before any content is built, since the child widgets receive
    // m_controller.
    m_controller = InventoryController::findOrRegister(kind == Kind::Desktop ? Registry::Lifetime::Permanent
                                                                             : Registry::Lifetime::RouteScoped);
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    // Made before the branch because both sides need it: the desktop title row and the top bar
    // actions.
    m_add = CommonPieces::addButton(u"Add Product"_s, u"addProductButton"_s, 14);
    connect(m_add, &QPushButton::clicked, this, &InventoryListLayout::openAddProduct);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (kind == Kind::Desktop) {
        m_frame = MainPageFrame::desktop(buildDesktopContent());
    } else {
        MainPageFrame::TopBar bar;
        bar.title = u"Inventory"_s;
        bar.actions = {m_add};
        // Only the mobile page watches its own width; on the tablet the button keeps its text.
        if (kind == Kind::Mobile) new AddTextToggle(this, m_add);
        m_frame = kind == Kind::Tablet ? MainPageFrame::tablet(buildNarrowContent(), bar)
                                       : MainPageFrame::mobile(buildNarrowContent(), bar);
    }
    column->addWidget(m_frame);
}

QWidget* InventoryListLayout::card() {
    auto* card = new QWidget;
    card->setObjectName(u"inventoryCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the border and the radius to the card; a bare rule would also apply
    // to its child widgets.
    card->setStyleSheet(u"#inventoryCard { background: white; border: 1px solid #EAECF0; border-radius: 12px; }"_s);
    return card;
}

QWidget* InventoryListLayout::buildDesktopContent() {
    auto* content = new QWidget;
    CommonPieces::paintBackground(content, AppColor::bgcolor);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);

    column->addLayout(CommonPieces::titleRow(u"Inventory"_s, u"inventoryTitle"_s, m_add));

    QWidget* box = card();
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(16, 16, 16, 16);
    inside->setSpacing(16);
    m_filters = new InventoryFilterBar(m_controller, InventoryFilterBar::Arrangement::Desktop);
    inside->addWidget(m_filters);
    m_table = new InventoryTable(m_controller, {ProductCell::ImageRule::Web, false, true});
    // With the only stretch in the card, the table takes the height that the filters and the pager
    // leave.
    inside->addWidget(m_table, 1);
    m_pager = new InventoryPager(m_controller, false);
    inside->addWidget(m_pager);
    column->addWidget(box, 1);
    return content;
}

QWidget* InventoryListLayout::buildNarrowContent() {
    auto* content = new QWidget;
    CommonPieces::paintBackground(content, AppColor::bgcolor);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(AppPadding::pagePadding);
    column->setSpacing(16);

    // Reads m_kind, which the constructor's initializer list has set before this runs.
    m_filters = new InventoryFilterBar(m_controller, m_kind == Kind::Tablet ? InventoryFilterBar::Arrangement::Tablet
                                                                            : InventoryFilterBar::Arrangement::Mobile);
    column->addWidget(m_filters);

    QWidget* box = card();
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(12, 12, 12, 12);
    inside->setSpacing(8);
    // The narrow tables show the local picture rule and only rows (and a failed load).
    m_table = new InventoryTable(m_controller, {ProductCell::ImageRule::Local, true, false});
    inside->addWidget(m_table, 1);
    m_pager = new InventoryPager(m_controller, m_kind == Kind::Mobile);
    inside->addWidget(m_pager);
    column->addWidget(box, 1);
    return content;
}
