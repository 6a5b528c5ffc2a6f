/*
 * Shows one category with its figures, description and products in a card that is centred on the
 * page and fitted to its size. The constructor hands the category to the controller, builds the
 * fixed frame, fills it once through rebuild and loads the details after the first frame. Each
 * detailChanged signal, and the end of the load, makes rebuild replace the card's content with
 * what the controller then holds. The ticked products are kept here as a set of ids, apart from
 * the widgets, so they outlast a rebuild until load clears them. Ticking updates the boxes without
 * a rebuild.
 */
#include "views/settings/layout/product_category/category_view_body.h"

#include "controllers/product_category/product_category_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/weighted_row.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/navigator.h"
#include "views/settings/layout/product_category/category_product_row.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kViewCardPadding = 20;
constexpr int kMobileTableWidth = 640;
const QString kNoDescription = ProductCategory::kNoDescription;

// Mobile falls out of the switch to the last return, so each kind gets a name.
QString objectNameFor(CategoryViewBody::Kind kind) {
    switch (kind) {
        case CategoryViewBody::Kind::Desktop:
            return QStringLiteral("viewCategoryDesktop");
        case CategoryViewBody::Kind::Tablet:
            return QStringLiteral("viewCategoryTablet");
        case CategoryViewBody::Kind::Mobile:
            break;
    }
    return QStringLiteral("viewCategoryMobile");
}

QFrame* line(QWidget* parent) {
    auto* rule = new QFrame(parent);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #EAECF0; border: none;"));
    return rule;
}

// A bordered box with rounded corners holding a column.
QFrame* borderedBox(QWidget* parent, QVBoxLayout** column, const QMargins& margins) {
    auto* box = new QFrame(parent);
    // The style sheet selects by this name, so the border is drawn on the box and not on the
    // labels inside it. Change the two together.
    box->setObjectName(QStringLiteral("categoryBox"));
    box->setStyleSheet(QStringLiteral(
        "#categoryBox { border: 1px solid #EAECF0; border-radius: 10px; background: white; }"));
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(margins);
    c->setSpacing(0);
    *column = c;
    // The caller gets the box as the result and its column through the pointer, which must not be
    // null.
    return box;
}

QWidget* miniStat(const QString& label, const QString& value, bool tablet, QWidget* parent) {
    auto* stat = new QWidget(parent);
    stat->setObjectName(QStringLiteral("miniStat"));
    auto* column = new QVBoxLayout(stat);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* top = new QLabel(label, stat);
    top->setObjectName(QStringLiteral("miniStatLabel"));
    top->setFont(KitFont::plexSans(14, tablet ? QFont::Normal : QFont::Medium));
    auto* bottom = new QLabel(value, stat);
    bottom->setObjectName(QStringLiteral("miniStatValue"));
    bottom->setFont(KitFont::plexSans(16, QFont::Medium));
    // On a tablet both labels keep the default text colour.
    if (!tablet) {
        top->setStyleSheet(QStringLiteral("color: #535862;"));
        bottom->setStyleSheet(QStringLiteral("color: #252B37;"));
    }
    column->addWidget(top);
    column->addWidget(bottom);
    return stat;
}
}  // namespace

