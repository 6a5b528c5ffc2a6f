#include "views/pos/widget/pos_cart_section.h"

#include "controllers/pos/pos_controller.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/primary_button.h"
#include "platform/widgets/focus_handoff.h"
#include "platform/widgets/kept_picture.h"
#include "platform/widgets/network_image.h"
#include "views/pos/widget/pos_style.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSet>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::Literals::StringLiterals;

namespace {
// Icons are drawn once and shared: a scan that adds a line must stay cheap.
const QIcon& cachedIcon(char32_t glyph, const QColor& color, int size) {
    static QHash<QString, QIcon> icons;
    const QString key = u"%1/%2/%3"_s.arg(quint32(glyph)).arg(color.rgba()).arg(size);
    auto it = icons.find(key);
    if (it == icons.end()) it = icons.insert(key, KitIcons::material(glyph, color, size));
    return *it;
}

// The panel's one style sheet styles its buttons; none of them parses a sheet of its own.
QToolButton* iconButton(char32_t glyph, const QColor& color, int size, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(cachedIcon(glyph, color, size));
    b->setIconSize(QSize(size, size));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::TabFocus);  // a tap leaves the focus in the scan field
    return b;
}

const QPixmap& missingThumb() {
    static const QPixmap area = [] {
        QPixmap p(70, 60);
        p.fill(QColor(0xD0, 0xD5, 0xDD));
        QPainter painter(&p);
        painter.drawPixmap(
            23, 18,
            KitIcons::material(PosGlyph::brokenImage, QColor(0x66, 0x70, 0x85), 24).pixmap(24, 24));
        return p;
    }();
    return area;
}

// The header and the footer are styled by sheets of their own. The lines area has none: a scan
// shows a line, and a line drawn by the style-sheet style (its frame, its stepper, its buttons)
// costs several times what the palette and a kept picture cost.
const QString kCartHeaderStyle =
    u"#posCartHeader { border-bottom: 1px solid #EAECF0; }"
    "#posCartClear { color: #0635D1; border: none; background: transparent; }"_s;
const QString kCartFooterStyle =
    u"QToolButton { border: none; background: transparent; padding: 2px; }"
    "#posCartFooter { background: #FAFBFC; border-top: 1px solid #EAECF0;"
    " border-bottom-left-radius: 12px; border-bottom-right-radius: 12px; }"
    "#cartDetailLabel { color: #344054; } #cartDetailValue { color: #101828; }"_s;

const QColor kCartPanelBorder(0xE4, 0xE7, 0xEC);
const QColor kCartLineFill(0xF9, 0xFA, 0xFB);
const QColor kCartLineBorder(0xEA, 0xEC, 0xF0);
const QColor kCartStepperBorder(0xD0, 0xD5, 0xDD);
const QColor kCartFooterFill(0xFA, 0xFB, 0xFC);

// A rounded box of `size` with a one-pixel border, drawn once per size and kept; `corner` fills
// what lies outside the rounded corners (the colour below), or nothing when it is invalid.
QPixmap cartBoxPicture(const QSize& size, qreal ratio, int radius, const QColor& fill,
                       const QColor& border, const QColor& corner) {
    const QString key = u"ovra-cart-box %1x%2@%3 %4 %5 %6 %7"_s.arg(size.width())
                            .arg(size.height())
                            .arg(ratio)
                            .arg(radius)
                            .arg(fill.rgba())
                            .arg(border.rgba())
                            .arg(corner.isValid() ? corner.rgba() : 0u);
    return keptPicture(key, size, ratio, [&](QPainter& p) {
        if (corner.isValid()) p.fillRect(QRect(QPoint(0, 0), size), corner);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(border);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(QPoint(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), radius,
                          radius);
    });
}

// The box picture `kept` holds, looked up again only when the size or the pixel ratio changed: a
// line paints with every scan, and the picture's key costs more to make than the picture to draw.
const QPixmap& keptCartBox(QPixmap& kept, const QSize& size, qreal ratio, int radius,
                           const QColor& fill, const QColor& border, const QColor& corner) {
    if (kept.isNull() || kept.devicePixelRatio() != ratio ||
        kept.deviceIndependentSize().toSize() != size)
        kept = cartBoxPicture(size, ratio, radius, fill, border, corner);
    return kept;
}

