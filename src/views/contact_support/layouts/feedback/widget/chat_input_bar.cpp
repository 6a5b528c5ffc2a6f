/*
 * Builds the row where a message is typed and keeps it in step with the chat controller. Typed
 * text goes from the field to the controller's input, and changes made there come back to the
 * field, so sendFromInput needs no text passed to it. The paperclip calls pickAttachment. The
 * controller's sendingChanged signal sets the look of the send button through showSending.
 */
#include "views/contact_support/layouts/feedback/widget/chat_input_bar.h"

#include "controllers/contact_support/live_chat_controller.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/auth_text_controller.h"
#include "views/contact_support/layouts/feedback/widget/chat_glyphs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

ChatInputBar::ChatInputBar(LiveChatController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(u"chatInputBar"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 14);
    row->setSpacing(10);

    auto* box = new QWidget(this);
    box->setObjectName(u"chatInputBox"_s);
    box->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and white background off the field and the button inside
    // the box.
    box->setStyleSheet(
        u"#chatInputBox { background: white; border: 1px solid #D0D5DD; border-radius: 10px; }"_s);
    auto* inside = new QHBoxLayout(box);
    inside->setContentsMargins(12, 0, 6, 0);
    inside->setSpacing(4);

    m_field = new QLineEdit(box);
    m_field->setObjectName(u"chatInputField"_s);
    m_field->setPlaceholderText(u"Type your message"_s);
    m_field->setFont(KitFont::inter(14));
    m_field->setFrame(false);
    m_field->setMinimumHeight(44);
    m_field->setStyleSheet(
        u"QLineEdit { border: none; background: transparent; color: #101828; }"_s);
    inside->addWidget(m_field, 1);

    m_attach = new QToolButton(box);
    m_attach->setObjectName(u"chatAttachButton"_s);
    m_attach->setText(MaterialGlyph::text(ChatGlyph::attachFile));
    m_attach->setFont(MaterialGlyph::font(22));
    m_attach->setFixedSize(36, 36);
    m_attach->setCursor(Qt::PointingHandCursor);
    m_attach->setToolTip(u"Attach a file"_s);
    m_attach->setAccessibleName(u"Attach a file"_s);
    m_attach->setStyleSheet(
        u"QToolButton { border: none; border-radius: 18px; color: #667085; background: "
        u"transparent; }"
        "QToolButton:hover { background: #F2F4F7; }"_s);
    inside->addWidget(m_attach);
    row->addWidget(box, 1);

    m_send = new QToolButton(this);
    m_send->setObjectName(u"chatSendButton"_s);
    m_send->setText(MaterialGlyph::text(ChatGlyph::send));
    m_send->setFont(MaterialGlyph::font(22));
    m_send->setFixedSize(44, 44);
    m_send->setToolTip(u"Send"_s);
    m_send->setAccessibleName(u"Send"_s);
    row->addWidget(m_send);

    // Without a controller the widgets are laid out but nothing is connected, and showSending has
    // not run.
    if (!controller) return;
    AuthTextController* input = controller->inputController();
    m_field->setText(input->text());
    // The connection below lasts as long as this bar, not the input, so the guarded pointer turns
    // an edit into a no-op once the input is gone. textEdited reports only the user's edits, so a
    // setText on the field does not echo back to the controller.
    QPointer<AuthTextController> holder(input);
    connect(m_field, &QLineEdit::textEdited, this, [holder](const QString& text) {
        if (holder) holder->setText(text);
    });
    connect(input, &AuthTextController::textChanged, m_field, [this](const QString& text) {
        // An echo of the user's own typing equals the field's text and is dropped here; setting it
        // again would move the cursor to the end.
        if (m_field->text() != text) m_field->setText(text);
    });
    const auto send = [this] {
        if (m_controller) m_controller->sendFromInput();
    };
    connect(m_field, &QLineEdit::returnPressed, this, send);
    // The button stays enabled during a send, so a click still arrives and is checked here; Enter
    // goes straight to the controller.
    connect(m_send, &QToolButton::clicked, this, [this, send] {
        if (m_controller && !m_controller->isSending()) send();
    });
    connect(m_attach, &QToolButton::clicked, this, [this] {
        if (m_controller) m_controller->pickAttachment();
    });
    connect(controller, &LiveChatController::sendingChanged, this,
            [this] { showSending(m_controller && m_controller->isSending()); });
    // The signal tells only of later changes, so a send already running is shown here.
    showSending(controller->isSending());
}

void ChatInputBar::showSending(bool sending) {
    m_send->setCursor(sending ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Radius 22 is half the button's fixed side of 44, which makes it round. The grey style has no
    // hover rule, so it does not react to the pointer.
    m_send->setStyleSheet(
        sending
            ? u"QToolButton { border: none; border-radius: 22px; background: #E9EAEB; color: #717680; }"_s
            : u"QToolButton { border: none; border-radius: 22px; background: #DCE4FC; color: "
              u"#0635D1; }"
              "QToolButton:hover { background: #CBD7FA; }"_s);
}
