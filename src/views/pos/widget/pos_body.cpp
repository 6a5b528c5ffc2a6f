#include "views/pos/widget/pos_body.h"

#include "utils/menu_text.h"

#include "controllers/pos/pos_controller.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/typed_key.h"
#include "views/pos/widget/held_sales_dialog.h"
#include "views/pos/widget/pos_cart_section.h"
#include "views/pos/widget/pos_category_button.h"
#include "views/pos/widget/pos_product_grid.h"
#include "views/pos/widget/pos_search_field.h"
#include "views/pos/widget/pos_style.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
QPushButton* saleButton(const QString& label, char32_t glyph, const QString& style, const QColor& ink, QWidget* parent) {
    auto* b = new QPushButton(KitIcons::material(glyph, ink, 16), label, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::TabFocus);  // a tap leaves the focus in the scan field
    b->setFixedHeight(36);
    b->setIconSize(QSize(16, 16));
    b->setFont(KitFont::plexSans(12, QFont::Medium));
    b->setStyleSheet(style);
    return b;
}
}  // namespace

PosBody::PosBody(Kind kind, PosController* controller, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_controller(controller) {
    setObjectName(u"posBody"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kind == Kind::Mobile ? QMargins(12, 16, 12, 16) : AppPadding::pagePadding);
    column->setSpacing(16);

    // Title and sale buttons.
    // On a phone's width the three sale buttons need all the row's room: narrower side space,
    // so that each label shows whole beside the title.
    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(kind == Kind::Mobile ? 6 : 8);
    const QString sidePadding = kind == Kind::Mobile ? u"0 6px"_s : u"0 12px"_s;
    auto* title = new QLabel(u"POS"_s, this);
    title->setObjectName(u"posTitle"_s);
    title->setFont(KitFont::plexSans(kind == Kind::Mobile ? 20 : 24, QFont::DemiBold));
    titleRow->addWidget(title);
    titleRow->addStretch(1);

    auto* holdBox = new QWidget(this);
    holdBox->setObjectName(u"posHoldBox"_s);
    // Never narrower than the button's whole label (a plain box would give way first).
    holdBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    auto* holdLayout = new QHBoxLayout(holdBox);
    holdLayout->setContentsMargins(0, 8, 8, 0);  // room for the badge over the corner
    m_hold = saleButton(u"Hold Sale"_s, PosGlyph::pause,
                        u"QPushButton { background: white; color: #0635D1; border: 1px solid #0635D1;"
                        " border-radius: 8px; padding: %1; } QPushButton:hover { background: #F0F4FF; }"_s.arg(sidePadding),
                        QColor(0x06, 0x35, 0xD1), holdBox);
    m_hold->setObjectName(u"posHoldSale"_s);
    holdLayout->addWidget(m_hold);
    m_badge = new QLabel(holdBox);
    m_badge->setObjectName(u"posHeldBadge"_s);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFont(KitFont::plexSans(10, QFont::Bold));
    m_badge->setStyleSheet(u"QLabel { background: #0635D1; color: white; border-radius: 9px; padding: 0 5px; }"_s);
    m_badge->setMinimumSize(18, 18);
    m_badge->hide();
    holdBox->installEventFilter(this);
    titleRow->addWidget(holdBox, 0, Qt::AlignBottom);

    auto* history = saleButton(u"History"_s, PosGlyph::history,
                               u"QPushButton { background: #E1E6FB; color: #0635D1; border: none;"
                               " border-radius: 8px; padding: %1; } QPushButton:hover { background: #D3DAF8; }"_s.arg(sidePadding),
                               QColor(0x06, 0x35, 0xD1), this);
    history->setObjectName(u"posHistory"_s);
    titleRow->addWidget(history, 0, Qt::AlignBottom);
    auto* newSale = saleButton(u"New Sale"_s, PosGlyph::addCart,
                               u"QPushButton { background: #0635D1; color: white; border: none;"
                               " border-radius: 8px; padding: %1; } QPushButton:hover { background: #052BB0; }"_s.arg(sidePadding),
                               Qt::white, this);
    newSale->setObjectName(u"posNewSale"_s);
    titleRow->addWidget(newSale, 0, Qt::AlignBottom);
    column->addLayout(titleRow);

    connect(m_hold, &QPushButton::clicked, this, &PosBody::onHoldSale);
    connect(history, &QPushButton::clicked, this, [] { Navigator::instance().toNamed(u"/transactionPage"_s); });
    connect(newSale, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->startNewSale();
    });

    // The working panel.
    auto* panel = new QFrame(this);
    panel->setObjectName(u"posPanel"_s);
    panel->setAttribute(Qt::WA_StyledBackground, true);
    panel->setStyleSheet(u"#posPanel { background: white; border-radius: 16px; }"_s);
    auto* inside = new QVBoxLayout(panel);
    inside->setContentsMargins(kind == Kind::Mobile ? QMargins(12, 12, 12, 12) : QMargins(16, 16, 16, 16));
    inside->setSpacing(16);

    auto* searchRow = new QHBoxLayout();
    m_search = new PosSearchField(panel);
    m_search->setObjectName(u"posSearch"_s);
    m_search->setPlaceholderText(u"Search by name or barcode..."_s);
    m_search->addAction(KitIcons::material(PosGlyph::search, QColor(0x66, 0x70, 0x85), 18), QLineEdit::LeadingPosition);
    m_search->setFixedHeight(44);
    m_search->setFont(KitFont::plexSans(14));
    m_search->setStyleSheet(u"QLineEdit { background: white; border: 1px solid #D0D5DD; border-radius: 10px;"
                            " padding: 0 10px; color: #101828; } QLineEdit:focus { border-color: #0635D1; }"_s);
    if (kind != Kind::Mobile) m_search->setFixedWidth(350);
    if (m_controller) m_search->setText(m_controller->searchText());
    searchRow->addWidget(m_search, kind == Kind::Mobile ? 1 : 0);
    if (kind != Kind::Mobile) {
        searchRow->addStretch(1);
        m_category = new PosCategoryButton(panel);
        m_category->setObjectName(u"posCategoryButton"_s);
        m_category->setCursor(Qt::PointingHandCursor);
        m_category->setFocusPolicy(Qt::TabFocus);
        m_category->setFixedHeight(44);
        m_category->setFont(KitFont::plexSans(14, QFont::Medium));
        m_category->setStyleSheet(u"QPushButton { background: white; color: #344054; border: 1px solid #D0D5DD;"
                                  " border-radius: 10px; padding: 0 14px; } QPushButton:hover { background: #F9FAFB; }"_s);
        connect(m_category, &QPushButton::clicked, this, &PosBody::openCategoryMenu);
        searchRow->addWidget(m_category);
    }
    inside->addLayout(searchRow);

    m_row = new QWidget(panel);
    m_row->setObjectName(u"posGridRow"_s);
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, m_row);
    m_rowLayout = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_grid = new PosProductGrid(m_controller, m_row);
    m_cart = new PosCartSection(m_controller, m_row);
    row->addWidget(m_grid, 1);
    row->addWidget(m_cart, 0);
    m_row->installEventFilter(this);
    inside->addWidget(m_row, 1);
    column->addWidget(panel, 1);

    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_controller) m_controller->onSearchChanged(text);
    });
    // Enter: the field's text, or the scanner's burst alone when it typed after a kept search.
    connect(m_search, &PosSearchField::submitted, this, [this](const QString& text) {
        if (m_controller) m_controller->onSearchSubmitted(text);
    });
    connect(m_cart, &PosCartSection::shownChanged, this, &PosBody::syncColumns);
    if (m_controller) {
        connect(m_controller, &PosController::searchFieldCleared, m_search, [this] { m_search->clear(); });
        connect(m_controller, &PosController::searchFocusRequested, this, [this] {
            if (isVisible() && m_search->isEnabled()) m_search->setFocus(Qt::OtherFocusReason);
        });
        connect(m_controller, &PosController::selectedCategoryChanged, this, &PosBody::syncCategoryLabel);
        connect(m_controller, &PosController::categoriesChanged, this, &PosBody::syncCategoryLabel);
        connect(m_controller, &PosController::heldSalesChanged, this, &PosBody::syncBadge);
        // After the cart changed (a line added, a quantity changed, a line removed, a sale
        // recorded) the panel has settled by the next turn of the event loop.
        connect(m_controller, &PosController::cartChanged, this,
                [this] { QTimer::singleShot(0, this, [this] { returnFocusToScan(); }); });
    }
    // A dialog closed over the till (the success dialog, the held sales, a message): at once, so
    // that a key the dialog passes on lands in the field. The button that had the focus before
    // does not keep it: after a message such as "the sale may have been recorded", the next
    // Enter must not press "Complete Payment" again.
    connect(&DialogEvents::instance(), &DialogEvents::closed, this,
            [this] { returnFocusToScan(true); });
    // A scan typed over a message or question shown over the till: not added, and said so by its
    // code, as while a sale is recorded.
    connect(&DialogEvents::instance(), &DialogEvents::scanKept, this, [this](const QString& code) {
        if (isVisible() && m_controller) m_controller->refuseScanKeptByDialog(code.trimmed());
    });
    syncCategoryLabel();
    syncBadge();
}