// The white panel with its light border and round corners.
class CartPanelFrame : public QFrame {
public:
    explicit CartPanelFrame(QWidget* parent) : QFrame(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawPixmap(0, 0,
                     keptCartBox(m_box, size(), devicePixelRatioF(), 12, Qt::white,
                                 kCartPanelBorder, QColor()));
    }

private:
    QPixmap m_box;
};

// A flat button of a cart line: its icon only, in a square 7 pixels larger than the icon (the
// 2-pixel padding of the panel's other icon buttons and the style's margin).
class CartLineButton : public QToolButton {
public:
    CartLineButton(char32_t glyph, const QColor& color, int size, QWidget* parent)
        : QToolButton(parent) {
        setIcon(cachedIcon(glyph, color, size));
        setIconSize(QSize(size, size));
        setAutoRaise(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);  // a tap leaves the focus in the scan field
        setFixedSize(sizeHint());
    }
    QSize sizeHint() const override { return iconSize() + QSize(7, 7); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const qreal ratio = devicePixelRatioF();
        if (m_shown.isNull() || m_shown.devicePixelRatio() != ratio ||
            m_shownEnabled != isEnabled()) {
            m_shown =
                icon().pixmap(iconSize(), ratio, isEnabled() ? QIcon::Normal : QIcon::Disabled);
            m_shownEnabled = isEnabled();
        }
        QPainter p(this);
        const QRect area =
            QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, iconSize(), rect());
        p.drawPixmap(area.topLeft(), m_shown);
    }

private:
    QPixmap m_shown;  // the icon as painted, kept: the button's icon never changes
    bool m_shownEnabled = true;
};

// A figure that changes with every scan (the cart's count, its total): a label that keeps a fixed
// size, which only grows, so that a new text repaints the label alone instead of laying out the
// panel, the page and the window above it.
class CartFigureLabel : public QLabel {
public:
    // `sample` is a text as wide as most the label will show.
    CartFigureLabel(const QFont& font, const QString& sample, Qt::Alignment alignment,
                    QWidget* parent)
        : QLabel(parent) {
        setFont(font);
        setAlignment(alignment);
        setText(sample);
        setFixedSize(sizeHint());
        setText(QString());
    }

    void setFigure(const QString& text) {
        if (text == this->text()) return;
        setText(text);
        const int needed = widthBound(text);
        if (needed > width()) setFixedWidth(needed);
    }

private:
    // A width the text surely fits in: measured once per text shape, every digit counted as the
    // font's widest (the count and the total differ in their digits only).
    int widthBound(const QString& text) {
        QString shape = text;
        for (QChar& c : shape)
            if (c.isDigit()) c = QLatin1Char('#');
        auto it = m_widthByShape.constFind(shape);
        if (it == m_widthByShape.cend()) {
            const QFontMetrics metrics(font());
            int widestDigit = 0;
            for (char d = '0'; d <= '9'; ++d)
                widestDigit = qMax(widestDigit, metrics.horizontalAdvance(QLatin1Char(d)));
            int width = 2;  // room for rounding and for glyphs reaching past their advance
            for (const QChar c : std::as_const(shape))
                width += c == QLatin1Char('#') ? widestDigit : metrics.horizontalAdvance(c);
            it = m_widthByShape.insert(shape, width);
        }
        return *it;
    }

    QHash<QString, int> m_widthByShape;
};

