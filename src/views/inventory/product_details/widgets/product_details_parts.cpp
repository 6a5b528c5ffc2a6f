#include "views/inventory/product_details/widgets/product_details_parts.h"

#include "helpers/money_format.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/status_pill.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/tool_tip_text.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace ProductDetailsText {
QString status(const Product& p) { return p.productStatus.value_or(QString()); }

QString price(const Product& p) { return MoneyFormat::plain(p.unitPrice); }

QString barcode(const Product& p) {
    // A missing barcode and a stored empty one both end as "-" here, while sku() replaces only the
    // missing one and passes an empty text through.
    const QString code = p.barcode.value_or(QString());
    return code.isEmpty() ? u"-"_s : code;
}

QString dateAdded(const Product& p) {
    if (!p.createdAt) return u"-"_s;
    // The date is taken in the time zone the value carries, with no conversion to local time, so
    // the day shown can differ from the user's own calendar day.
    return p.createdAt->date().toString(u"yyyy-MM-dd"_s);
}

QString lowStockLimit(const Product& p) {
    // A limit of 0 or less counts as no limit: 5 gives "5 Units", 0 gives "-".
    if (!p.minLevel || *p.minLevel <= 0) return u"-"_s;
    return QString::number(*p.minLevel) + u" Units"_s;
}

QString category(const Product& p) { return p.category; }

QString quantity(const Product& p) { return QString::number(p.quantity.value_or(0)) + u" Units"_s; }

QString sku(const Product& p) { return p.barcode ? *p.barcode : u"-"_s; }

QString description(const Product& p) {
    const QString text = p.description.value_or(QString());
    return text.isEmpty() ? u"-"_s : text;
}
}  // namespace ProductDetailsText

DetailsPillLook detailsPillLook(const QString& status) {
    const QString s = status.toLower();
    // The tests run in order and the first match wins. "In Stock" is green; "Running Low" also
    // contains "in", so the check for "low" is what lets it go on to amber. "Out of Stock"
    // contains neither and reaches red, and an empty status falls through to blue.
    if (s.contains("in"_L1) && !s.contains("low"_L1))
        return {QColor::fromRgba(0xFF039855), QColor::fromRgba(0xFFECFDF3)};
    if (s.contains("low"_L1)) return {QColor::fromRgba(0xFFB54708), QColor::fromRgba(0xFFFFFAEB)};
    if (s.contains("out"_L1)) return {QColor::fromRgba(0xFFB42318), QColor::fromRgba(0xFFFEF3F2)};
    return {QColor::fromRgba(0xFF0635D1), QColor::fromRgba(0xFFF0F4FF)};
}

StatusPill* detailsStatusPill(const QString& status) {
    const DetailsPillLook look = detailsPillLook(status);
    // StatusPill takes the background first, the reverse of the field order in DetailsPillLook, so
    // name the fields here and don't rely on position.
    auto* pill = new StatusPill(status, look.background, look.foreground);
    pill->setObjectName(u"detailsStatusPill"_s);
    return pill;
}

namespace {
const QColor kImageGrey = QColor::fromRgba(0xFFF2F4F7);

// A glyph centred on a light grey box: the placeholder and the failure picture.
QPixmap iconBox(char32_t glyph, QSize size) {
    // At least 1 by 1, because a widget without a size would give a null pixmap, which QPainter
    // can't paint on.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(kImageGrey);
    QPainter p(&pixmap);
    const int icon = 48;
    // In a box 200 wide the icon starts at (200 - 48) / 2 = 76. In a box narrower than 48 the
    // offset is negative and the icon is cropped evenly on both sides.
    p.drawPixmap((pixmap.width() - icon) / 2, (pixmap.height() - icon) / 2,
                 KitIcons::material(glyph, QColor::fromRgba(0xFF98A2B3), icon).pixmap(icon, icon));
    return pixmap;
}

constexpr char32_t kImageOutlined = 0xE3F4;  // image
constexpr char32_t kDetailsBrokenImage = 0xE3AD;    // broken_image
}  // namespace

SmartImage::SmartImage(const QString& pathOrUrl, QWidget* parent) : QWidget(parent) {
    setObjectName(u"productImage"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_image = new NetworkImage(this);
    m_image->setBackground(kImageGrey);
    m_image->setCornerRadius(8);
    m_image->setFit(NetworkImage::Fit::Contain);
    column->addWidget(m_image);

    // Trimming comes first, so a path of blanks only counts as empty and the kind stays
    // Placeholder, with nothing loaded.
    const QString text = pathOrUrl.trimmed();
    if (text.startsWith("http://"_L1) || text.startsWith("https://"_L1)) {
        m_kind = Kind::Network;
        m_location = text;
    } else if (!text.isEmpty()) {
        m_kind = Kind::File;
        m_location = text.startsWith("file:///"_L1) ? QUrl(text).toLocalFile() : text;
    }
    if (m_kind == Kind::Network)
        m_image->setSource(m_location);
    else if (m_kind == Kind::File)
        m_image->setLocalFile(m_location);
}

bool SmartImage::failed() const { return m_image->state() == NetworkImage::State::Failed; }

void SmartImage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Both pictures are drawn at the widget's full size, so they must be remade when it changes.
    // This is also the only place that sets them.
    m_image->setPlaceholder(iconBox(kImageOutlined, size()));
    m_image->setFallback(iconBox(kDetailsBrokenImage, size()));
}

QPushButton* ghostButton(const QString& objectName, char32_t glyph, const QString& label) {
    auto* button = new QPushButton;
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedHeight(36);
    button->setMinimumWidth(0);
    // Ignored makes the layout disregard the width the label asks for, so buttons can share a
    // narrow row; the tool tip still carries the whole label.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    button->setIcon(KitIcons::material(glyph, QColor::fromRgb(0x344054), 16));
    button->setFont(KitFont::inter(13, QFont::Medium));
    button->setText(label);
    button->setToolTip(ToolTipText::plain(label));
    button->setStyleSheet(u"QPushButton { background: white; color: #344054; border: 1px solid #D0D5DD; "
                          "border-radius: 8px; padding: 0 8px; } QPushButton:pressed { background: #F2F4F7; } "
                          "QPushButton:disabled { color: #98A2B3; border-color: #EAECF0; }"_s);
    return button;
}

QWidget* miniField(const QString& label, const QString& value, QWidget* control) {
    auto* field = new QWidget;
    field->setObjectName(u"detailsField"_s);
    // All fields share one object name; this property tells them apart.
    field->setProperty("fieldLabel", label);
    auto* column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = new QLabel(label);
    caption->setObjectName(u"detailsFieldLabel"_s);
    caption->setFont(KitFont::inter(12));
    caption->setStyleSheet(u"color: #667085;"_s);
    column->addWidget(caption);
    // A given control takes the value's place, and `value` is then not used. Left alignment keeps
    // the control at its own width instead of stretching it over the column.
    if (control) {
        column->addWidget(control, 0, Qt::AlignLeft);
    } else {
        auto* text = new QLabel(value);
        text->setObjectName(u"detailsFieldValue"_s);
        text->setFont(KitFont::inter(14, QFont::Medium));
        text->setStyleSheet(u"color: #101828;"_s);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(text);
    }
    // Takes up spare height, so caption and value stay at the top when the field is made taller
    // than they need.
    column->addStretch(1);
    return field;
}
