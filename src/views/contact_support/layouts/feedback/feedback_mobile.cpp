/*
 * Builds the narrow chat page and wires its conversation drawer. The message pane fills the
 * content, while the list is made separately and given to the drawer. Both panes work on one
 * variant state, so a choice made in the list reaches the message pane through the state's chat
 * controller. The state calls back after such a choice, which is how the drawer gets closed.
 */
#include "views/contact_support/layouts/feedback/feedback_mobile.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_padding.h"
#include "custom/widgets/material_glyph.h"
#include "platform/widgets/navigator.h"
#include "views/contact_support/layouts/feedback/feedback_variant_state.h"
#include "views/contact_support/layouts/feedback/widget/chat_glyphs.h"
#include "views/contact_support/layouts/feedback/widget/chat_input_bar.h"
#include "views/contact_support/layouts/feedback/widget/chat_panes.h"
#include "views/contact_support/layouts/feedback/widget/conversation_drawer.h"
#include "views/contact_support/layouts/feedback/widget/conversation_list.h"
#include "views/contact_support/layouts/feedback/widget/message_pane.h"

#include <QToolButton>
#include <QVBoxLayout>

FeedbackMobile::FeedbackMobile(std::optional<qint64> ticketId, int scope, QWidget* parent)
    : QWidget(parent), m_state(new FeedbackVariantState(kTag, ticketId, scope, this)) {
    setObjectName(QStringLiteral("feedbackMobile"));
    auto* content = new QWidget;
    ChatPanes::paintBackground(content);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(AppPadding::pagePadding);
    QWidget* box = ChatPanes::whiteBox(content);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(1, 1, 1, 1);
    m_pane = new MessagePane(m_state->chatC(), true, box);
    inside->addWidget(m_pane);
    rows->addWidget(box, 1);

    m_chats = new QToolButton;
    m_chats->setObjectName(QStringLiteral("chatsButton"));
    m_chats->setText(MaterialGlyph::text(ChatGlyph::chat));
    m_chats->setFont(MaterialGlyph::font(24));
    // The 24px radius in the style below is half of this side, so the hover background is a
    // circle.
    m_chats->setFixedSize(48, 48);
    m_chats->setCursor(Qt::PointingHandCursor);
    m_chats->setToolTip(QStringLiteral("Chats"));
    m_chats->setAccessibleName(QStringLiteral("Chats"));
    m_chats->setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 24px; background: transparent;"
                       " color: #101828; }"
                       "QToolButton:hover { background: rgba(16, 24, 40, 0.06); }"));

    MainPageFrame::TopBar bar;
    bar.title = QStringLiteral("Live Chat");
    bar.onBack = [] { Navigator::instance().goBack(); };
    // The button was made without a parent and reaches the page through the bar's actions; the
    // pointer is kept to connect it below.
    bar.actions = {m_chats};
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = MainPageFrame::mobile(content, bar);
    outer->addWidget(m_frame);

    m_list = new ConversationList(m_state, true);
    // The drawer must exist before the connections and the callback below, which use it.
    m_drawer = new ConversationDrawer(m_list, this);
    // The bar's button and the message pane's own request open the same drawer.
    connect(m_chats, &QToolButton::clicked, m_drawer, &ConversationDrawer::open);
    connect(m_pane, &MessagePane::openChatsRequested, m_drawer, &ConversationDrawer::open);
    // A conversation picked (or a new one started): the next thing typed is the message.
    m_state->setAfterChoice([drawer = m_drawer, pane = m_pane] {
        // With the drawer already closed nothing happens, so the choice leaves the drawer and the
        // input field alone.
        if (drawer->isOpen()) drawer->close(pane->inputBar()->field());
    });
}