// The payment chips side by side, wrapping to a new row when they do not fit.
class ChipWrap : public QWidget {
public:
    explicit ChipWrap(QWidget* parent) : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void add(QWidget* chip) {
        chip->setParent(this);
        m_items.append(chip);
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return place(width, false); }
    QSize sizeHint() const override { return QSize(kPanel, heightForWidth(kPanel)); }
    QSize minimumSizeHint() const override { return QSize(130, heightForWidth(kPanel)); }

protected:
    void resizeEvent(QResizeEvent*) override { place(width(), true); }

private:
    static constexpr int kSpacing = 8;
    static constexpr int kPanel = 318;
    int place(int width, bool move) const {
        int x = 0, y = 0, rowHeight = 0;
        for (QWidget* item : m_items) {
            const QSize size = item->sizeHint();
            if (x > 0 && x + size.width() > width) {
                x = 0;
                y += rowHeight + kSpacing;
                rowHeight = 0;
            }
            if (move) item->setGeometry(x, y, size.width(), size.height());
            x += size.width() + kSpacing;
            rowHeight = qMax(rowHeight, size.height());
        }
        return y + rowHeight;
    }
    QList<QWidget*> m_items;
};
}  // namespace

// ---- Cartdetailrow ------------------------------------------------------------------------------

Cartdetailrow::Cartdetailrow(const QString& label, const QString& value, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"cartDetailRow"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 8);
    m_label = new QLabel(label, this);
    m_value = new QLabel(value, this);
    m_label->setFont(KitFont::plexSans(13, QFont::Medium));
    m_value->setFont(KitFont::plexSans(13, QFont::Medium));
    m_label->setObjectName(u"cartDetailLabel"_s);
    m_value->setObjectName(u"cartDetailValue"_s);
    row->addWidget(m_label);
    row->addStretch(1);
    row->addWidget(m_value);
}

void Cartdetailrow::setValue(const QString& value) {
    m_value->setText(value);
}
QString Cartdetailrow::label() const {
    return m_label->text();
}
QString Cartdetailrow::value() const {
    return m_value->text();
}

// ---- PosCartLine --------------------------------------------------------------------------------

PosCartLine::PosCartLine(PosController* controller, const CartItem& item, QWidget* parent)
    : QFrame(parent), m_controller(controller) {
    setObjectName(u"posCartLine"_s);
    // The line paints all of its rectangle (its box, and the white of the list at its corners),
    // so that showing it repaints nothing below it.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // A line keeps its height: a cart longer than the panel scrolls rather than squeezing its
    // lines (and their steppers) to fit.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(9, 9, 9, 9);  // 8 inside the 1-pixel border
    row->setSpacing(10);

    m_image = new NetworkImage(this);
    m_image->setFixedSize(70, 60);
    m_image->setCornerRadius(8);
    m_image->setPlaceholder(missingThumb());
    m_image->setFallback(missingThumb());
    row->addWidget(m_image);

    auto* column = new QVBoxLayout();
    column->setSpacing(4);
    auto* top = new QHBoxLayout();
    m_name = new ElidedLabel(QString(), this);
    m_name->setObjectName(u"posCartLineName"_s);
    m_name->setFont(KitFont::plexSans(13, QFont::Bold));
    m_name->setColor(PosStyle::text);
    QToolButton* remove = new CartLineButton(PosGlyph::deleteIcon, PosStyle::danger, 18, this);
    remove->setObjectName(u"posCartLineRemove"_s);
    remove->setToolTip(u"Remove"_s);
    connect(remove, &QToolButton::clicked, this, [this] {
        if (m_controller) m_controller->removeFromCart(m_item.product.id);
    });
    top->addWidget(m_name, 1);
    top->addWidget(remove);
    column->addLayout(top);

    // The stepper's box, the quantity and the unit price are drawn by the line itself, in the
    // room its layout keeps for them: a scan shows a line, and every widget less is one less to
    // show, lay out and paint.
    auto* bottom = new QHBoxLayout();
    m_steps = new QHBoxLayout();
    m_steps->setContentsMargins(3, 1, 3, 1);  // 2 and 0 inside the box's 1-pixel border
    m_steps->setSpacing(0);  // the gaps are placed below: a layout adds none beside a spacer
    QToolButton* minus = new CartLineButton(PosGlyph::remove, QColor(0x34, 0x40, 0x54), 16, this);
    minus->setObjectName(u"posCartMinus"_s);
    QToolButton* plus = new CartLineButton(PosGlyph::add, QColor(0x06, 0x35, 0xD1), 16, this);
    plus->setObjectName(u"posCartPlus"_s);
    m_quantityFont = KitFont::plexSans(13, QFont::DemiBold);
    m_priceFont = KitFont::plexSans(12);
    m_quantityRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_priceRoom = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(minus, &QToolButton::clicked, this, [this] {
        if (m_controller) m_controller->updateQuantity(m_item.product.id, m_item.quantity - 1);
    });
    connect(plus, &QToolButton::clicked, this, [this] {
        if (m_controller) m_controller->updateQuantity(m_item.product.id, m_item.quantity + 1);
    });
    // Centred, the buttons leave the stepper free to take the height of its row.
    m_steps->addWidget(minus, 0, Qt::AlignVCenter);
    m_steps->addSpacing(6);
    m_steps->addItem(m_quantityRoom);
    m_steps->addSpacing(6);
    m_steps->addWidget(plus, 0, Qt::AlignVCenter);
    bottom->addLayout(m_steps);
    bottom->addStretch(1);
    bottom->addItem(m_priceRoom);
    column->addLayout(bottom);
    row->addLayout(column, 1);
    m_tabStops = {remove, minus, plus};
    setItem(item);
}

