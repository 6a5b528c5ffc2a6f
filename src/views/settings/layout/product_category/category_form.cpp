/*
 * Builds one page for adding or editing a category and sends what it holds to the category
 * controller. The constructor creates the widgets and fills them from the stored category in the
 * edit kinds, and arrange() then sets the card width and places the name and icon boxes, again on
 * every resize. save() reads the fields, locks the page through setSaving(), waits for the
 * controller and then either closes the page or unlocks it. The saving flag ties these together,
 * since both save() and goBack() do nothing while it is set.
 */
#include "views/settings/layout/product_category/category_form.h"

#include "controllers/product_category/product_category_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/category_page_kit.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/primary_button.h"
#include "platform/widgets/navigator.h"
#include "views/settings/layout/product_category/category_form_fields.h"
#include "views/settings/layout/product_category/category_icon_option.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Used for the card's layout margins and again in arrange(), which subtracts it twice to get the
// inner width, so both stay in step.
constexpr int kFormCardPadding = 24;

QString objectNameFor(CategoryForm::Kind kind) {
    switch (kind) {
        case CategoryForm::Kind::AddDesktop: return QStringLiteral("addCategoryDesktop");
        case CategoryForm::Kind::EditDesktop: return QStringLiteral("editCategoryDesktop");
        case CategoryForm::Kind::EditTablet: return QStringLiteral("editCategoryTablet");
        case CategoryForm::Kind::EditMobile: break;
    }
    return QStringLiteral("editCategoryMobile");
}
}  // namespace

