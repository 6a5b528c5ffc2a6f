/*
 * Supplies the building blocks of the account pages: the top bar, the scrolling card, labels,
 * error lines and links. `cardPage` joins them up by making the page's column, adding the bar and
 * then the scrolling card, and returns a `Body` whose `column` takes the page's own widgets. One
 * measure runs through the code: a text field has a halo around its border, so the card's side
 * margins are that much smaller. Anything that should line up with the field borders is moved in
 * by the same amount, as `addInset`, `fieldLabel` and `errorLine` do.
 */
#include "views/login/widget/auth_page_kit.h"

#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/widgets/font_loader.h"
#include "platform/widgets/navigator.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>

namespace AuthKit {

namespace {
// Error lines start where the field's border does.
constexpr int AuthTextFieldInset = AuthTextField::kHaloMargin;
}  // namespace

QFont font(const QString& family, qreal pixelSize, QFont::Weight weight) {
    // The bundled fonts keep their medium and semibold faces under families of their own.
    return KitFont::make(family, pixelSize, weight);
}

QFont plex(qreal pixelSize, QFont::Weight weight) {
    return font(FontLoader::kPlexSans, pixelSize, weight);
}
QFont urbanist(qreal pixelSize, QFont::Weight weight) {
    return font(FontLoader::kUrbanist, pixelSize, weight);
}

// A missing image gives a null pixmap, which callers must test for. The width follows from the
// height, so the logo keeps its proportions.
QPixmap logo(int height) {
    const QPixmap source(QStringLiteral(":/assets/Logo.png"));
    if (source.isNull()) return {};
    return source.scaledToHeight(height, Qt::SmoothTransformation);
}

// The `left` margin is used on both sides. A `backArrowSize` of 0 or less leaves the arrow out,
// and `onBack` may be empty, in which case a press does nothing.
QWidget* topBar(const BarSpec& look, QWidget* parent, const std::function<void()>& onBack) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("authTopBar"));
    bar->setAttribute(Qt::WA_StyledBackground, true);
    bar->setStyleSheet(
        look.bottomLine
            ? QStringLiteral("#authTopBar { background: white; border-bottom: 1px solid #EAECF0; }")
            : QStringLiteral("#authTopBar { background: white; }"));
    bar->setFixedHeight(look.height);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(look.left, 0, look.left, 0);
    row->setSpacing(8);
    if (look.backArrowSize > 0) {
        auto* back = new QToolButton(bar);
        back->setObjectName(QStringLiteral("backArrow"));
        back->setFont(MaterialGlyph::font(look.backArrowSize));
        back->setText(MaterialGlyph::text(MaterialGlyph::arrowBack));
        back->setAutoRaise(true);
        back->setCursor(Qt::PointingHandCursor);
        back->setStyleSheet(QStringLiteral(
            "QToolButton { color: #101828; border: none; background: transparent; }"));
        QObject::connect(back, &QToolButton::clicked, bar, [onBack] {
            if (onBack) onBack();
        });
        row->addWidget(back);
    }
    auto* logoLabel = new QLabel(bar);
    logoLabel->setObjectName(QStringLiteral("logo"));
    const QPixmap pixmap = logo(look.logoHeight);
    if (!pixmap.isNull()) logoLabel->setPixmap(pixmap);
    // Set even when the image is missing, so the label keeps its height in the row.
    logoLabel->setFixedHeight(look.logoHeight);
    row->addWidget(logoLabel);
    row->addStretch(1);
    return bar;
}

Card::Card(const CardSpec& look, QWidget* parent)
    : QWidget(parent), m_spec(look), m_column(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("authCard"));
    const int s = kShadow;
    const int halo = AuthTextFieldInset;
    // The shadow is drawn inside the widget, so `kShadow` is added on all sides. The halo is taken
    // off at the left and right, which puts a text field's visible border exactly at the card's
    // padding.
    m_column->setContentsMargins(look.padding.left() + s - halo, look.padding.top() + s,
                                 look.padding.right() + s - halo, look.padding.bottom() + s);
    m_column->setSpacing(0);
    // The widths in the spec are those of the visible card, so the widget is wider by a shadow on
    // each side. A fixed width wins over `maxWidth`; with neither set the card may grow without
    // limit.
    if (look.width > 0) {
        setFixedWidth(look.width + 2 * s);
    } else {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        if (look.maxWidth > 0) setMaximumWidth(look.maxWidth + 2 * s);
    }
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    if (m_spec.shadow) {
        // A soft shadow: translucent layers growing outwards, a little lower than the card.
        painter.setPen(Qt::NoPen);
        // The layers overlap, so the shadow is darkest near the card and fades outwards. Each is
        // moved 3 down: layer 1 starts 2 below the card's top edge and ends 4 past its bottom. The
        // card is painted afterwards and covers the middle.
        for (int i = kShadow; i >= 1; --i) {
            painter.setBrush(QColor(16, 24, 40, 3));
            painter.drawRoundedRect(box.adjusted(-i, -i + 3, i, i + 3), m_spec.radius + i,
                                    m_spec.radius + i);
        }
    }
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor::fromRgba(0xFFEAECF0), 1.0));
    // The half-pixel inset centres the 1 wide border on whole pixels, which keeps its straight
    // edges sharp under antialiasing.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), m_spec.radius, m_spec.radius);
}