CategoryViewBody::CategoryViewBody(Kind kind, const ProductCategory& category, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_opened(category) {
    setObjectName(objectNameFor(kind));
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    // The controller is told about the category before detailChanged is connected and before the
    // first rebuild, which reads the category back from it.
    m_controller = ProductCategoryController::findOrRegister();
    m_controller->showCategory(category);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(CategoryPageKit::topBar(this));

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(12, 20, 12, 24);
    column->setSpacing(0);
    column->addWidget(CategoryPageKit::backLink(body, [] { Navigator::instance().back(); }), 0,
                      Qt::AlignLeft);
    // Comes to 16; the 20 is the top margin already set on this column.
    column->addSpacing(72 - 20 - 36);
    m_card = new CategoryPageKit::Card(body);
    // The alignment lets the card keep the fixed size that fitCard gives it instead of being
    // stretched over the column.
    column->addWidget(m_card, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);
    page->addWidget(body, 1);

    auto* cardColumn = new QVBoxLayout(m_card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardScroll = new QScrollArea(m_card);
    m_cardScroll->setObjectName(QStringLiteral("viewCategoryScroll"));
    m_cardScroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the card, so with the horizontal bar off its texts have to
    // wrap or be cut.
    m_cardScroll->setWidgetResizable(true);
    m_cardScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cardScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_cardScroll->viewport()->setAutoFillBackground(false);
    // Needs no parent here, as setWidget below makes the scroll area its owner.
    m_content = new QWidget();
    m_content->setAutoFillBackground(false);
    m_contentColumn = new QVBoxLayout(m_content);
    m_contentColumn->setContentsMargins(kViewCardPadding, kViewCardPadding, kViewCardPadding,
                                        kViewCardPadding);
    m_contentColumn->setSpacing(16);
    m_cardScroll->setWidget(m_content);
    cardColumn->addWidget(m_cardScroll);

    // Desktop and mobile dim the card while loading; the tablet only shows the ring.
    m_veil = new CategoryPageKit::Veil(
        kind == Kind::Tablet ? QColor(Qt::transparent) : QColor(255, 255, 255, 140), m_card);

    // Connected only now because rebuild uses the content column, the card and the veil, which all
    // have to exist by then.
    connect(m_controller, &ProductCategoryController::detailChanged, this, [this] { rebuild(); });
    rebuild();

    QPointer<CategoryViewBody> self(this);
    // The page may be closed before the first frame is through; the guarded pointer then skips the
    // load.
    afterFirstFrame(this, [self] {
        if (self) self->load();
    });
}

// Waits for the details, then clears the ticks and rebuilds. The guarded pointer is made before
// the wait, because the page can be destroyed during it and no member may be touched after that
// without the check.
QCoro::Task<void> CategoryViewBody::load() {
    QPointer<CategoryViewBody> self(this);
    QPointer<ProductCategoryController> controller = m_controller;
    if (!controller) co_return;
    co_await controller->fetchCategoryDetail(m_opened.id);
    if (!self) co_return;
    // The product list has just been read anew, so ticks made on the earlier one are dropped. The
    // rebuild that follows is needed to show this, even if detailChanged has already caused one.
    m_selection.clear();
    rebuild();
}

// Prefers the controller's category, which can be newer, and falls back to the one the page was
// opened with, so there is always something to show.
ProductCategory CategoryViewBody::shownCategory() const {
    if (m_controller && m_controller->selectedCategory()) return *m_controller->selectedCategory();
    return m_opened;
}

QList<Product> CategoryViewBody::shownProducts() const {
    return m_controller ? m_controller->categoryProducts() : QList<Product>();
}

bool CategoryViewBody::isLoading() const {
    return m_controller && m_controller->isDetailLoading();
}

void CategoryViewBody::toggleOne(const QString& productId) {
    // remove returns false when the id was not in the set, and then it is inserted: the first tap
    // ticks, the second unticks.
    if (!m_selection.remove(productId)) m_selection.insert(productId);
    refreshTicks();
}

void CategoryViewBody::toggleAll() {
    const QList<Product> products = shownProducts();
    if (products.isEmpty()) return;
    // With two of three products ticked a tap ticks all three, and the next tap clears them.
    if (allSelected()) {
        m_selection.clear();
    } else {
        // Cleared before filling, so ids of products that are no longer listed do not stay behind.
        m_selection.clear();
        for (const Product& p : products) m_selection.insert(p.id);
    }
    refreshTicks();
}

bool CategoryViewBody::allSelected() const {
    const QList<Product> products = shownProducts();
    // all_of is true for an empty range, which would show the heading's box ticked over an empty
    // table.
    if (products.isEmpty()) return false;
    return std::all_of(products.begin(), products.end(),
                       [this](const Product& p) { return m_selection.contains(p.id); });
}

QString CategoryViewBody::formatMdY(const std::optional<QDateTime>& dateTime) {
    if (!dateTime || !dateTime->isValid()) return QStringLiteral("-");
    // The fifth of March 2024 gives "03/05/2024". The date is taken in the value's own time zone,
    // without conversion.
    return dateTime->date().toString(QStringLiteral("MM/dd/yyyy"));
}

int CategoryViewBody::cardWidthFor(int pageWidth) const {
    switch (m_kind) {
        case Kind::Desktop:
            // A page 1000 wide gives 820, one 600 wide gives 576. Below 24 the result is negative,
            // which fitCard raises to 0.
            return std::min(820, pageWidth - 24);
        case Kind::Tablet:
            // A page 900 wide gives 852. From 934 on the clamp already yields 886, and below 688
            // the card stays at 640.
            return pageWidth >= 980 ? 886 : std::clamp(pageWidth - 48, 640, 886);
        case Kind::Mobile:
            break;
    }
    // A page 400 wide gives 376, and one 330 wide is raised to 320. The outer minimum keeps the
    // card within the page: at 300 it is 300, not 320.
    return std::min(std::clamp(pageWidth - 24, 320, 886), pageWidth);
}

void CategoryViewBody::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCard();
}

void CategoryViewBody::fitCard() {
    const int cardWidth = std::max(0, cardWidthFor(width()));
    m_card->setFixedWidth(cardWidth);
    // At most the window height less 160; the content scrolls inside, and only then. The content
    // is measured at the width it gets inside the card's shadow margins, and those margins are
    // added: its wrapped texts (the description) need more lines there than its plain size hint
    // counts. Measured short, the table sat on the card's bottom edge under a scroll bar that
    // moved over nothing.
    const QMargins shadow = m_card->contentsMargins();
    const int innerWidth = std::max(0, cardWidth - shadow.left() - shadow.right());
    // A window 900 high allows 740. One 300 high would leave 140, so the floor of 200 applies.
    const int most = std::max(200, window()->height() - 160);
    // Drops the layout's cached sizes and lays it out again, so that the measuring below sees the
    // widgets as they are now.
    m_contentColumn->invalidate();
    m_contentColumn->activate();
    // Height for width is used if the content supports it, as wrapped text does; otherwise the
    // plain size hint has to do.
    const int measured = m_content->hasHeightForWidth() ? m_content->heightForWidth(innerWidth)
                                                        : m_content->sizeHint().height();
    const int wanted = std::max(measured, m_contentColumn->minimumSize().height()) + shadow.top() +
                       shadow.bottom();
    // With room for 740, content that needs 520 gets a card of 520, and content that needs 900
    // gets 740 and scrolls.
    m_card->setFixedHeight(std::min(most, wanted));
}

// Brings the boxes in line with m_selection without rebuilding. Rows are matched by the
// "productId" property that rebuild sets on them; a row without it would always show unticked.
void CategoryViewBody::refreshTicks() {
    if (m_headBox) m_headBox->setChecked(allSelected());
    for (auto* row : m_content->findChildren<CategoryProductRow*>()) {
        const QString id = row->property("productId").toString();
        row->checkBox()->setChecked(m_selection.contains(id));
    }
}

void CategoryViewBody::rebuild() {
    const bool tablet = m_kind == Kind::Tablet;
    const bool loading = isLoading();
    const ProductCategory category = shownCategory();
    const QList<Product> products = shownProducts();

    // Rebuilt from scratch: the page is small and changes only when a read ends.
    QLayoutItem* item;
    while ((item = m_contentColumn->takeAt(0)) != nullptr) {
        // Deleted at once and not later, since refreshTicks searches the children of m_content and
        // would still find old rows. The stretch at the end has no widget, and deleting null does
        // nothing.
        delete item->widget();
        delete item;
    }
    // The box went with the old table, so the pointer must not be used until makeHead sets it
    // again.
    m_headBox = nullptr;

    // 1. icon and name
    auto* heading = new QWidget(m_content);
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(10);
    auto* iconBox = new QLabel(heading);
    iconBox->setObjectName(QStringLiteral("categoryIcon"));
    iconBox->setFixedSize(22, 22);
    iconBox->setAlignment(Qt::AlignCenter);
    iconBox->setStyleSheet(
        QStringLiteral("background: rgba(225, 230, 251, 0.5); border-radius: 5px;"));
    // A category without an icon of its own gets the shopping bag.
    const char32_t glyph =
        category.icon ? char32_t(category.icon->codePoint) : char32_t(MaterialIcons::kShoppingBag);
    iconBox->setProperty("glyph", uint(glyph));
    iconBox->setPixmap(KitIcons::material(glyph, AppColor::primaryColor, 16).pixmap(16, 16));
    // Kept at the top so that the icon stays beside the first line when a long name wraps.
    headingRow->addWidget(iconBox, 0, Qt::AlignTop);
    const QFont nameFont = KitFont::plexSans(m_kind == Kind::Mobile ? 22 : 24, QFont::DemiBold);
    // On desktop a long name wraps and makes the card higher; on the other kinds it stays on one
    // line and its text does not widen the card.
    if (m_kind == Kind::Desktop) {
        auto* name =
            CategoryPageKit::text(category.name, nameFont, QColor::fromRgb(0x101828), heading);
        name->setObjectName(QStringLiteral("viewCategoryName"));
        name->setWordWrap(true);
        headingRow->addWidget(name, 1);
    } else {
        auto* name = new ElidedLabel(category.name, heading);
        name->setObjectName(QStringLiteral("viewCategoryName"));
        name->setFont(nameFont);
        name->setColor(QColor::fromRgb(0x101828));
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        headingRow->addWidget(name, 1);
    }
    m_contentColumn->addWidget(heading);

    // 2. figures and description
    QVBoxLayout* summaryColumn = nullptr;
    auto* summary = borderedBox(m_content, &summaryColumn, QMargins(16, 16, 16, 16));
    auto* figures = new QHBoxLayout();
    figures->setSpacing(12);
    const QString created = category.dateCreated;
    // Counts the products that were read, not the count stored in the category, and shows 0 while
    // the read is running.
    figures->addWidget(miniStat(QStringLiteral("Products"),
                                QString::number(loading ? 0 : products.size()), tablet, summary),
                       1);
    figures->addWidget(miniStat(QStringLiteral("Date Created"), created, tablet, summary), 1);
    // A category that has no update date shows its creation date here.
    figures->addWidget(miniStat(QStringLiteral("Last Updated"),
                                category.lastUpdated.value_or(created), tablet, summary),
                       1);
    summaryColumn->addLayout(figures);
    if (!tablet) {
        summaryColumn->addSpacing(16);
        auto* label = CategoryPageKit::text(QStringLiteral("Description"),
                                            KitFont::plexSans(14, QFont::Medium),
                                            QColor::fromRgb(0x535862), summary);
        summaryColumn->addWidget(label);
        summaryColumn->addSpacing(6);
        // The trimmed text serves the test alone: a description of spaces shows the placeholder,
        // while a real one is shown with its spacing unchanged.
        const QString text = category.description.trimmed();
        auto* description = CategoryPageKit::text(
            text.isEmpty() || text == kNoDescription ? kNoDescription : category.description,
            KitFont::plexSans(14), QColor::fromRgb(0x414651), summary);
        description->setObjectName(QStringLiteral("viewCategoryDescription"));
        description->setWordWrap(true);
        description->setContentsMargins(12, 10, 12, 10);
        description->setStyleSheet(
            QStringLiteral("background: rgba(225, 230, 251, 0.35); border-radius: 8px;"));
        summaryColumn->addWidget(description);
    }
    m_contentColumn->addWidget(summary);

    // 3. the product table
    QVBoxLayout* tableColumn = nullptr;
    // Has no parent yet, because on mobile the table goes into a scrolling strip and otherwise
    // straight into the content.
    auto* table = borderedBox(nullptr, &tableColumn, QMargins(1, 1, 1, 1));
    table->setObjectName(QStringLiteral("categoryBox"));
    // The columns are made for this table and get it as parent, so the next rebuild starts with
    // new ones.
    TableColumns* columns = CategoryProductRow::makeColumns(tablet, table);
    auto* head = CategoryProductRow::makeHead(columns, tablet, &m_headBox, table);
    // makeHead has just set m_headBox. The ticks are applied here and in the rows below, because a
    // rebuild makes new boxes while m_selection stays.
    m_headBox->setChecked(allSelected());
    connect(m_headBox, &CategoryCheckBox::tapped, this, [this] { toggleAll(); });
    tableColumn->addWidget(head);
    QList<const WeightedRow*> rows;
    for (const Product& product : products) {
        // Each row has a line above it, the first one too, which parts it from the heading.
        tableColumn->addWidget(line(table));
        auto* row = new CategoryProductRow(columns, product, m_selection.contains(product.id),
                                           formatMdY(product.createdAt), tablet, table);
        rows.append(row);
        // refreshTicks reads this property to find out which product the row stands for.
        row->setProperty("productId", product.id);
        const QString id = product.id;
        connect(row, &CategoryProductRow::toggled, this, [this, id] { toggleOne(id); });
        tableColumn->addWidget(row);
    }
    columns->lineUp(rows);
    // While loading, the missing products say nothing yet, so the message waits for the end of the
    // read. The tablet shows just the heading line.
    if (!tablet && !loading && products.isEmpty()) {
        tableColumn->addWidget(line(table));
        auto* empty = CategoryPageKit::text(QStringLiteral("No products in this category yet."),
                                            KitFont::inter(14), QColor::fromRgb(0x667085), table);
        empty->setObjectName(QStringLiteral("viewCategoryEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        // The space around the text is the layout's: the box's style sheet resets a label's own
        // contents margins when it polishes the label, which left the text on the box's edge.
        tableColumn->addSpacing(24);
        auto* sides = new QHBoxLayout;
        sides->setContentsMargins(16, 0, 16, 0);
        sides->addWidget(empty);
        tableColumn->addLayout(sides);
        tableColumn->addSpacing(24);
    }

    if (m_kind == Kind::Mobile) {
        // The table keeps 640 of width and scrolls sideways.
        auto* strip = new QScrollArea(m_content);
        strip->setObjectName(QStringLiteral("viewCategoryTableStrip"));
        strip->setFrameShape(QFrame::NoFrame);
        // The strip must not resize the table, or it would be squeezed to the width of the phone.
        strip->setWidgetResizable(false);
        strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        strip->viewport()->setAutoFillBackground(false);
        table->setFixedWidth(kMobileTableWidth);
        // As the strip leaves the size alone, the table has to take its full size itself, after
        // its width is fixed.
        table->adjustSize();
        strip->setWidget(table);
        // Room for the bar is added even when it is not shown, so that it does not cover the last
        // row; there is no vertical bar to reach it with.
        strip->setFixedHeight(table->sizeHint().height() +
                              strip->horizontalScrollBar()->sizeHint().height());
        m_contentColumn->addWidget(strip);
    } else {
        table->setParent(m_content);
        m_contentColumn->addWidget(table);
    }
    m_contentColumn->addStretch(1);
    // Widgets added to a visible page are shown only later by the layout, and until then count
    // for nothing in its size: show them now so that the card is measured with its content.
    for (int i = 0; i < m_contentColumn->count(); ++i) {
        // Null for the stretch at the end of the column, hence the check below.
        QWidget* w = m_contentColumn->itemAt(i)->widget();
        // The attribute marks widgets that were shown or hidden by an explicit call; those are
        // left as they are.
        if (w && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
    }

    m_veil->setVisible(loading);
    // Comes last, because the card's height is measured from the content that has just been put in
    // and shown.
    fitCard();
}