void PosBody::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    syncColumns();
    // Shown first or again (back from the history): the scan field takes the focus.
    QTimer::singleShot(0, this, [this] { returnFocusToScan(); });
}

void PosBody::returnFocusToScan(bool afterDialog) {
    // Only while the till is on top: not under a dialog, a menu or another page.
    if (!isVisible() || !m_search->isEnabled() || DialogHost::openCount() > 0 ||
        QApplication::activePopupWidget())
        return;
    // The window's focus, also while another program is in front (it comes back there).
    QWidget* focused = window()->focusWidget();
    if (focused == m_search) return;
    if (focused && isAncestorOf(focused) && focused->isVisible() && focused->isEnabled()) {
        // Someone typing in another field of the till keeps it. The till's buttons take no focus
        // from a tap: one that has it was reached with the keyboard, and keeps it while shown,
        // unless the cart it belongs to has just emptied.
        if (focused->testAttribute(Qt::WA_InputMethodEnabled)) return;
        const bool control = (focused->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        const bool leavingCart = m_cart->isAncestorOf(focused) && m_cart->targetWidth() == 0;
        if (control && !leavingCart && !afterDialog) return;
    }
    m_search->setFocus(Qt::OtherFocusReason);
}

void PosBody::keyPressEvent(QKeyEvent* event) {
    // A key that types, left by the till's control that has the focus (a button reached with
    // the keyboard, the grid): a scan, which goes to the scan field rather than nowhere.
    QWidget* focused = window()->focusWidget();
    if (!TypedKey::types(event) || !m_search->isEnabled() || !m_search->isVisible() ||
        focused == m_search || !(focused && isAncestorOf(focused))) {
        QWidget::keyPressEvent(event);
        return;
    }
    m_search->setFocus(Qt::OtherFocusReason);
    TypedKey::sendTo(m_search, event);
}

bool PosBody::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_row && event->type() == QEvent::Resize) syncColumns();
    if (watched == m_badge->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        // The badge overlaps the top right corner of "Hold Sale".
        m_badge->adjustSize();
        const QRect button = m_hold->geometry();
        m_badge->move(button.right() - m_badge->width() / 2, button.top() - m_badge->height() / 2);
        m_badge->raise();
    }
    return QWidget::eventFilter(watched, event);
}

