#include "views/settings/layout/product_category/category_row.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/more_button.h"
#include "custom/widgets/status_pill.h"
#include "views/settings/layout/product_category/category_check_box.h"
#include "views/settings/layout/product_category/weighted_row.h"

#include <QVBoxLayout>

namespace {
const QColor kRowDark = QColor::fromRgb(0x101828);
const QColor kGrey = QColor::fromRgb(0x475467);
const QMargins kRowPadding(16, 12, 16, 12);

ElidedLabel* cellText(const QString& text, const QColor& color, QFont::Weight weight, QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    label->setFont(KitFont::inter(14, weight));
    label->setColor(color);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}
}  // namespace

CategoryRow::CategoryRow(const ProductCategory& category, bool ticked, QWidget* parent)
    : QWidget(parent), m_category(category) {
    setObjectName(QStringLiteral("categoryRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_line = new WeightedRow(kRowPadding, this);
    column->addWidget(m_line);

    m_check = new CategoryCheckBox(ticked);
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

    m_line->addFixed(m_check, m_check->width());
    m_line->addGap(kGap);
    m_line->addCell(m_name, kWeights[0]);
    m_line->addCell(m_description, kWeights[1]);
    m_line->addCell(count, kWeights[2]);
    m_line->addCell(m_pill, kWeights[3]);
    m_line->addCell(date, kWeights[4]);
    m_line->addCell(m_more, kWeights[5], true);
}

void CategoryRow::setTicked(bool ticked) { m_check->setChecked(ticked); }

bool CategoryRow::isTicked() const { return m_check->isChecked(); }

StatusPill* CategoryRow::makeStatusPill(CategoryStatus status, QWidget* parent) {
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

WeightedRow* CategoryRow::makeHead(CategoryCheckBox** checkBox, QWidget* parent) {
    auto* head = new WeightedRow(kRowPadding, parent);
    head->setObjectName(QStringLiteral("categoryTableHead"));
    head->setAutoFillBackground(true);
    QPalette pal = head->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(0xF9FAFB));
    head->setPalette(pal);
    auto* box = new CategoryCheckBox(false);
    head->addFixed(box, box->width());
    head->addGap(kGap);
    const char* labels[6] = {"Name", "Description", "Products", "Status", "Date Created", "Action"};
    for (int i = 0; i < 6; ++i) {
        auto* cell = cellText(QString::fromLatin1(labels[i]), kGrey, QFont::Medium, nullptr);
        cell->setFont(KitFont::inter(12, QFont::Medium));
        if (i == 5) cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        head->addCell(cell, kWeights[i], i == 5);
    }
    if (checkBox) *checkBox = box;
    return head;
}