void PosCartLine::setItem(const CartItem& item) {
    const bool newPicture = m_item.product.images != item.product.images ||
                            m_image->state() == NetworkImage::State::Empty;
    m_item = item;
    m_name->setText(item.product.itemName);
    showFigures(QString::number(item.quantity), PosStyle::wholeNaira(item.product.unitPrice));
    if (newPicture) {
        if (item.product.images.isEmpty() || item.product.images.first().trimmed().isEmpty())
            m_image->clear();
        else
            m_image->setSource(item.product.images.first());
    }
}

void PosCartLine::showFigures(const QString& quantity, const QString& price) {
    if (quantity == m_quantityText && price == m_priceText) return;
    const QRect oldQuantity = m_quantityRoom->geometry();
    const QRect oldPrice = m_priceRoom->geometry();
    const bool sameQuantity = quantity == m_quantityText;
    const bool samePrice = price == m_priceText;
    m_quantityText = quantity;
    m_priceText = price;
    // The quantity and the price are painted, not labels of their own: screen readers read them
    // from the line.
    setAccessibleDescription(quantity + u" \u00D7 "_s + price);
    // The room a label of the text would take: the quantity at least 22 wide.
    const auto room = [](const QFont& font, const QString& text) {
        const QFontMetrics metrics(font);
        return QSize(metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft, text).width(),
                     metrics.height());
    };
    const QSize quantityRoom = room(m_quantityFont, quantity).expandedTo(QSize(22, 0));
    const QSize priceRoom = room(m_priceFont, price);
    if (quantityRoom != m_quantityRoom->sizeHint() || priceRoom != m_priceRoom->sizeHint()) {
        m_quantityRoom->changeSize(quantityRoom.width(), quantityRoom.height(), QSizePolicy::Fixed,
                                   QSizePolicy::Preferred);
        m_priceRoom->changeSize(priceRoom.width(), priceRoom.height(), QSizePolicy::Fixed,
                                QSizePolicy::Preferred);
        m_steps->invalidate();
        update();  // the texts move: the line is laid out again and painted whole
        return;
    }
    if (!sameQuantity) update(oldQuantity);
    if (!samePrice) update(oldPrice);
}

void PosCartLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const qreal ratio = devicePixelRatioF();
    p.drawPixmap(0, 0,
                 keptCartBox(m_box, size(), ratio, 10, kCartLineFill, kCartLineBorder, Qt::white));
    const QRect stepper = m_steps->geometry();
    p.drawPixmap(stepper.topLeft(), keptCartBox(m_stepperBox, stepper.size(), ratio, 6, Qt::white,
                                                kCartStepperBorder, QColor()));
    p.setPen(palette().color(QPalette::WindowText));
    p.setFont(m_quantityFont);
    p.drawText(m_quantityRoom->geometry(), Qt::AlignCenter, m_quantityText);
    p.setPen(PosStyle::muted);
    p.setFont(m_priceFont);
    p.drawText(m_priceRoom->geometry(), Qt::AlignLeft | Qt::AlignVCenter, m_priceText);
}