void PosBody::syncColumns() {
    const bool cartShown = m_cart->targetWidth() > 0;
    // Where not even one card fits beside the cart, the cart goes under the grid instead.
    const bool stacked = cartShown && !PosProductGrid::cardFitsBesideCart(m_row->width());
    if (stacked != m_cart->isStacked()) {
        m_cart->setStacked(stacked);
        m_rowLayout->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
        m_rowLayout->setStretchFactor(m_cart, stacked ? 1 : 0);
    }
    m_grid->setColumns(PosProductGrid::columnsFor(m_row->width(), cartShown && !stacked));
}

void PosBody::syncCategoryLabel() {
    if (m_category && m_controller) m_category->setLabel(m_controller->selectedCategoryLabel());
}

void PosBody::syncBadge() {
    const int held = m_controller ? int(m_controller->heldSales().size()) : 0;
    m_badge->setVisible(held > 0);
    m_badge->setText(QString::number(held));
    m_badge->adjustSize();
    const QRect button = m_hold->geometry();
    m_badge->move(button.right() - m_badge->width() / 2, button.top() - m_badge->height() / 2);
    m_badge->raise();
}

void PosBody::onHoldSale() {
    // While a sale is being recorded its cart is not parked, and no held sale may replace it.
    if (!m_controller || m_controller->refuseCartChange()) return;
    if (!m_controller->cartItems().isEmpty()) m_controller->holdCurrentSale();
    DialogHost::Options options;
    options.dismissOnBarrierTap = true;
    options.typingClosesAndPassesOn = true;  // a scan closes the list and lands in the cart
    DialogHost::open(new HeldSalesDialog(m_controller), options);
}

void PosBody::openCategoryMenu() {
    if (!m_category || !m_controller) return;
    // Desktop: the kit's white card; tablet: the theme's plain menu.
    QMenu* menu = m_kind == Kind::Desktop ? new KitMenu(m_category) : new QMenu(m_category->window());
    menu->setObjectName(u"posCategoryMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A scan while the menu is open closes it (as a tap outside does) and lands in the field.
    TypedKey::closesAndPassesOn(menu, m_search);
    menu->setMinimumWidth(m_category->width());
    // Entries about 48 pixels high: easy to hit on a touch screen at the till.
    menu->setStyleSheet(menu->styleSheet() + u" QMenu::item { padding: 14px 16px; }"_s);
    // However many categories there are: one column within the screen, scrolling.
    KitMenu::scrollWithinScreen(menu);
    auto chosen = std::make_shared<std::optional<QString>>();
    auto add = [&](const QString& label, const QString& id) {
        QAction* action = menu->addAction(MenuText::literal(label));
        action->setData(id);
        connect(action, &QAction::triggered, menu, [chosen, id] { *chosen = id; });
    };
    add(PosController::kAllCategories, QString());
    for (const ProductCategory& c : m_controller->activeCategories()) add(c.name, c.id);
    QPointer<PosBody> self(this);
    // The choice arrives after the menu hides; closing it without one chooses all categories.
    connect(menu, &QMenu::aboutToHide, this, [self, chosen] {
        QTimer::singleShot(0, self, [self, chosen] {
            if (!self || !self->m_controller || !self->isVisible()) return;
            const QString id = chosen->value_or(QString());
            self->m_controller->selectCategory(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
        });
    });
    const QPoint under = m_category->mapToGlobal(QPoint(0, m_category->height() + 4));
    if (auto* kit = qobject_cast<KitMenu*>(menu)) {
        kit->popupCardAt(under);
    } else {
        KitMenu::fitEntriesToScreen(menu, under);
        menu->popup(under);
    }
}
