/*
 * Shows one product, looked up by id in the inventory controller, in an arrangement for desktop,
 * tablet or mobile. The constructor takes the id from the route argument and builds a frame around
 * a lasting body; rebuild then fills that body with the product or with a message. A change of the
 * products, or a tablet crossing its side-by-side width, runs rebuild again, while a change in
 * what is being processed only updates the toggle button. Buttons lead to the edit and update
 * routes or call the controller, whose product change brings the new state back.
 */
#include "views/inventory/product_details/layout/product_details_view.h"

#include "controllers/inventory/inventory_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/status_pill.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/navigator.h"
#include "views/inventory/product_details/widgets/product_details_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr char32_t kDetailsPencil = 0xE3C9;       // edit
constexpr char32_t kSync = 0xE627;         // sync
constexpr char32_t kDetailsCheckCircle = 0xE86C;  // check_circle
constexpr char32_t kDetailsBlock = 0xE14B;        // block

QWidget* whiteCard(const QString& name, int radius = 12) {
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    // The object name doubles as the style selector, so the border stays on the card and off its
    // children. Names passed here must therefore be plain identifiers.
    card->setStyleSheet(u"#%1 { background: white; border: 1px solid #EAECF0; border-radius: %2px; }"_s.arg(name).arg(radius));
    return card;
}

// Lays out a product card's column: the product's first picture `imageHeight` high, then its name.
struct PictureColumn {
    // The card's own layout, handed back so that the caller can add the buttons and more below the
    // name.
    QVBoxLayout* column;
    // Handed back so that the tablet can limit its height and the mobile card can align it.
    QLabel* name;
};
PictureColumn pictureColumn(QWidget* card, const Product& product, int imageHeight) {
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    // For a product without pictures value(0) gives a default entry, where plain indexing would go
    // out of range.
    auto* image = new SmartImage(product.images.value(0));
    image->setFixedHeight(imageHeight);
    column->addWidget(image);
    auto* name = new QLabel(product.itemName);
    name->setObjectName(u"productDetailsName"_s);
    name->setFont(KitFont::inter(18, QFont::DemiBold));
    name->setStyleSheet(u"color: #101828;"_s);
    name->setWordWrap(true);
    column->addWidget(name);
    return {column, name};
}

QLabel* heading(const QString& text, int size) {
    auto* label = new QLabel(text);
    label->setFont(KitFont::inter(size, QFont::DemiBold));
    label->setStyleSheet(u"color: #101828;"_s);
    return label;
}

QWidget* descriptionBlock(const Product& product) {
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* title = heading(u"Description"_s, 14);
    title->setObjectName(u"detailsDescriptionTitle"_s);
    column->addWidget(title);
    auto* box = new QLabel(ProductDetailsText::description(product));
    box->setObjectName(u"detailsDescription"_s);
    box->setWordWrap(true);
    box->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    box->setFont(KitFont::inter(13));
    // A short description still gets a box 72 high.
    box->setMinimumHeight(72);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setStyleSheet(u"background: #F9FAFB; color: #475467; border-radius: 8px; padding: 12px;"_s);
    column->addWidget(box);
    return block;
}

// A label at the left and its value at the right: the mobile details lines.
QWidget* lineField(const QString& label, const QString& value) {
    auto* line = new QWidget;
    line->setObjectName(u"detailsField"_s);
    // All lines share one object name, so this property is what tells one field from another.
    line->setProperty("fieldLabel", label);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 6, 0, 6);
    auto* caption = new QLabel(label);
    caption->setObjectName(u"detailsFieldLabel"_s);
    caption->setFont(KitFont::inter(13));
    caption->setStyleSheet(u"color: #667085;"_s);
    auto* text = new QLabel(value);
    text->setObjectName(u"detailsFieldValue"_s);
    text->setFont(KitFont::inter(13, QFont::Medium));
    text->setStyleSheet(u"color: #101828;"_s);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text->setWordWrap(true);
    row->addWidget(caption);
    row->addSpacing(12);
    // The value takes all width left beside the caption, so long text wraps there and stays at the
    // right edge.
    row->addWidget(text, 1);
    return line;
}
}  // namespace

