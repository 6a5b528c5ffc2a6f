/*
 * Builds the heading line and the product rows of a table whose widths come from one shared
 * TableColumns object. makeColumns() has to run first, because makeHead() and the row constructor
 * both take its result. Each row fills its cells from a product and a ready-made date text, and
 * shows a letter or a picture in a circle. The tabletLook flag should be the same in all three
 * calls, since it sets the tick box style and the fonts and colours.
 */
#include "views/settings/layout/product_category/category_product_row.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/table_columns.h"
#include "platform/widgets/network_image.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// The left and right values go to the columns and the top one to the heading and the rows, so they
// line up.
const QMargins kPadding(16, 12, 16, 12);
constexpr int kProductRowGap = 12;

// Used for the heading's box, the rows' boxes and the width of the tick column, so a change here
// reaches all three.
CategoryCheckBox::Style boxStyle(bool tabletLook) {
    return {16, 12, !tabletLook};
}

ElidedLabel* textCell(const QString& text, const QFont& font, std::optional<QColor> color,
                      QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    label->setFont(font);
    if (color) label->setColor(*color);
    // Ignoring the text's own width lets the layout make the label narrower than its text, which
    // is then elided.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}
}  // namespace

// For " tea" the desktop look trims first and gives "T", while the tablet look takes the leading
// space. An empty name gives "P", as does a name of spaces in the desktop look.
QString CategoryProductRow::fallbackLetter(const QString& name, bool tabletLook) {
    const QString source = tabletLook ? name : name.trimmed();
    if (source.isEmpty()) return QStringLiteral("P");
    return source.left(1).toUpper();
}

TableColumns* CategoryProductRow::makeColumns(bool tabletLook, QObject* parent) {
    using Kind = TableColumns::Kind;
    TableColumns::Options options;
    options.inset = {0, kProductRowGap, 0, 4};
    options.left = kPadding.left();
    options.right = kPadding.right();
    TableColumns::Column tick{QStringLiteral("tick"), Kind::Fixed};
    tick.width = boxStyle(tabletLook).size;
    TableColumns::Column product{QStringLiteral("product"), Kind::Name, 6};
    // Must follow the circle size and the row spacing set in the constructor, because the name has
    // that much less room in its column.
    product.textExtra = 32 + 10;  // the circle and its gap
    TableColumns::Column date{QStringLiteral("dateAdded"), Kind::Whole, 3};
    date.alignRight = true;
    // The constructor fills cells by these names and makeHead() by position, so both depend on
    // this list.
    return new TableColumns({tick, product, {QStringLiteral("quantity"), Kind::Whole, 2}, date},
                            options, parent);
}

CategoryProductRow::CategoryProductRow(TableColumns* columns, const Product& product, bool selected,
                                       const QString& dateText, bool tabletLook, QWidget* parent)
    : WeightedRow(columns, kPadding.top(), parent) {
    setObjectName(QStringLiteral("categoryProductRow"));

    const QFont font = KitFont::inter(14);
    // An empty colour makes textCell() leave the label's default colour in place.
    const std::optional<QColor> dark =
        tabletLook ? std::nullopt : std::optional(QColor::fromRgb(0x101828));
    const std::optional<QColor> grey =
        tabletLook ? std::nullopt : std::optional(QColor::fromRgb(0x475467));

    m_check = new CategoryCheckBox(selected, boxStyle(tabletLook));
    // The tap is only passed on as a signal; nothing here changes the selection.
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
    // The radius is half of 32, which gives a full circle, and the id selector keeps the style off
    // the letter and picture inside.
    circle->setStyleSheet(
        QStringLiteral("#productCircle { background: #F4F7FF; border-radius: 16px; }"));
    circle->setAttribute(Qt::WA_StyledBackground);
    m_letter = new QLabel(fallbackLetter(product.itemName, tabletLook), circle);
    m_letter->setObjectName(QStringLiteral("productFallbackLetter"));
    // Letter and picture are placed by hand on the same 32 by 32 area, so one can stand in for the
    // other.
    m_letter->setGeometry(0, 0, 32, 32);
    m_letter->setAlignment(Qt::AlignCenter);
    QFont letterFont = KitFont::plexSans(tabletLook ? 14 : 12, QFont::Bold);
    m_letter->setFont(letterFont);
    m_letter->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(AppColor::primaryColor.name()));

    // Only the first image counts; if it is blank, the letter stays even when later entries exist.
    const QString first = product.images.isEmpty() ? QString() : product.images.first().trimmed();
    if (!first.isEmpty()) {
        // While the picture loads the circle stays empty.
        m_letter->hide();
        m_picture = new NetworkImage(circle);
        m_picture->setObjectName(QStringLiteral("productPicture"));
        m_picture->setGeometry(0, 0, 32, 32);
        m_picture->setCircular(true);
        // Connected before setSource(), so a state change reported during that call is not missed.
        connect(m_picture, &NetworkImage::stateChanged, this,
                [this, tabletLook](NetworkImage::State state) {
                    if (state != NetworkImage::State::Failed) return;
                    m_picture->hide();
                    if (!tabletLook) m_letter->show();
                });
        m_picture->setSource(first);
    }
    row->addWidget(circle);
    m_name = textCell(product.itemName,
                      tabletLook ? KitFont::inter(14) : KitFont::inter(14, QFont::Medium), dark,
                      productCell);
    m_name->setObjectName(QStringLiteral("productName"));
    row->addWidget(m_name, 1);

    // A product without a quantity is shown as 0.
    m_quantity = textCell(QString::number(product.quantity.value_or(0)), font, grey, nullptr);
    m_quantity->setObjectName(QStringLiteral("productQuantity"));
    m_date = textCell(dateText, font, grey, nullptr);
    m_date->setObjectName(QStringLiteral("productDate"));
    m_date->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    setCell(u"tick", m_check);
    setCell(u"product", productCell);
    setCell(u"quantity", m_quantity);
    setCell(u"dateAdded", m_date);
}

WeightedRow* CategoryProductRow::makeHead(TableColumns* columns, bool tabletLook,
                                          CategoryCheckBox** checkBox, QWidget* parent) {
    auto* head = new WeightedRow(columns, kPadding.top(), parent);
    head->setObjectName(QStringLiteral("productTableHead"));
    head->setAutoFillBackground(true);
    QPalette pal = head->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(0xF9FAFB));
    head->setPalette(pal);
    auto* box = new CategoryCheckBox(false, boxStyle(tabletLook));
    head->setCell(0, box);
    // Titles start at column 1, after the tick box, and follow the column order of makeColumns().
    head->setTitles(
        1, {QStringLiteral("Product"), QStringLiteral("Quantity"), QStringLiteral("Date Added")},
        KitFont::inter(12, QFont::Medium), QColor::fromRgb(0x475467));
    columns->setHeader(head);
    // The pointer is optional; a caller that does not need the heading's tick box may pass null.
    if (checkBox) *checkBox = box;
    return head;
}