QString PosCartLine::quantityText() const {
    return m_quantityText;
}
QString PosCartLine::unitPriceText() const {
    return m_priceText;
}

// ---- PaymentChip --------------------------------------------------------------------------------

PaymentChip::PaymentChip(const QString& label, QString value, QWidget* parent)
    : QAbstractButton(parent), m_value(std::move(value)) {
    setObjectName(u"paymentChip"_s);
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);  // a tap leaves the focus in the scan field
    setProperty("focusRingRadius", sizeHint().height() / 2);
    setFont(KitFont::plexSans(13, QFont::Medium));
}

void PaymentChip::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    update();
}

QSize PaymentChip::sizeHint() const {
    return QSize(130, 40);
}

void PaymentChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(m_selected ? QColor(0x06, 0x35, 0xD1) : QColor(0xF2, 0xF4, 0xF7));
    p.drawRoundedRect(area, area.height() / 2, area.height() / 2);
    const QColor ink = m_selected ? Qt::white : QColor(0x34, 0x40, 0x54);
    p.setPen(ink);
    p.setFont(font());
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int mark = m_selected ? 18 : 0;
    const int left = (width() - textWidth - mark) / 2;
    if (m_selected) {
        p.drawPixmap(left, (height() - 16) / 2,
                     cachedIcon(PosGlyph::check, Qt::white, 16).pixmap(16, 16));
    }
    p.drawText(QRect(left + mark, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft,
               text());
}

// ---- PosCartSection -----------------------------------------------------------------------------