// The route may carry a bare id or a whole Product. Only the id is kept, and rebuild looks the
// product up afresh, so the page shows the controller's data and not the copy that was passed. Any
// other argument gives nullopt and leads to the "No product selected" message.
std::optional<QString> ProductDetailsView::idFromArgument(const QVariant& argument) {
    if (argument.typeId() == QMetaType::QString) return argument.toString();
    if (argument.metaType() == QMetaType::fromType<Product>()) return argument.value<Product>().id;
    return std::nullopt;
}

ProductDetailsView::ProductDetailsView(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind) {
    // Normally the inventory list registered it first; opened on its own, the page brings one.
    m_inv = InventoryController::findOrRegister(Registry::Lifetime::Permanent);
    // Read before the frame is made, because the desktop frame and the mobile title depend on
    // whether there is an id.
    m_id = idFromArgument(Navigator::instance().arguments());
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    // The body lasts as long as the page. Later rebuilds replace only the content in its column,
    // and the frame around it stays untouched.
    m_body = new QWidget;
    CommonPieces::paintBackground(m_body, AppColor::bgcolor);
    m_bodyColumn = new QVBoxLayout(m_body);
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);

    if (m_kind == Kind::Desktop) {
        // Without a product the desktop shows the message alone, without the drawer.
        if (m_id) {
            m_frame = MainPageFrame::desktop(m_body);
            outer->addWidget(m_frame);
        } else {
            // On this path m_frame is not assigned; the body goes straight into the page.
            outer->addWidget(m_body);
        }
    } else if (m_kind == Kind::Tablet) {
        MainPageFrame::TopBar bar;
        bar.title = u"Product Details"_s;
        m_frame = MainPageFrame::tablet(m_body, bar);
        outer->addWidget(m_frame);
    } else {
        MainPageFrame::TopBar bar;
        if (m_id) bar.title = u"Product Details"_s;
        bar.drawer = false;
        // Goes to the inventory by route name, so the arrow leads there wherever the page was
        // opened from.
        bar.onBack = [] { Navigator::instance().toNamed(u"/inventory"_s); };
        m_frame = MainPageFrame::mobile(m_body, bar);
        outer->addWidget(m_frame);
    }

    // Set before the first rebuild, which reads it for the tablet arrangement. Desktop and mobile
    // count as wide throughout; for a tablet the width may still change when the page is laid out,
    // and resizeEvent then corrects it.
    m_wide = m_kind != Kind::Tablet || width() >= kTabletSideBySideFrom;
    if (m_inv) {
        // New product data can change any part of the page, so everything is rebuilt. A change in
        // progress affects one button, and syncToggle leaves the rest as it is.
        connect(m_inv, &InventoryController::productsChanged, this, &ProductDetailsView::rebuild);
        connect(m_inv, &InventoryController::changingChanged, this, &ProductDetailsView::syncToggle);
    }
    rebuild();

    if (m_id && m_inv) {
        const QString id = *m_id;
        QPointer<InventoryController> inv = m_inv;
        // Waits until the page has been drawn once with what the controller already holds. The
        // guarded pointer covers a controller that is gone by then, and the id is copied so that
        // the callback does not read the page's member.
        afterFirstFrame(this, [inv, id] {
            if (inv) inv->openProductDetails(id);
        });
    }
}

void ProductDetailsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the tablet has two arrangements; the others leave resizing to their layouts.
    if (m_kind != Kind::Tablet) return;
    const bool wide = width() >= kTabletSideBySideFrom;
    if (wide == m_wide) {
        // On the same side of the limit only the picture card's width is adjusted, which avoids a
        // rebuild at every resize step. The card takes 36 percent of the page, held between 280
        // and 360: a width of 950 gives 342, and 1100 gives 396, cut to 360. While a message is
        // shown no such card is found and nothing happens.
        if (QWidget* left = m_wide && m_content ? m_content->findChild<QWidget*>(u"detailsLeftCard"_s) : nullptr)
            left->setFixedWidth(std::clamp(int(width() * 0.36), 280, 360));
        return;
    }
    // Stored before the rebuild, which chooses the arrangement and the fields per row from it.
    m_wide = wide;
    rebuild();
}

void ProductDetailsView::syncToggle() {
    // Found by the name that buttonsRow gives the button. With a message on screen there is none,
    // and the call does nothing.
    auto* toggle = m_content ? m_content->findChild<QPushButton*>(u"detailsToggle"_s) : nullptr;
    if (toggle && m_id && m_inv) toggle->setEnabled(!m_inv->isChanging(*m_id));
}

QWidget* ProductDetailsView::centredText(const QString& name, const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(KitFont::inter(15, QFont::Medium));
    label->setStyleSheet(u"color: #475467;"_s);
    return label;
}

void ProductDetailsView::rebuild() {
    if (m_content) {
        // Deletion waits for the event loop, so the old content is hidden at once to keep it from
        // showing beside the new one.
        m_content->hide();
        m_content->deleteLater();  // one of its buttons may have started this
        m_content = nullptr;
    }
    std::optional<Product> product;
    if (!m_id) {
        m_shown = Shown::NoProduct;
        m_content = centredText(u"detailsMessage"_s, u"No product selected"_s);
    } else if (!(product = m_inv ? m_inv->getProductById(*m_id) : std::nullopt)) {
        m_shown = Shown::NotFound;
        m_content = centredText(u"detailsMessage"_s, u"Product not found"_s);
    } else {
        m_shown = Shown::Product;
        m_content = buildProduct(*product);
    }
    // Adding comes before showing: it gives the content its parent, without which show would open
    // it as a separate window. The explicit show is needed because a child added to a body already
    // on screen starts out hidden.
    m_bodyColumn->addWidget(m_content);
    m_content->show();
}

QWidget* ProductDetailsView::breadcrumb() {
    auto* crumb = new QWidget;
    auto* row = new QHBoxLayout(crumb);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* link = new QPushButton(u"Inventory"_s);
    link->setObjectName(u"breadcrumbInventory"_s);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(KitFont::inter(14, QFont::Medium));
    link->setStyleSheet(u"QPushButton { color: #667085; border: none; padding: 0; background: transparent; }"_s);
    connect(link, &QPushButton::clicked, this, [] { Navigator::instance().toNamed(u"/inventory"_s); });
    auto* chevron = new QLabel;
    chevron->setPixmap(KitIcons::material(0xE5CC, QColor::fromRgb(0x98A2B3), 18).pixmap(18, 18));  // chevron_right
    auto* here = new QLabel(u"Product Details"_s);
    here->setObjectName(u"breadcrumbHere"_s);
    here->setFont(KitFont::inter(14, QFont::DemiBold));
    here->setStyleSheet(u"color: %1;"_s.arg(AppColor::primaryColor.name()));
    row->addWidget(link);
    row->addWidget(chevron);
    row->addWidget(here);
    // Takes up the spare width so that the crumbs stay together at the left.
    row->addStretch(1);
    return crumb;
}