CategoryForm::CategoryForm(Kind kind, std::optional<ProductCategory> category, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_category(std::move(category)) {
    setObjectName(objectNameFor(kind));
    // Held in a QPointer, which turns null if the controller is destroyed; save() looks it up
    // again in that case.
    m_controller = ProductCategoryController::findOrRegister();
    CommonPieces::paintBackground(this, AppColor::bgcolor);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(CategoryPageKit::topBar(this));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("categoryFormScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget();
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    page->addWidget(scroll, 1);

    auto* column = new QVBoxLayout(body);
    const bool mobile = kind == Kind::EditMobile;
    column->setContentsMargins(16, 20, 16, 24);
    column->setSpacing(0);
    m_back = CategoryPageKit::backLink(body, [this] { goBack(); });
    column->addWidget(m_back, 0, Qt::AlignLeft);
    column->addSpacing(mobile ? 80 - 36 - 20 : 24);

    m_card = new CategoryPageKit::Card(body);
    column->addWidget(m_card, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);

    auto* inner = new QVBoxLayout(m_card);
    inner->setContentsMargins(kFormCardPadding, kFormCardPadding, kFormCardPadding, kFormCardPadding);
    inner->setSpacing(0);
    auto* title = CategoryPageKit::text(isEdit() ? QStringLiteral("Edit Category") : QStringLiteral("Add Category"),
                                        KitFont::plexSans(mobile ? 26 : 29.52, QFont::DemiBold),
                                        QColor::fromRgb(0x101828), m_card);
    title->setObjectName(QStringLiteral("categoryFormTitle"));
    inner->addWidget(title);
    if (!isEdit()) {
        inner->addSpacing(4);
        auto* subtitle = CategoryPageKit::text(QStringLiteral("Add a new category for your products"),
                                               KitFont::plexSans(15), QColor::fromRgb(0x667085), m_card);
        subtitle->setObjectName(QStringLiteral("categoryFormSubtitle"));
        inner->addWidget(subtitle);
    }
    inner->addSpacing(22);

    m_name = new CategoryTextField(QStringLiteral("Enter name"), m_card);
    m_name->setObjectName(QStringLiteral("categoryNameField"));
    m_icon = new IconDropdownField(QStringLiteral("Choose icon"), m_card);
    m_description = new CategoryTextArea(QStringLiteral("This is for..."), m_card);
    m_description->setObjectName(QStringLiteral("categoryDescriptionField"));
    m_nameBox = labeledField(QStringLiteral("Category name"), m_name, m_card);
    m_iconBox = labeledField(QStringLiteral("Category Icon"), m_icon, m_card);

    // Left empty here; arrange() puts the two boxes in, and its count() test relies on the grid
    // starting with no items.
    m_pair = new QGridLayout();
    m_pair->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(m_pair);
    inner->addSpacing(16);
    inner->addWidget(labeledField(QStringLiteral("Description"), m_description, m_card));
    inner->addSpacing(24);

    m_button = new PrimaryButton(isEdit() ? QStringLiteral("Save Changes") : QStringLiteral("Add Category"), m_card);
    m_button->setObjectName(QStringLiteral("categoryFormButton"));
    QColor busy = AppColor::primaryColor;
    busy.setAlphaF(0.55f);
    m_button->setDisabledColor(busy);
    // The returned task is dropped on purpose: a QCoro task starts running at once and carries on
    // without its handle.
    m_button->setOnPressed([this] { save(); });
    inner->addWidget(m_button);

    if (isEdit()) {
        // Enter saves in the edit pages only.
        connect(m_name, &QLineEdit::returnPressed, this, [this] { save(); });
        if (m_category) {
            m_name->setText(m_category->name);
            const QString description = m_category->description;
            // The placeholder value for "no description" is shown as an empty field, so the hint
            // appears and the user does not edit the placeholder as if it were text.
            m_description->setPlainText(description == ProductCategory::kNoDescription ? QString() : description);
            const int index = CategoryIconOption::indexOf(m_category->icon);
            m_icon->setChosenIndex(index);
            // An icon outside the option table cannot be shown as chosen, so it is kept aside;
            // otherwise saving only a new name would drop it.
            if (index < 0) m_storedIcon = m_category->icon;
        }
    }

    m_veil = new CategoryPageKit::Veil(QColor(0, 0, 0, 20), this);  // black at 8 %
    // Fills the name and icon grid before the first resize event arrives.
    arrange();
}

// A chosen option wins over the stored icon, so picking any entry replaces an icon that is not in
// the table. The result is empty when nothing is chosen and nothing was stored.
std::optional<CategoryIcon> CategoryForm::iconToSend() const {
    const int index = m_icon->chosenIndex();
    if (index >= 0) return CategoryIconOption::all().at(index).icon;
    return m_storedIcon;
}

// Gives the visible card width, without the shadow. On a tablet, a page of 600 gives 552, 800
// gives 640, and 500 gives the minimum of 520. On mobile, 375 gives 343 and 700 gives 520; at 300
// the clamp says 320, but the final min() brings it to 268 so that the card still fits, and the
// result does not go below 0.
int CategoryForm::cardWidthFor(int pageWidth) const {
    switch (m_kind) {
        case Kind::AddDesktop:
        case Kind::EditDesktop: return 640;
        case Kind::EditTablet: return pageWidth >= 900 ? 640 : std::clamp(pageWidth - 48, 520, 640);
        case Kind::EditMobile: break;
    }
    const int most = std::clamp(pageWidth - 32, 320, 520);
    return std::min(most, std::max(0, pageWidth - 32));
}

void CategoryForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void CategoryForm::arrange() {
    const int cardWidth = cardWidthFor(width());
    // The widget includes its shadow on both sides, so that room is added to the visible width.
    m_card->setFixedWidth(cardWidth + 2 * CategoryPageKit::Card::kShadow);
    const int innerWidth = cardWidth - 2 * kFormCardPadding;
    bool side = true;
    // Inner width 560 means a card of 608 and so a page of 656; narrower tablet pages stack the
    // two boxes.
    if (m_kind == Kind::EditTablet) side = innerWidth >= 560;
    if (m_kind == Kind::EditMobile) side = false;
    // Skips the rebuild when the arrangement is unchanged. The count matters on the first call:
    // m_sideBySide starts as true, so without it a side-by-side form would return with an empty
    // grid.
    if (side == m_sideBySide && m_pair->count() == 2) return;
    m_sideBySide = side;
    m_pair->removeWidget(m_nameBox);
    m_pair->removeWidget(m_iconBox);
    if (side) {
        m_pair->setHorizontalSpacing(18);
        m_pair->setVerticalSpacing(0);
        m_pair->addWidget(m_nameBox, 0, 0);
        m_pair->addWidget(m_iconBox, 0, 1);
        m_pair->setColumnStretch(0, 1);
        m_pair->setColumnStretch(1, 1);
    } else {
        m_pair->setVerticalSpacing(14);
        m_pair->addWidget(m_nameBox, 0, 0);
        m_pair->addWidget(m_iconBox, 1, 0);
        // A grid keeps its column stretch after the widgets leave, so the second column is reset
        // or it would still claim half the width.
        m_pair->setColumnStretch(1, 0);
    }
}

void CategoryForm::goBack() {
    if (m_saving) return;
    Navigator::instance().back(isEdit() ? QVariant(false) : QVariant());
}

// Locks or unlocks the whole form in one place. The back link stays enabled, but goBack() checks
// the flag itself.
void CategoryForm::setSaving(bool saving) {
    m_saving = saving;
    m_name->setEnabled(!saving);
    m_description->setEnabled(!saving);
    m_icon->setEnabled(!saving);
    m_button->setLoading(saving);
    m_button->setButtonDisabled(saving);
    m_veil->setVisible(saving);
}

QCoro::Task<void> CategoryForm::save() {
    if (m_saving) co_return;
    if (!m_controller) m_controller = ProductCategoryController::findOrRegister();
    // The page may be destroyed while the save is pending; this pointer then turns null, and the
    // check after the await returns before any member is touched.
    QPointer<CategoryForm> self(this);
    QPointer<ProductCategoryController> controller = m_controller;
    // Arguments are made before the awaits: the compiler we build with destroys temporaries of
    // a conditional expression inside a co_await twice.
    const std::optional<QString> id =
        m_category && isEdit() ? std::optional(m_category->id) : std::nullopt;
    // The fields are read before the wait, so the text goes out exactly as it stood when the save
    // began.
    const QString name = m_name->text();
    const QString description = m_description->toPlainText();
    const std::optional<CategoryIcon> icon = iconToSend();
    setSaving(true);
    const bool accepted = co_await controller->saveCategory(isEdit(), id.value_or(QString()), name,
                                                            description, icon);
    if (!self) co_return;
    // Saved: this page goes, whatever dialog stands over it.
    if (accepted && Navigator::instance().closePageOf(this, true)) co_return;
    setSaving(false);
}