PosCartSection::PosCartSection(PosController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_slide(new QVariantAnimation(this)) {
    setObjectName(u"posCartSection"_s);
    auto* outer = new QHBoxLayout(this);
    m_outer = outer;
    outer->setContentsMargins(kGap, 0, 0, 0);
    outer->setSpacing(0);

    m_panel = new CartPanelFrame(this);
    m_panel->setObjectName(u"posCartPanel"_s);
    m_panel->setFixedWidth(kPanelWidth);
    outer->addWidget(m_panel);

    auto* column = new QVBoxLayout(m_panel);
    // Inside the border, one pixel of white between it and what the panel holds.
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(0);

    // Header.
    auto* header = new QWidget(m_panel);
    header->setObjectName(u"posCartHeader"_s);
    header->setAttribute(Qt::WA_StyledBackground, true);
    header->setStyleSheet(kCartHeaderStyle);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(16, 14, 16, 14);
    // The title and the total fill their own background: a new count or total repaints them
    // and nothing below.
    m_header = new CartFigureLabel(KitFont::plexSans(18, QFont::Bold), u"Cart (8888)"_s,
                                   Qt::AlignLeft | Qt::AlignVCenter, header);
    m_header->setObjectName(u"posCartTitle"_s);
    m_header->setAutoFillBackground(true);
    QPalette headerPalette = m_header->palette();
    headerPalette.setColor(QPalette::Window, Qt::white);
    m_header->setPalette(headerPalette);
    auto* clear = new QPushButton(u"Clear"_s, header);
    m_clear = clear;
    clear->setObjectName(u"posCartClear"_s);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setFlat(true);
    clear->setFocusPolicy(Qt::TabFocus);
    clear->setFont(KitFont::plexSans(13, QFont::Medium));
    connect(clear, &QPushButton::clicked, this, [this] {
        if (m_controller) m_controller->clearCart();
    });
    headerRow->addWidget(m_header);
    headerRow->addStretch(1);
    headerRow->addWidget(clear);
    column->addWidget(header);

    // Lines.
    m_scroll = new QScrollArea(m_panel);
    m_scroll->setObjectName(u"posCartLines"_s);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFocusPolicy(Qt::NoFocus);  // the lines' buttons take the keyboard, not the list
    auto* lines = new QWidget();
    lines->setObjectName(u"posCartLinesBody"_s);
    QPalette white = lines->palette();
    white.setColor(QPalette::Window, Qt::white);
    lines->setPalette(white);
    lines->setAutoFillBackground(true);
    m_linesColumn = new QVBoxLayout(lines);
    m_linesColumn->setContentsMargins(12, 12, 12, 12);
    m_linesColumn->setSpacing(8);
    // The column is never laid out smaller than its lines: a line that does not fit grows the
    // column (and the scroll area scrolls) instead of squeezing every line for a moment first.
    m_linesColumn->setSizeConstraint(QLayout::SetMinimumSize);
    m_linesColumn->addStretch(1);
    m_scroll->setWidget(lines);
    column->addWidget(m_scroll, 1);

    // Footer.
    auto* footer = new QWidget(m_panel);
    footer->setObjectName(u"posCartFooter"_s);
    footer->setAttribute(Qt::WA_StyledBackground, true);
    footer->setStyleSheet(kCartFooterStyle);
    auto* foot = new QVBoxLayout(footer);
    foot->setContentsMargins(16, 8, 16, 16);
    foot->setSpacing(8);

    m_toggle = iconButton(PosGlyph::arrowUp, QColor(0x34, 0x40, 0x54), 22, footer);
    m_toggle->setObjectName(u"posCartSummaryToggle"_s);
    connect(m_toggle, &QToolButton::clicked, this, [this] {
        if (m_controller) m_controller->toggleCartSummary();
    });
    foot->addWidget(m_toggle, 0, Qt::AlignHCenter);

    m_summary = new QWidget(footer);
    m_summary->setObjectName(u"posCartSummary"_s);
    auto* summary = new QVBoxLayout(m_summary);
    summary->setContentsMargins(0, 0, 0, 0);
    summary->setSpacing(0);
    m_subtotal = new Cartdetailrow(u"Subtotal"_s, PosStyle::nairaWithKobo(0), m_summary);
    summary->addWidget(m_subtotal);
    summary->addWidget(new Cartdetailrow(u"Discount"_s, PosStyle::nairaWithKobo(0), m_summary));
    summary->addWidget(new Cartdetailrow(u"Tax"_s, PosStyle::nairaWithKobo(0), m_summary));
    foot->addWidget(m_summary);

    m_totalRow = new QWidget(footer);
    auto* totalRow = new QHBoxLayout(m_totalRow);
    totalRow->setContentsMargins(0, 0, 0, 0);
    auto* totalLabel = new QLabel(u"Total:"_s, m_totalRow);
    totalLabel->setFont(KitFont::plexSans(15, QFont::DemiBold));
    m_total = new CartFigureLabel(KitFont::plexSans(17, QFont::Bold), PosStyle::wholeNaira(8888888),
                                  Qt::AlignRight | Qt::AlignVCenter, m_totalRow);
    m_total->setObjectName(u"posCartTotal"_s);
    m_total->setAutoFillBackground(true);
    QPalette totalPalette = m_total->palette();
    totalPalette.setColor(QPalette::Window, kCartFooterFill);
    totalPalette.setColor(QPalette::WindowText, QColor(0x06, 0x35, 0xD1));
    m_total->setPalette(totalPalette);
    totalRow->addWidget(totalLabel);
    totalRow->addStretch(1);
    totalRow->addWidget(m_total);
    foot->addWidget(m_totalRow);

    m_continue = new PrimaryButton(u"Continue"_s, footer);
    m_continue->setObjectName(u"posContinue"_s);
    m_continue->setFocusPolicy(Qt::TabFocus);
    m_continue->setOnPressed([this] {
        if (m_controller) m_controller->goToPaymentStep();
    });
    foot->addWidget(m_continue);

    m_paymentHeader = new QWidget(footer);
    auto* payHead = new QHBoxLayout(m_paymentHeader);
    payHead->setContentsMargins(0, 4, 0, 0);
    payHead->setSpacing(6);
    QToolButton* back =
        iconButton(PosGlyph::arrowBack, QColor(0x34, 0x40, 0x54), 18, m_paymentHeader);
    back->setObjectName(u"posPaymentBack"_s);
    connect(back, &QToolButton::clicked, this, [this] {
        if (m_controller) m_controller->resetCheckoutStep();
    });
    auto* payTitle = new QLabel(u"Payment method"_s, m_paymentHeader);
    payTitle->setFont(KitFont::plexSans(15, QFont::DemiBold));
    payHead->addWidget(back);
    payHead->addWidget(payTitle);
    payHead->addStretch(1);
    foot->addWidget(m_paymentHeader);

    auto* chips = new ChipWrap(footer);
    m_chipBox = chips;
    const std::pair<QString, QString> methods[] = {
        {u"Cash"_s, u"cash"_s}, {u"POS"_s, u"pos"_s}, {u"Transfer"_s, u"transfer"_s}};
    for (const auto& [label, code] : methods) {
        auto* chip = new PaymentChip(label, code, chips);
        connect(chip, &PaymentChip::clicked, this, [this, value = code] {
            if (m_controller) m_controller->selectPaymentMethod(value);
        });
        chips->add(chip);
        m_chips.append(chip);
    }
    foot->addWidget(chips);

    m_complete = new PrimaryButton(u"Complete Payment"_s, footer);
    m_complete->setObjectName(u"posCompletePayment"_s);
    m_complete->setFocusPolicy(Qt::TabFocus);
    m_complete->setOnPressed([this] {
        // The button refuses presses while a sale is being recorded (see syncCheckout), and the
        // controller refuses a second recording as well.
        if (m_controller && !m_controller->isProcessing()) m_controller->printTotal();
    });
    foot->addWidget(m_complete);
    column->addWidget(footer);

    m_slide->setDuration(kAnimationMs);
    m_slide->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        if (!m_stacked) setFixedWidth(v.toInt());
    });
    setFixedWidth(0);
    m_panel->hide();

    if (m_controller) {
        connect(m_controller, &PosController::cartChanged, this, &PosCartSection::syncCart);
        connect(m_controller, &PosController::checkoutChanged, this, &PosCartSection::syncCheckout);
        connect(m_controller, &PosController::processingChanged, this,
                &PosCartSection::syncCheckout);
    }
    syncCart();
    syncCheckout();
    // The first state is shown at once, without sliding.
    m_slide->stop();
    setFixedWidth(m_target);
}

