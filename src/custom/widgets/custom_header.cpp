/*
 * Builds a white bar with a bell glyph and a clickable profile group, then keeps the group in step
 * with the session. Data takes one path: _loadUser stores the hooks' current user in m_user, and
 * refresh writes the derived name, e-mail, picture and cursor into the widgets. The constructor
 * runs that path once after building the widgets, and the session watch runs it again on each
 * notification. A click goes through openProfile, which asks for the authentication state again
 * before opening anything.
 */
#include "custom/widgets/custom_header.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/common_pieces.h"
#include "custom/widgets/header_avatar.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/nav_item.h"
#include "platform/widgets/tool_tip_text.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// Widths in logical pixels. They become the labels' maximum widths, which setElided reads back as
// the room for the text.
constexpr int kNameMaxWidth = 220;
constexpr int kEmailMaxWidth = 260;

// The tappable group of picture, name, e-mail and arrow.
class ProfileGroup : public QAbstractButton {
public:
    explicit ProfileGroup(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("headerProfile"));
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover, true);
    }
    // The size comes from the layout, since the button itself has no text or icon to measure. The
    // layout is installed after construction, so until then the hint is an invalid QSize.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override { return layout() ? layout()->minimumSize() : QSize(); }

protected:
    void paintEvent(QPaintEvent*) override {
        // Nothing is drawn at rest, so the bar's white shows through. The tint also appears on
        // keyboard focus, and WA_Hover makes the button repaint when the pointer enters or leaves.
        if (!underMouse() && !hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 12, 12);
        // fromRgba keeps the alpha byte: 0x0F is 15 of 255, a black tint of about 6%.
        p.fillPath(path, QColor::fromRgba(0x0F000000));
    }
};

QLabel* textLabel(QWidget* parent, const QString& name, double pixelSize, QFont::Weight weight,
                  QRgb colour, int maxWidth) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);  // the person's name and e-mail: data, never markup
    // The weight's own face ("Inter SemiBold"); a plain "Inter" family would only give regular.
    QFont f = KitFont::inter(pixelSize, weight);
    // Sizes are logical pixels; a fractional one goes through points (96 per inch).
    if (pixelSize != qRound(pixelSize)) f.setPointSizeF(pixelSize * 72.0 / 96.0);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(pal);
    label->setMaximumWidth(maxWidth);
    // Clicks fall through to the profile button underneath, so the whole group reacts as one
    // target.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The code is a single UTF-16 unit, so only glyphs up to U+FFFF can be passed.
QLabel* glyph(QWidget* parent, char16_t code, int size, const QColor& colour) {
    auto* label = new QLabel(QString(QChar(code)), parent);
    label->setFont(MaterialGlyph::font(size));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// Sets the text, cut with an ellipsis at the label's maximum width.
void setElided(QLabel* label, const QString& text) {
    // Measures with the label's font and maximum width, so both must be set before this call.
    // Using the maximum instead of the current width gives the right cut even before the first
    // layout.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->maximumWidth()));
    label->setToolTip(ToolTipText::plain(text));
}
}  // namespace

CustomHeader::CustomHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("customHeader"));
    CommonPieces::paintBackground(this, Qt::white);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 12, 24, 12);
    row->setSpacing(0);
    row->addStretch(1);
    QLabel* bell = glyph(this, MaterialGlyph::notificationsNone, 24, AppColor::grey);
    bell->setObjectName(QStringLiteral("headerNotifications"));
    row->addWidget(bell, 0, Qt::AlignVCenter);
    row->addSpacing(20);

    m_profile = new ProfileGroup(this);
    auto* group = new QHBoxLayout(m_profile);
    group->setContentsMargins(4, 4, 4, 4);
    group->setSpacing(0);
    m_avatar = new HeaderAvatar(m_profile);
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    group->addWidget(m_avatar, 0, Qt::AlignVCenter);
    group->addSpacing(10);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    m_name = textLabel(m_profile, QStringLiteral("headerName"), 14, QFont::DemiBold, 0xFF101828,
                       kNameMaxWidth);
    m_email = textLabel(m_profile, QStringLiteral("headerEmail"), 12.5, QFont::Normal, 0xFF667085,
                        kEmailMaxWidth);
    texts->addWidget(m_name);
    texts->addWidget(m_email);
    group->addLayout(texts);
    group->addSpacing(12);
    group->addWidget(glyph(m_profile, MaterialGlyph::keyboardArrowDown, 24, AppColor::grey), 0,
                     Qt::AlignVCenter);
    row->addWidget(m_profile, 0, Qt::AlignVCenter);
    connect(m_profile, &QAbstractButton::clicked, this, &CustomHeader::openProfile);

    // Must come after the labels, avatar and profile button exist, because refresh dereferences
    // all of them.
    _loadUser();
    // The watch ends with the header, so a change after it is gone is ignored.
    PageFrameHooks::get().watchSession(this, [this] { _loadUser(); });
}

void CustomHeader::_loadUser() {
    m_user = PageFrameHooks::get().currentUser();
    refresh();
}

// Without a user the name is kNobody. A user whose name is blank, such as "  ", trims to nothing
// and falls back to the hooks' display name.
QString CustomHeader::shownName() const {
    if (!m_user) return kNobody;
    const QString name = m_user->name.trimmed();
    if (!name.isEmpty()) return name;
    return PageFrameHooks::get().displayName();
}

// The user's trimmed e-mail comes first, then the one the hooks hold, which is consulted even when
// there is no user, and last the dash.
QString CustomHeader::shownEmail() const {
    const QString email = m_user ? m_user->email.trimmed() : QString();
    if (!email.isEmpty()) return email;
    if (const auto stored = PageFrameHooks::get().email()) return *stored;
    return kNoEmail;
}

bool CustomHeader::isAuthenticated() const {
    return m_user && PageFrameHooks::get().isAuthenticated();
}

void CustomHeader::refresh() {
    setElided(m_name, shownName());
    setElided(m_email, shownEmail());
    m_avatar->setPicture(m_user ? m_user->picture : QString());
    // The button stays enabled when signed out; the arrow cursor only signals that openProfile
    // will ignore the click.
    m_profile->setCursor(isAuthenticated() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void CustomHeader::openProfile() {
    // Asked at the moment of the click, as the session may differ from what the last refresh saw.
    if (!isAuthenticated()) return;
    PageFrameHooks::get().openOwnProfile();
}