QWidget* ProductDetailsView::buttonsRow(const Product& product, bool mobile) {
    auto* edit = ghostButton(u"detailsEdit"_s, kDetailsPencil, u"Edit"_s);
    auto* update = ghostButton(u"detailsUpdate"_s, kSync, u"Update"_s);
    // One flag picks the icon, the text and, on a click, the action, so that the button does what
    // it says.
    const bool deactivated = product.isDeactivated;
    auto* toggle = ghostButton(u"detailsToggle"_s, deactivated ? kDetailsCheckCircle : kDetailsBlock,
                               deactivated ? u"Activate"_s : u"Disable"_s);

    // The handlers hold a copy of the product as it was when the row was built. Since
    // productsChanged rebuilds the page, new data also brings new buttons with a new copy.
    connect(edit, &QPushButton::clicked, this, [product] {
        Navigator::instance().toNamed(u"/inventory/edit_product"_s, QVariant::fromValue(product));
    });
    connect(update, &QPushButton::clicked, this, [product] {
        Navigator::instance().toNamed(u"/inventory/update_product"_s, QVariant::fromValue(product));
    });
    // Not offered again while a status change or a deletion of the product is on its way.
    toggle->setEnabled(!(m_inv && m_inv->isChanging(product.id)));
    // The click may come after the controller has gone; the guarded pointer turns null then and
    // the handler returns.
    QPointer<InventoryController> inv = m_inv;
    connect(toggle, &QPushButton::clicked, this, [inv, product] {
        if (!inv) return;
        if (product.isDeactivated)
            inv->handleActivate(product);
        else
            inv->handleDeactivate(product);
    });

    auto* box = new QWidget;
    // Mobile puts Edit and Update side by side at equal width with the toggle across the full
    // width below; otherwise all three share one row equally.
    if (mobile) {
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(10);
        auto* pair = new QHBoxLayout;
        pair->setSpacing(10);
        pair->addWidget(edit, 1);
        pair->addWidget(update, 1);
        column->addLayout(pair);
        column->addWidget(toggle);
    } else {
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(8);
        row->addWidget(edit, 1);
        row->addWidget(update, 1);
        row->addWidget(toggle, 1);
    }
    return box;
}

QWidget* ProductDetailsView::leftCard(const Product& product) {
    auto* card = whiteCard(u"detailsLeftCard"_s);
    // The bindings follow the field order of PictureColumn: the layout first, then the name label.
    const auto [column, name] = pictureColumn(card, product, m_kind == Kind::Desktop ? 390 : 360);
    if (m_kind == Kind::Tablet) {
        // At most two lines.
        name->setMaximumHeight(QFontMetrics(name->font()).lineSpacing() * 2 + 2);
    }
    column->addWidget(buttonsRow(product, false));
    // Spare height gathers below the buttons, so the picture and the name are not pulled apart.
    column->addStretch(1);
    return card;
}

QWidget* ProductDetailsView::detailsCard(const Product& product) {
    auto* card = whiteCard(u"detailsCard"_s);
    card->setMinimumHeight(m_kind == Kind::Desktop ? 500 : 470);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(20);
    column->addWidget(heading(u"Product Details"_s, 18));

    using namespace ProductDetailsText;
    // The value functions come from ProductDetailsText and turn the product into display text.
    // Status alone passes an empty text and a pill widget in its place.
    const QList<QWidget*> first{miniField(u"Status"_s, {}, detailsStatusPill(status(product))),
                                miniField(u"Price"_s, price(product)), miniField(u"Barcode"_s, barcode(product)),
                                miniField(u"Date Added"_s, dateAdded(product))};
    const QList<QWidget*> second{miniField(u"Low Stock Limit"_s, lowStockLimit(product)),
                                 miniField(u"Category"_s, category(product)),
                                 miniField(u"Quantity"_s, quantity(product)), miniField(u"SKU"_s, sku(product))};
    // Four in a row, or (the narrow tablet) two by two.
    const int perRow = (m_kind == Kind::Tablet && !m_wide) ? 2 : 4;
    for (const QList<QWidget*>& group : {first, second}) {
        // Each group of four has a grid of its own, so the groups are set apart by the column's
        // spacing of 20 and not the grid's 16.
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(16);
        grid->setVerticalSpacing(16);
        for (int i = 0; i < group.size(); ++i) {
            // Division gives the row and the remainder the column. The last field, i = 3, lands in
            // row 0, column 3 with four per row, and in row 1, column 1 with two per row.
            grid->addWidget(group[i], i / perRow, i % perRow);
            grid->setColumnStretch(i % perRow, 1);
        }
        column->addLayout(grid);
    }
    column->addWidget(descriptionBlock(product));
    column->addStretch(1);
    return card;
}

