/*
 * Builds the wide chat page: a breadcrumb above one box that holds the conversation list, a
 * divider and the message pane. The variant state is created in the initialiser list because both
 * panes depend on it: the list takes the state itself, the message pane takes the state's chat
 * controller. The finished content is then handed to the desktop frame.
 */
#include "views/contact_support/layouts/feedback/feedback_desktop.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_padding.h"
#include "views/contact_support/layouts/feedback/feedback_variant_state.h"
#include "views/contact_support/layouts/feedback/widget/chat_panes.h"
#include "views/contact_support/layouts/feedback/widget/conversation_list.h"
#include "views/contact_support/layouts/feedback/widget/feedback_breadcrumb.h"
#include "views/contact_support/layouts/feedback/widget/message_pane.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

FeedbackDesktop::FeedbackDesktop(std::optional<qint64> ticketId, int scope, QWidget* parent)
    : QWidget(parent), m_state(new FeedbackVariantState(kTag, ticketId, scope, this)) {
    setObjectName(QStringLiteral("feedbackDesktop"));
    auto* content = new QWidget;
    ChatPanes::paintBackground(content);
    auto* centre = new QHBoxLayout(content);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* column = new QWidget(content);
    column->setMaximumWidth(kMaxContentWidth);
    // The column takes the width first, up to its maximum; the rest goes to the two stretches and
    // centres it. In content 1300 wide the column stops at 1100 and about 200 is split between the
    // sides.
    centre->addStretch(0);
    centre->addWidget(column, 1);
    centre->addStretch(0);

    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(AppPadding::pagePadding);
    rows->setSpacing(16);
    rows->addWidget(new FeedbackBreadcrumb(column));
    QWidget* box = ChatPanes::whiteBox(column);
    auto* panes = new QHBoxLayout(box);
    panes->setContentsMargins(1, 1, 1, 1);
    panes->setSpacing(0);
    m_list = new ConversationList(m_state, false, box);
    m_list->setFixedWidth(kListWidth);
    m_pane = new MessagePane(m_state->chatC(), false, box);
    panes->addWidget(m_list);
    panes->addWidget(ChatPanes::verticalDivider(box));
    panes->addWidget(m_pane, 1);
    rows->addWidget(box, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = MainPageFrame::desktop(content);
    outer->addWidget(m_frame);
}