// Installs a layout on the page, and a widget can have only one, so call it once per page and not
// before `cardPage`, which calls it itself.
QVBoxLayout* pageColumn(QWidget* page) {
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, kPageBackground);
    page->setPalette(palette);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

Body cardPage(QWidget* page, const BarSpec& bar, const CardSpec& card) {
    QVBoxLayout* column = pageColumn(page);
    column->addWidget(topBar(bar, page));
    return scrollingCard(card, column, page);
}

// Adds the card to a column the caller already has, so a page can put something other than the
// standard bar above it. The returned pointers belong to the page's widget tree, not to the
// caller.
Body scrollingCard(const CardSpec& look, QBoxLayout* pageColumn, QWidget* page) {
    Body body;
    body.scroll = new QScrollArea(page);
    body.scroll->setObjectName(QStringLiteral("authScroll"));
    body.scroll->setWidgetResizable(true);
    body.scroll->setFrameShape(QFrame::NoFrame);
    body.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(body.scroll);
    content->setObjectName(QStringLiteral("authScrollContent"));
    QPalette palette = content->palette();
    palette.setColor(QPalette::Window, kPageBackground);
    content->setPalette(palette);
    content->setAutoFillBackground(true);
    // The viewport is a widget of its own behind the content, so it is given the same background.
    body.scroll->viewport()->setPalette(palette);
    body.scroll->viewport()->setAutoFillBackground(true);

    auto* column = new QVBoxLayout(content);
    // The card widget already includes its shadow, which is taken off the margin to keep the
    // visible card at `sideMargin` from the edge. A side margin smaller than the shadow gives 0
    // and not a negative value.
    const int side = qMax(0, look.sideMargin - Card::kShadow);
    column->setContentsMargins(side, 24 - Card::kShadow, side, 24 - Card::kShadow);
    column->setSpacing(0);
    // This stretch and the one after the card centre it vertically in a tall window. When the card
    // is taller than the view they shrink to nothing and the area scrolls.
    column->addStretch(1);
    body.card = new Card(look, content);
    auto* row = new QHBoxLayout();
    row->setSpacing(0);
    if (look.width > 0 || look.maxWidth > 0) row->addStretch(1);
    // A fixed-width card needs no stretch of its own. One with a maximum takes nearly all the
    // width until it reaches it, and the side stretches then centre it; one with neither has no
    // side stretches and fills the row.
    row->addWidget(body.card, look.width > 0 ? 0 : 100);
    if (look.width > 0 || look.maxWidth > 0) row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    body.scroll->setWidget(content);
    body.column = body.card->column();
    pageColumn->addWidget(body.scroll, 1);
    return body;
}

// For widgets without a halo, such as a button, which would otherwise stick out past the borders
// of the text fields.
void addInset(QVBoxLayout* column, QWidget* widget, Qt::Alignment alignment) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(AuthTextFieldInset, 0, AuthTextFieldInset, 0);
    row->setSpacing(0);
    row->addWidget(widget, 0, alignment);
    column->addLayout(row);
}

QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent,
              Qt::Alignment alignment) {
    auto* l = new QLabel(text, parent);
    // Plain text makes the label show markup characters as they are and not interpret them.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setAlignment(alignment);
    l->setWordWrap(true);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    return l;
}

QLabel* title(const QString& text, qreal pixelSize, QWidget* parent) {
    auto* l = label(text, plex(pixelSize, QFont::DemiBold), kDarkText, parent,
                    Qt::AlignHCenter | Qt::AlignVCenter);
    l->setObjectName(QStringLiteral("pageTitle"));
    return l;
}

QLabel* fieldLabel(const QString& text, QWidget* parent, qreal pixelSize) {
    auto* l = label(text, urbanist(pixelSize, QFont::Medium), QColor::fromRgba(0xFF414651), parent);
    l->setObjectName(QStringLiteral("fieldLabel"));
    // `label` turned wrapping on; a field's label stays on one line.
    l->setWordWrap(false);
    l->setContentsMargins(AuthTextFieldInset, 0, 0, 6);
    return l;
}