void PosCartSection::setStacked(bool stacked) {
    if (stacked == m_stacked) return;
    m_stacked = stacked;
    m_slide->stop();
    if (stacked) {
        m_outer->setContentsMargins(0, kGap, 0, 0);
        m_panel->setMinimumWidth(0);
        m_panel->setMaximumWidth(QWIDGETSIZE_MAX);
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        m_panel->setVisible(m_target > 0);
        setVisible(m_target > 0);
    } else {
        m_outer->setContentsMargins(kGap, 0, 0, 0);
        m_panel->setFixedWidth(kPanelWidth);
        setFixedWidth(m_target);
        m_panel->setVisible(m_target > 0);
        setVisible(true);
    }
}

QString PosCartSection::headerText() const {
    return m_header->text();
}
QString PosCartSection::totalText() const {
    return m_total->text();
}

QList<PosCartLine*> PosCartSection::lines() const {
    QList<PosCartLine*> out;
    for (int i = 0; i < m_linesColumn->count(); ++i)
        if (auto* line = qobject_cast<PosCartLine*>(m_linesColumn->itemAt(i)->widget()))
            out.append(line);
    return out;
}

void PosCartSection::syncCart() {
    const QList<CartItem> items = m_controller ? m_controller->cartItems() : QList<CartItem>();

    // Lines are kept per product and only updated, so a scan costs one label change. A line
    // whose product left the cart is hidden and kept for the next product added (a sale's lines
    // serve the next sale), so adding a product seldom builds and styles a line anew.
    QSet<QString> inCart;
    for (const CartItem& item : items) inCart.insert(item.product.id);
    for (auto it = m_lineByProduct.begin(); it != m_lineByProduct.end();) {
        if (inCart.contains(it.key())) {
            ++it;
            continue;
        }
        m_linesColumn->removeWidget(*it);
        (*it)->hide();
        m_spareLines.append(*it);
        it = m_lineByProduct.erase(it);
    }
    QHash<QString, PosCartLine*> kept;
    bool placed = false;  // a line came in or moved: the tab order follows
    for (int i = 0; i < items.size(); ++i) {
        const CartItem& item = items.at(i);
        PosCartLine* line = m_lineByProduct.take(item.product.id);
        bool shown = true;
        if (line) {
            line->setItem(item);
        } else if (!m_spareLines.isEmpty()) {
            line = m_spareLines.takeLast();
            line->setItem(item);
            shown = false;
        } else {
            line = new PosCartLine(m_controller, item, m_linesColumn->parentWidget());
        }
        if (m_linesColumn->indexOf(line) != i) {
            m_linesColumn->removeWidget(line);
            m_linesColumn->insertWidget(i, line);
            placed = true;
        }
        if (!shown) line->show();
        kept.insert(item.product.id, line);
    }
    m_lineByProduct = kept;
    if (placed) orderTabs();
    while (m_spareLines.size() > kSpareLines) m_spareLines.takeFirst()->deleteLater();

    const int units = m_controller ? m_controller->totalItems() : 0;
    const double total = m_controller ? m_controller->totalPrice() : 0.0;
    static_cast<CartFigureLabel*>(m_header)->setFigure(u"Cart (%1)"_s.arg(units));
    static_cast<CartFigureLabel*>(m_total)->setFigure(PosStyle::wholeNaira(total));
    m_subtotal->setValue(PosStyle::nairaWithKobo(total));

    const int target = items.isEmpty() ? 0 : kPanelWidth + kGap;
    // The panel of a cart just emptied (a sale recorded) slides away: a click meant for what it
    // showed ("Complete Payment") presses nothing of it, nor of what shows there meanwhile.
    m_panel->setAttribute(Qt::WA_TransparentForMouseEvents, items.isEmpty());
    if (target != m_target && m_stacked) {
        m_target = target;
        m_panel->setVisible(target > 0);
        setVisible(target > 0);
        Q_EMIT shownChanged(target > 0);
    } else if (target != m_target) {
        m_target = target;
        if (target > 0) m_panel->show();
        m_slide->stop();
        m_slide->setStartValue(width());
        m_slide->setEndValue(target);
        if (target == 0)
            connect(
                m_slide, &QVariantAnimation::finished, m_panel,
                [this] {
                    if (m_target == 0) m_panel->hide();
                },
                Qt::SingleShotConnection);
        m_slide->start();
        Q_EMIT shownChanged(target > 0);
    }
}

