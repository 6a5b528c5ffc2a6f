/*
 * Builds the lines of a table of product categories: a row for one category, and the heading line
 * above the rows. Both are weighted rows over the same columns object, so makeColumns has to run
 * first and its result goes to makeHead and to the constructor. A row keeps its own copy of the
 * category and passes taps on as signals; its tick is set from outside through setTicked.
 */
#include "views/settings/layout/product_category/category_row.h"

#include "custom/widgets/category_check_box.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/more_button.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/ticked_columns.h"

namespace {
const QColor kRowDark = QColor::fromRgb(0x101828);
const QColor kGrey = QColor::fromRgb(0x475467);
const QMargins kRowPadding(16, 12, 16, 12);

// The Ignored width policy keeps a long text from asking for room: the column decides the width
// and the label has to fit its text into it.
ElidedLabel* cellText(const QString& text, const QColor& color, QFont::Weight weight,
                      QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    label->setFont(KitFont::inter(14, weight));
    label->setColor(color);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}
}  // namespace

TableColumns* CategoryRow::makeColumns(QObject* parent) {
    using Kind = TableColumns::Kind;
    // The side padding goes into the columns, while the top padding is given to each row. The keys
    // "tick" and "action", which the constructor also fills, are not listed here and have to come
    // from TickedColumns::make.
    return TickedColumns::make({{QStringLiteral("name"), Kind::Name, 3},
                                {QStringLiteral("description"), Kind::Text, 4},
                                {QStringLiteral("products"), Kind::Whole, 2},
                                {QStringLiteral("status"), Kind::Whole, 2},
                                {QStringLiteral("dateCreated"), Kind::Whole, 2}},
                               kGap, kRowPadding.left(), kRowPadding.right(), parent);
}

CategoryRow::CategoryRow(TableColumns* columns, const ProductCategory& category, bool ticked,
                         QWidget* parent)
    : WeightedRow(columns, kRowPadding.top(), parent), m_category(category) {
    setObjectName(QStringLiteral("categoryRow"));

    m_check = new CategoryCheckBox(ticked);
    // The row passes the tap on and does not work out a new state here; the listener does that and
    // calls setTicked.
    connect(m_check, &CategoryCheckBox::tapped, this, &CategoryRow::tickTapped);
    m_name = cellText(category.name, kRowDark, QFont::Medium, nullptr);
    m_name->setObjectName(QStringLiteral("categoryName"));
    m_description = cellText(category.description, kGrey, QFont::Normal, nullptr);
    m_description->setObjectName(QStringLiteral("categoryDescription"));
    auto* count = cellText(QString::number(category.productCount), kGrey, QFont::Normal, nullptr);
    count->setObjectName(QStringLiteral("categoryProductCount"));
    m_pill = makeStatusPill(category.status);
    auto* date = cellText(category.dateCreated, kGrey, QFont::Normal, nullptr);
    date->setObjectName(QStringLiteral("categoryDateCreated"));
    auto* more = new MoreButton;
    more->setObjectName(QStringLiteral("categoryMoreButton"));
    connect(more, &MoreButton::tapped, this, &CategoryRow::menuRequested);
    m_more = more;

    // Cells are found by column key, so a key renamed in makeColumns has to be renamed here too.
    setCell(u"tick", m_check);
    setCell(u"name", m_name);
    setCell(u"description", m_description);
    setCell(u"products", count);
    setCell(u"status", m_pill);
    setCell(u"dateCreated", date);
    setCell(u"action", m_more);
}

void CategoryRow::setTicked(bool ticked) {
    m_check->setChecked(ticked);
}

bool CategoryRow::isTicked() const {
    return m_check->isChecked();
}

StatusPill* CategoryRow::makeStatusPill(CategoryStatus status, QWidget* parent) {
    // Any status other than active gets the grey "Inactive" look.
    const bool active = status == CategoryStatus::active;
    auto* pill = new StatusPill(active ? QStringLiteral("Active") : QStringLiteral("Inactive"),
                                QColor::fromRgb(active ? 0xECFDF3 : 0xF2F4F7),
                                QColor::fromRgb(active ? 0x027A48 : 0x344054), parent);
    pill->setObjectName(QStringLiteral("categoryStatusPill"));
    pill->setDotColor(QColor::fromRgb(active ? 0x12B76A : 0x667085));
    pill->setFont(KitFont::inter(12, QFont::Medium));
    pill->setPadding(10, 6);
    pill->setCornerRadius(16);
    return pill;
}

WeightedRow* CategoryRow::makeHead(TableColumns* columns, CategoryCheckBox** checkBox,
                                   QWidget* parent) {
    auto* head = new WeightedRow(columns, kRowPadding.top(), parent);
    head->setObjectName(QStringLiteral("categoryTableHead"));
    // Without this the Window colour set below would not be painted.
    head->setAutoFillBackground(true);
    QPalette pal = head->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(0xF9FAFB));
    head->setPalette(pal);
    auto* box = new CategoryCheckBox(false);
    head->setCell(0, box);
    // The heading fills its cells by position: the tick box is cell 0 and the six titles take
    // cells 1 to 6, in the order of makeColumns with "Action" last.
    head->setTitles(
        1,
        {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Products"),
         QStringLiteral("Status"), QStringLiteral("Date Created"), QStringLiteral("Action")},
        KitFont::inter(12, QFont::Medium), kGrey);
    columns->setHeader(head);
    // A caller that has no use for the box may pass null.
    if (checkBox) *checkBox = box;
    return head;
}
