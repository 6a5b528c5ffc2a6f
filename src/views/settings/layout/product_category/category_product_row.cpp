#include "views/settings/layout/product_category/category_product_row.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/network_image.h"
#include "views/settings/layout/product_category/category_check_box.h"
#include "views/settings/layout/product_category/weighted_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QMargins kPadding(16, 12, 16, 12);
constexpr int kProductRowGap = 12;

CategoryCheckBox::Style boxStyle(bool tabletLook) { return {16, 12, !tabletLook}; }

ElidedLabel* cell(const QString& text, const QFont& font, std::optional<QColor> color, QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    label->setFont(font);
    if (color) label->setColor(*color);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}
}  // namespace

QString CategoryProductRow::fallbackLetter(const QString& name, bool tabletLook) {
    const QString source = tabletLook ? name : name.trimmed();
    if (source.isEmpty()) return QStringLiteral("P");
    return source.left(1).toUpper();
}

CategoryProductRow::CategoryProductRow(const Product& product, bool selected, const QString& dateText,
                                       bool tabletLook, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("categoryProductRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* line = new WeightedRow(kPadding, this);
    column->addWidget(line);

    const QFont font = KitFont::inter(14);
    const std::optional<QColor> dark = tabletLook ? std::nullopt : std::optional(QColor::fromRgb(0x101828));
    const std::optional<QColor> grey = tabletLook ? std::nullopt : std::optional(QColor::fromRgb(0x475467));

    m_check = new CategoryCheckBox(selected, boxStyle(tabletLook));
    connect(m_check, &CategoryCheckBox::tapped, this, &CategoryProductRow::toggled);

    // The product cell: a 32 circle with the picture or the letter, a gap of 10, the name.
    auto* productCell = new QWidget();
    productCell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(productCell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* circle = new QWidget(productCell);
    circle->setObjectName(QStringLiteral("productCircle"));
    circle->setFixedSize(32, 32);
    circle->setStyleSheet(QStringLiteral("#productCircle { background: #F4F7FF; border-radius: 16px; }"));
    circle->setAttribute(Qt::WA_StyledBackground);
    m_letter = new QLabel(fallbackLetter(product.itemName, tabletLook), circle);
    m_letter->setObjectName(QStringLiteral("productFallbackLetter"));
    m_letter->setGeometry(0, 0, 32, 32);
    m_letter->setAlignment(Qt::AlignCenter);
    QFont letterFont = KitFont::plexSans(tabletLook ? 14 : 12, QFont::Bold);
    m_letter->setFont(letterFont);
    m_letter->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(AppColor::primaryColor.name()));

    const QString first = product.images.isEmpty() ? QString() : product.images.first().trimmed();
    if (!first.isEmpty()) {
        // While the picture loads the circle stays empty.
        m_letter->hide();
        m_picture = new NetworkImage(circle);
        m_picture->setObjectName(QStringLiteral("productPicture"));
        m_picture->setGeometry(0, 0, 32, 32);
        m_picture->setCircular(true);
        connect(m_picture, &NetworkImage::stateChanged, this, [this, tabletLook](NetworkImage::State state) {
            if (state != NetworkImage::State::Failed) return;
            m_picture->hide();
            if (!tabletLook) m_letter->show();
        });
        m_picture->setSource(first);
    }
    row->addWidget(circle);
    m_name = cell(product.itemName, tabletLook ? KitFont::inter(14) : KitFont::inter(14, QFont::Medium), dark, productCell);
    m_name->setObjectName(QStringLiteral("productName"));
    row->addWidget(m_name, 1);

    m_quantity = cell(QString::number(product.quantity.value_or(0)), font, grey, nullptr);
    m_quantity->setObjectName(QStringLiteral("productQuantity"));
    m_date = cell(dateText, font, grey, nullptr);
    m_date->setObjectName(QStringLiteral("productDate"));
    m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    line->addFixed(m_check, m_check->width());
    line->addGap(kProductRowGap);
    line->addCell(productCell, kShares[0]);
    line->addCell(m_quantity, kShares[1]);
    line->addCell(m_date, kShares[2], true);
}

WeightedRow* CategoryProductRow::makeHead(bool tabletLook, CategoryCheckBox** checkBox, QWidget* parent) {
    auto* head = new WeightedRow(kPadding, parent);
    head->setObjectName(QStringLiteral("productTableHead"));
    head->setAutoFillBackground(true);
    QPalette pal = head->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(0xF9FAFB));
    head->setPalette(pal);
    auto* box = new CategoryCheckBox(false, boxStyle(tabletLook));
    head->addFixed(box, box->width());
    head->addGap(kProductRowGap);
    const char* labels[3] = {"Product", "Quantity", "Date Added"};
    for (int i = 0; i < 3; ++i) {
        auto* label = cell(QString::fromLatin1(labels[i]), KitFont::inter(12, QFont::Medium),
                           QColor::fromRgb(0x475467), nullptr);
        if (i == 2) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        head->addCell(label, kShares[i], i == 2);
    }
    if (checkBox) *checkBox = box;
    return head;
}
