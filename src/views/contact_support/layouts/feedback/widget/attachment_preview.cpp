/*
 * Shows the one file waiting to be sent as a card with a picture or icon, a name and a remove
 * button. The constructor builds both the thumbnail and the icon, and setFile decides which of
 * them is seen, so it should run before the widget is shown. Removal is only reported through
 * removeRequested; the widget neither clears nor hides itself.
 */
#include "views/contact_support/layouts/feedback/widget/attachment_preview.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/tool_tip_text.h"
#include "utils/chat/chat_utils.h"
#include "views/contact_support/layouts/feedback/widget/chat_glyphs.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Side of both the thumbnail and the icon, so the text starts at the same place whichever is
// shown.
constexpr int kThumb = 40;
}

AttachmentPreview::AttachmentPreview(QWidget* parent) : QWidget(parent) {
    setObjectName(u"attachmentPreview"_s);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 6, 16, 0);
    auto* card = new QWidget(this);
    card->setObjectName(u"attachmentPreviewCard"_s);
    // Lets a plain QWidget paint the background and border of its style sheet. The rule is tied to
    // the object name, so the child widgets do not inherit the border.
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        u"#attachmentPreviewCard { background: #F9FAFB; border: 1px solid #EAECF0; border-radius: 10px; }"_s);
    outer->addWidget(card);

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(8, 8, 6, 8);
    row->setSpacing(10);
    m_thumbnail = new NetworkImage(card);
    m_thumbnail->setObjectName(u"attachmentPreviewThumbnail"_s);
    m_thumbnail->setFixedSize(kThumb, kThumb);
    m_thumbnail->setCornerRadius(6);
    m_thumbnail->setBackground(QColor::fromRgba(0xFFEAECF0));
    row->addWidget(m_thumbnail);
    m_icon = new QLabel(MaterialGlyph::text(ChatGlyph::file), card);
    m_icon->setObjectName(u"attachmentPreviewIcon"_s);
    m_icon->setFont(MaterialGlyph::font(22));
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->setFixedSize(kThumb, kThumb);
    m_icon->setStyleSheet(u"QLabel { background: #DCE4FC; color: #0635D1; border-radius: 6px; }"_s);
    row->addWidget(m_icon);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_name = new ElidedLabel(QString(), card);
    m_name->setObjectName(u"attachmentPreviewName"_s);
    m_name->setFont(KitFont::inter(13, QFont::Medium));
    m_name->setColor(QColor::fromRgba(0xFF101828));
    auto* ready = new QLabel(u"Ready to send"_s, card);
    ready->setFont(KitFont::inter(12));
    ready->setStyleSheet(u"color: #667085; background: transparent;"_s);
    texts->addWidget(m_name);
    texts->addWidget(ready);
    // The texts take all spare width, which keeps the remove button at the right edge.
    row->addLayout(texts, 1);

    m_remove = new QToolButton(card);
    m_remove->setObjectName(u"attachmentPreviewRemove"_s);
    m_remove->setText(MaterialGlyph::text(ChatGlyph::close));
    m_remove->setFont(MaterialGlyph::font(18));
    m_remove->setFixedSize(32, 32);
    m_remove->setCursor(Qt::PointingHandCursor);
    m_remove->setToolTip(u"Remove the file"_s);
    m_remove->setAccessibleName(u"Remove the file"_s);
    m_remove->setStyleSheet(
        u"QToolButton { border: none; border-radius: 16px; color: #475467; background: "
        u"transparent; }"
        "QToolButton:hover { background: #EAECF0; }"_s);
    row->addWidget(m_remove);
    connect(m_remove, &QToolButton::clicked, this, &AttachmentPreview::removeRequested);
}

// Can be called again for another file: name, tooltip, picture and visibility are all set anew.
void AttachmentPreview::setFile(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    m_name->setText(name);
    // Qt tooltips show text that looks like markup as rich text, so the file name goes through
    // ToolTipText::plain first.
    m_name->setToolTip(ToolTipText::plain(name));
    // The name alone decides, not the file's content: a picture whose name is not recognised gets
    // the file icon. In that case the thumbnail is cleared, so that no earlier picture is kept.
    const bool image = ChatUtils::isImagePath(name);
    if (image)
        m_thumbnail->setLocalFile(path);
    else
        m_thumbnail->clear();
    m_thumbnail->setVisible(image);
    m_icon->setVisible(!image);
}

QString AttachmentPreview::fileName() const {
    return m_name->text();
}

bool AttachmentPreview::showsImage() const {
    // isHidden() reads the widget's own flag. isVisible() would also be false whenever a parent is
    // not on screen.
    return !m_thumbnail->isHidden();
}