QLabel* errorLine(const QString& objectName, QWidget* parent) {
    auto* l = label(QString(), plex(12), kErrorRed, parent);
    l->setObjectName(objectName);
    l->setContentsMargins(AuthTextFieldInset, 6, 0, 0);
    // A hidden widget takes no room in a layout, so the space for the message appears only once
    // `showError` shows it.
    l->hide();
    return l;
}

// A blank text hides the line even when `visible` is true, so no empty gap opens under the field.
// Hiding leaves the old text in the label, so visibility is what tells whether there is an error.
void showError(QLabel* line, bool visible, const QString& text) {
    const bool show = visible && !text.trimmed().isEmpty();
    if (show) line->setText(text);
    line->setVisible(show);
}

QPushButton* link(const QString& text, const QFont& font, QWidget* parent,
                  const std::function<void()>& onClick) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setFont(font);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral(
            "QPushButton { color: %1; border: none; background: transparent; padding: 2px 2px; }"
            "QPushButton:hover { text-decoration: underline; }")
            .arg(kBrandBlue.name()));
    // The lambda keeps its own copy of `onClick` for as long as the button lives, and an empty
    // function is allowed.
    QObject::connect(button, &QPushButton::clicked, button, [onClick] {
        if (onClick) onClick();
    });
    return button;
}

namespace {
// Two widgets on one centred row, or one under the other when the row does not fit.
class WrapLine : public QWidget {
public:
    WrapLine(QWidget* first, QWidget* second, bool wrap, QWidget* parent)
        : QWidget(parent),
          m_first(first),
          m_second(second),
          m_wrap(wrap),
          m_box(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        m_box->setContentsMargins(0, 0, 0, 0);
        m_box->setSpacing(0);
        // The row may be narrower than both pieces together: they then go one under the other.
        m_box->setSizeConstraint(QLayout::SetNoConstraint);
        m_box->addStretch(1);
        m_box->addWidget(first, 0, Qt::AlignCenter);
        m_box->addWidget(second, 0, Qt::AlignCenter);
        m_box->addStretch(1);
    }

    // When wrapping is allowed, the minimum width is that of the wider piece, not of both. Without
    // this a parent layout would not make the line narrow enough for it to stack. Pieces 150 and
    // 50 wide give a minimum of 150, share a row from 200 up and are stacked at 199.
    QSize minimumSizeHint() const override {
        if (!m_wrap) return QWidget::minimumSizeHint();
        const QSize a = m_first->sizeHint();
        const QSize b = m_second->sizeHint();
        const bool stacked = m_box->direction() == QBoxLayout::TopToBottom;
        return {qMax(a.width(), b.width()),
                stacked ? a.height() + b.height() : qMax(a.height(), b.height())};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        if (!m_wrap) return;
        const bool fits = this->fits(event->size().width());
        const auto direction = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The direction is changed only when it differs, and `updateGeometry` then makes the
        // parent layout ask for the minimum height again, since two stacked pieces need more of it
        // than one row.
        if (m_box->direction() != direction) {
            m_box->setDirection(direction);
            updateGeometry();
        }
    }

private:
    // Measures the pieces by their size hints and not by their present sizes, so the answer does
    // not depend on how they are laid out now.
    bool fits(int width) const {
        return m_first->sizeHint().width() + m_second->sizeHint().width() <= width;
    }

    QWidget* m_first;
    QWidget* m_second;
    bool m_wrap;
    QBoxLayout* m_box;
};
}  // namespace

// The text and the button start without a parent and are adopted by the `WrapLine` when its layout
// takes them. The line's object name is the link's with "Line" added: "signInLink" gives
// "signInLinkLine".
QWidget* linkLine(const QString& prefix, const QString& linkText, const QString& linkName,
                  bool wrap, qreal pixelSize, QWidget* parent,
                  const std::function<void()>& onClick) {
    auto* text =
        label(prefix, plex(pixelSize), QColor::fromRgba(0xFF535862), nullptr, Qt::AlignCenter);
    // `label` allows wrapping, but the line's width test needs the prefix's full width on one
    // line.
    text->setWordWrap(false);
    auto* button = link(linkText, plex(pixelSize, QFont::DemiBold), nullptr, onClick);
    button->setObjectName(linkName);
    auto* line = new WrapLine(text, button, wrap, parent);
    line->setObjectName(linkName + QStringLiteral("Line"));
    return line;
}

void addSignInLine(QVBoxLayout* column, bool wrap, qreal pixelSize, QWidget* parent) {
    // The space at the end of the prefix is part of the gap before the link, as the line's layout
    // has no spacing of its own. The link goes to the route "/", which is the sign-in page.
    addInset(column, linkLine(QStringLiteral("Remember password? "), QStringLiteral("Sign in"),
                              QStringLiteral("signInLink"), wrap, pixelSize, parent,
                              [] { Navigator::instance().offAllNamed(QStringLiteral("/")); }));
}

}  // namespace AuthKit
