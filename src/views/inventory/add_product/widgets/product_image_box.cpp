/*
 * Shows one picture, an empty state or a broken-image panel, with two buttons floating over the
 * picture. showEmpty, showImage and setCloseVisible record what is wanted, and refreshVisibility
 * works out from that and the image's load state which children are visible. It also runs when the
 * load state changes, since a failure may become known only after showImage has returned. Presses
 * on the two buttons are only passed on as signals; the owner decides what follows.
 */
#include "views/inventory/add_product/widgets/product_image_box.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QToolButton>

namespace {
constexpr qreal kImageBoxRadius = 10;
constexpr int kInset = 4;

constexpr char32_t kSwapHoriz = 0xE8D4;
constexpr char32_t kClose = 0xE5CD;
constexpr char32_t kImageBoxBroken = 0xE3AD;

// An empty label gives a button with only an icon, which then needs the fixed accessible name
// below because it has no text to read out.
QToolButton* pill(QWidget* parent, const QString& name, char32_t glyph, const QString& label) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(KitIcons::material(glyph, AppColor::primaryColor, 16));
    b->setIconSize(QSize(16, 16));
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(KitFont::inter(12, QFont::Medium));
    if (!label.isEmpty()) {
        b->setText(label);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    b->setAccessibleName(label.isEmpty() ? QStringLiteral("Remove image") : label);
    b->setStyleSheet(QStringLiteral("QToolButton { background: rgba(255,255,255,230); color: #0635D1;"
                                    " border: none; border-radius: 14px; padding: 5px 10px; }"));
    b->setFixedHeight(28);
    auto* shadow = new QGraphicsDropShadowEffect(b);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor(0, 0, 0, 40));
    b->setGraphicsEffect(shadow);
    return b;
}

// The light blue dashed outline, a light blue badge, "Add image" and the browse hint; the
// picture fills the box inside a small margin.
PictureBox::Look imageBoxLook(int height, const QString& browseHint) {
    PictureBox::Look look;
    look.height = height;
    look.radius = kImageBoxRadius;
    look.outline = QColor::fromRgb(0x9AAEF0);
    look.dashed = true;
    look.imageInset = kInset;
    look.emptyInset = kInset;
    // The picture's corners are slightly tighter than the outline's, 8 against 10, because it sits
    // inside the margin. The broken panel's style uses the same 8.
    look.imageRadius = kImageBoxRadius - 2;
    look.fit = NetworkImage::Fit::Cover;
    look.badgeSize = 32;
    look.badgeColour = QColor::fromRgb(0xB4C3F5);
    look.emptySpacing = 6;
    look.title = QStringLiteral("Add image");
    look.titleFont = KitFont::inter(14, QFont::Medium);
    look.titleColour = QColor::fromRgb(0x101828);
    look.hint = browseHint;
    return look;
}
}  // namespace