void PosCartSection::syncCheckout() {
    const int step = m_controller ? m_controller->checkoutStep() : 1;
    const bool summaryOpen = m_controller && m_controller->isCartSummaryOpen();
    const QString method = m_controller ? m_controller->paymentMethod() : u"cash"_s;
    const bool processing = m_controller && m_controller->isProcessing();

    m_toggle->setIcon(cachedIcon(summaryOpen ? PosGlyph::arrowDown : PosGlyph::arrowUp,
                                 QColor(0x34, 0x40, 0x54), 22));
    m_summary->setVisible(summaryOpen);
    // The step shown first, then the other goes: a control of the step left hands its focus to
    // the next step's button ("Continue" to "Complete Payment", the back arrow to "Continue"),
    // never down the tab chain to a line's delete button.
    const QList<QWidget*> stepOne{m_toggle, m_totalRow, m_continue};
    const QList<QWidget*> stepTwo{m_paymentHeader, m_chipBox, m_complete};
    const QList<QWidget*>& shown = step == 2 ? stepTwo : stepOne;
    const QList<QWidget*>& gone = step == 2 ? stepOne : stepTwo;
    QWidget* next = step == 2 ? static_cast<QWidget*>(m_complete) : m_continue;
    for (QWidget* w : shown) w->setVisible(true);
    for (QWidget* w : gone) FocusHandoff::hide(w, next);
    m_complete->setLoading(processing);
    for (PaymentChip* chip : std::as_const(m_chips)) chip->setSelected(chip->value() == method);
}

void PosCartSection::orderTabs() {
    QWidget* previous = m_clear;
    for (PosCartLine* line : lines()) {
        for (QWidget* stop : line->tabStops()) {
            QWidget::setTabOrder(previous, stop);
            previous = stop;
        }
    }
    // The footer came right after "Clear": it now follows the last line.
}
