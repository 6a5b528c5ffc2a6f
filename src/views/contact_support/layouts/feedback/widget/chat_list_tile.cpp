/*
 * Shows one conversation as a row that can be filled again and again. The constructor builds empty
 * labels, and setContent then puts in the texts, the selection and the unread count. Labels draw
 * the texts, while the selected background and the focus ring are drawn in paintEvent from
 * m_selected and the focus state. Whether taps count is set apart from the content, by
 * setTappable, and read through isTappable.
 */
#include "views/contact_support/layouts/feedback/widget/chat_list_tile.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/tool_tip_text.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
const QColor kSelected = QColor::fromRgba(0xFFF3F4F6);
const QColor kTitle = QColor::fromRgba(0xFF101828);
const QColor kPreview = QColor::fromRgba(0xFF475467);
const QColor kPreviewUnread = QColor::fromRgba(0xFF111827);
const QColor kTime = QColor::fromRgba(0xFF9CA3AF);
const QColor kTimeUnread = QColor::fromRgba(0xFF10B981);
}  // namespace

ChatListTile::ChatListTile(QWidget* parent) : TapArea(parent) {
    setObjectName(u"chatListTile"_s);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // The fixed vertical policy keeps a layout from stretching the row above its natural height.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new ElidedLabel(QString(), this);
    m_title->setObjectName(u"chatListTileTitle"_s);
    m_title->setFont(KitFont::inter(14, QFont::DemiBold));
    m_title->setColor(kTitle);
    m_subtitle = new ElidedLabel(QString(), this);
    m_subtitle->setObjectName(u"chatListTileSubtitle"_s);
    m_subtitle->setFont(KitFont::inter(13));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);

    auto* side = new QVBoxLayout;
    side->setSpacing(4);
    m_time = new QLabel(this);
    m_time->setObjectName(u"chatListTileTime"_s);
    m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_badge = new QLabel(this);
    m_badge->setObjectName(u"chatListTileBadge"_s);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setFont(KitFont::inter(11, QFont::Bold));
    // With a height of 20 and radius 10, the minimum width of 20 keeps a single digit in a circle;
    // a longer text such as "99+" widens it to a pill.
    m_badge->setMinimumWidth(20);
    m_badge->setFixedHeight(20);
    m_badge->setStyleSheet(
        u"QLabel { background: %1; color: white; border-radius: 10px; padding: 0 6px; }"_s.arg(
            AppColor::primaryColor.name()));
    m_badge->hide();
    side->addWidget(m_time, 0, Qt::AlignRight);
    side->addWidget(m_badge, 0, Qt::AlignRight);
    // The stretch takes the spare height, so the time and the badge stay at the top.
    side->addStretch(1);
    row->addLayout(side);
}

QString ChatListTile::badgeText(int unread) {
    if (unread <= 0) return {};
    return unread >= 100 ? u"99+"_s : QString::number(unread);
}

void ChatListTile::setContent(const QString& title, const QString& subtitle, const QString& time,
                              bool selected, int unread) {
    m_title->setText(title);
    // The label may cut the text, so the tooltip carries the whole of it.
    m_title->setToolTip(ToolTipText::plain(title));
    m_subtitle->setText(subtitle);
    m_subtitle->setToolTip(ToolTipText::plain(subtitle));
    // A hidden label takes no room in the layout, so a row without a preview has no empty second
    // line.
    m_subtitle->setVisible(!subtitle.isEmpty());
    m_time->setText(time);
    m_selected = selected;
    // A negative count is stored as 0, so unread() never returns less than that.
    m_unread = std::max(0, unread);
    const bool fresh = m_unread > 0;
    // Fonts and colours are set again only when the row turns from read to unread or back: going
    // from 2 to 5 unread changes the badge alone. m_styled forces the first pass, since m_fresh
    // starts as false and a first call without unread answers would otherwise leave the labels
    // unstyled.
    if (!m_styled || fresh != m_fresh) {
        m_styled = true;
        m_fresh = fresh;
        m_subtitle->setColor(fresh ? kPreviewUnread : kPreview);
        m_time->setFont(KitFont::inter(12, fresh ? QFont::Bold : QFont::Normal));
        QPalette pal = m_time->palette();
        pal.setColor(QPalette::WindowText, fresh ? kTimeUnread : kTime);
        m_time->setPalette(pal);
    }
    m_badge->setText(badgeText(m_unread));
    m_badge->setVisible(fresh);
    setAccessibleName(title);
    // The selected background belongs to no label, so the row itself has to be repainted.
    update();
}

void ChatListTile::setTappable(bool tappable) {
    m_tappable = tappable;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // NoFocus also takes the row out of the Tab order, so the keyboard skips a row that has no
    // action.
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
}

QString ChatListTile::title() const {
    return m_title->text();
}
QString ChatListTile::subtitle() const {
    return m_subtitle->text();
}
QString ChatListTile::timeText() const {
    return m_time->text();
}

void ChatListTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(path, kSelected);
    }
    if (hasFocus()) {
        p.setPen(QPen(AppColor::primaryColor, 1.5));
        // The pen is centred on the outline and reaches 0.75 px to each side, so an inset of 1 px
        // keeps the ring from being clipped at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    }
}