QWidget* ProductDetailsView::mobileCard(const Product& product) {
    auto* card = whiteCard(u"detailsMobileCard"_s);
    const auto [column, name] = pictureColumn(card, product, 220);
    name->setAlignment(Qt::AlignLeft);
    column->addWidget(buttonsRow(product, true));

    // A second card nested in the first, with a smaller radius. It reuses the name of the details
    // card on the wider pages, and the two are not built together.
    auto* details = whiteCard(u"detailsCard"_s, 10);
    auto* lines = new QVBoxLayout(details);
    lines->setContentsMargins(14, 14, 14, 14);
    lines->setSpacing(2);
    lines->addWidget(heading(u"Product Details"_s, 16));
    using namespace ProductDetailsText;
    // The same eight fields as in detailsCard, in another order and with the status as plain text.
    // A field added to one should be considered for the other.
    lines->addWidget(lineField(u"Status"_s, status(product)));
    lines->addWidget(lineField(u"Price"_s, price(product)));
    lines->addWidget(lineField(u"Quantity"_s, quantity(product)));
    lines->addWidget(lineField(u"Low Stock Limit"_s, lowStockLimit(product)));
    lines->addWidget(lineField(u"Category"_s, category(product)));
    lines->addWidget(lineField(u"SKU"_s, sku(product)));
    lines->addWidget(lineField(u"Barcode"_s, barcode(product)));
    lines->addWidget(lineField(u"Date Added"_s, dateAdded(product)));
    lines->addSpacing(10);
    lines->addWidget(descriptionBlock(product));
    column->addWidget(details);
    return card;
}

QWidget* ProductDetailsView::buildProduct(const Product& product) {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"detailsScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the visible area, so with the sideways bar switched off it
    // reflows and scrolls only up and down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    CommonPieces::paintBackground(inner, AppColor::bgcolor);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(16);

    if (m_kind == Kind::Mobile) {
        column->addWidget(mobileCard(product));
    } else {
        column->addWidget(breadcrumb());
        QWidget* left = leftCard(product);
        QWidget* right = detailsCard(product);
        if (m_kind == Kind::Desktop) {
            auto* panel = whiteCard(u"detailsPanel"_s);
            auto* row = new QHBoxLayout(panel);
            row->setContentsMargins(16, 16, 16, 16);
            row->setSpacing(16);
            // Fixed at 300, so the details card beside it takes all the remaining width.
            left->setFixedWidth(300);
            // Top alignment lets each card keep its own height instead of stretching to match its
            // neighbour.
            row->addWidget(left, 0, Qt::AlignTop);
            row->addWidget(right, 1, Qt::AlignTop);
            column->addWidget(panel);
        } else if (m_wide) {
            auto* row = new QHBoxLayout;
            row->setSpacing(16);
            // The same formula as in resizeEvent; the two must stay equal, or the card would jump
            // at the first resize after a rebuild.
            left->setFixedWidth(std::clamp(int(width() * 0.36), 280, 360));
            row->addWidget(left, 0, Qt::AlignTop);
            row->addWidget(right, 1, Qt::AlignTop);
            column->addLayout(row);
        } else {
            // Below the limit the cards are stacked. The left card was newly made for this
            // rebuild, so it carries no fixed width from the side-by-side arrangement.
            column->addWidget(left);
            column->addWidget(right);
        }
    }
    column->addStretch(1);
    // Done last, because a scroll area expects the layout of its widget to be in place before it
    // takes the widget over.
    scroll->setWidget(inner);
    return scroll;
}