ProductImageBox::ProductImageBox(int height, const QString& browseHint, Broken broken,
                                 QWidget* parent)
    : PictureBox(imageBoxLook(height, browseHint), parent), m_broken(broken) {
    setObjectName(QStringLiteral("productImageBox"));
    emptyState()->setObjectName(QStringLiteral("imageBoxEmpty"));
    hint()->setObjectName(QStringLiteral("imageBoxHint"));
    image()->setObjectName(QStringLiteral("imageBoxPreview"));
    connect(image(), &NetworkImage::stateChanged, this, [this] { refreshVisibility(); });

    m_brokenPanel = new QLabel(this);
    m_brokenPanel->setObjectName(QStringLiteral("imageBoxBroken"));
    // Lets a click on the panel reach the box, so a broken picture can be clicked like a working
    // one.
    m_brokenPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    static_cast<QLabel*>(m_brokenPanel)->setAlignment(Qt::AlignCenter);
    static_cast<QLabel*>(m_brokenPanel)
        ->setPixmap(KitIcons::material(kImageBoxBroken, QColor::fromRgb(0x98A2B3), 36).pixmap(36, 36));
    m_brokenPanel->setStyleSheet(QStringLiteral("background: #F2F4F7; border-radius: 8px;"));

    m_replace = pill(this, QStringLiteral("imageReplaceButton"), kSwapHoriz, QStringLiteral("Replace"));
    m_close = pill(this, QStringLiteral("imageCloseButton"), kClose, QString());
    m_close->setFixedWidth(28);
    // The side padding of 10 would leave only 8 of the 28 pixels for a 16 pixel icon. The text
    // searched for must match the style in pill() exactly, or the replacement silently does
    // nothing.
    m_close->setStyleSheet(m_close->styleSheet().replace(QStringLiteral("padding: 5px 10px"),
                                                         QStringLiteral("padding: 0px")));
    connect(m_replace, &QToolButton::clicked, this, &ProductImageBox::replaceClicked);
    connect(m_close, &QToolButton::clicked, this, &ProductImageBox::closeClicked);

    // Comes last because it sets the visibility and position of the panel and both buttons, which
    // must exist by then.
    showEmpty();
}

void ProductImageBox::showEmpty() {
    m_hasImage = false;
    // Forgetting the path makes a later showImage with the same path load it again.
    m_shown.clear();
    image()->clear();
    refreshVisibility();
}

void ProductImageBox::showImage(const QString& pathOrUrl, bool remote) {
    if (pathOrUrl.trimmed().isEmpty()) {
        showEmpty();
        return;
    }
    m_hasImage = true;
    // The same path is not loaded twice, so repeated refreshes neither restart a download nor
    // flicker. A failed picture is therefore tried again only after showEmpty or a different path.
    if (m_shown != pathOrUrl) {
        m_shown = pathOrUrl;
        if (remote)
            image()->setSource(pathOrUrl);
        else
            image()->setLocalFile(pathOrUrl);
    }
    refreshVisibility();
}

void ProductImageBox::setCloseVisible(bool visible) {
    m_closeVisible = visible;
    refreshVisibility();
}

// A failed picture takes one of two looks. With EmptyState the box looks as if it had no image and
// both buttons are hidden. With GreyPanel the panel replaces the picture and the buttons stay, so
// the user can still replace or remove it. The close button also needs m_closeVisible.
void ProductImageBox::refreshVisibility() {
    const bool failed = m_hasImage && image()->state() == NetworkImage::State::Failed;
    const bool emptyLook = !m_hasImage || (failed && m_broken == Broken::EmptyState);
    emptyState()->setVisible(emptyLook);
    image()->setVisible(m_hasImage && !failed);
    m_brokenPanel->setVisible(failed && m_broken == Broken::GreyPanel);
    m_replace->setVisible(m_hasImage && !emptyLook);
    m_close->setVisible(m_hasImage && !emptyLook && m_closeVisible);
    placePills();
}

// Worked example for a box of 200 by 120: the inner rectangle runs from 4 to 195 across and 4 to
// 115 down, as QRect's right and bottom are the last pixels inside. The replace button, 28 high,
// lands at 14, 77 and the close button, 28 wide, at 157, 14.
void ProductImageBox::placePills() {
    const QRect inner = rect().adjusted(kInset, kInset, -kInset, -kInset);
    m_brokenPanel->setGeometry(inner);
    m_replace->adjustSize();
    m_replace->move(inner.left() + 10, inner.bottom() - 10 - m_replace->height());
    m_close->move(inner.right() - 10 - m_close->width(), inner.top() + 10);
    // Raised last so that neither the picture nor the broken panel covers the buttons.
    m_replace->raise();
    m_close->raise();
}

void ProductImageBox::resizeEvent(QResizeEvent* event) {
    // The base class handles the new size first; the panel and buttons are then placed from the
    // same rectangle.
    PictureBox::resizeEvent(event);
    placePills();
}
