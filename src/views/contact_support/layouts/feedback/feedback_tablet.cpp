/*
 * Builds the middle-width chat page, with the list and the message pane side by side in one box.
 * The list's width is not left to the layout: an event filter on the box recomputes it at each
 * resize and also switches the list's subtitles. Both panes share one variant state, created
 * before them.
 */
#include "views/contact_support/layouts/feedback/feedback_tablet.h"

#include "custom/layout/main_page_frame.h"
#include "custom/widgets/app_padding.h"
#include "views/contact_support/layouts/feedback/feedback_variant_state.h"
#include "views/contact_support/layouts/feedback/widget/chat_panes.h"
#include "views/contact_support/layouts/feedback/widget/conversation_list.h"
#include "views/contact_support/layouts/feedback/widget/feedback_breadcrumb.h"
#include "views/contact_support/layouts/feedback/widget/message_pane.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

FeedbackTablet::FeedbackTablet(std::optional<qint64> ticketId, int scope, QWidget* parent)
    : QWidget(parent), m_state(new FeedbackVariantState(kTag, ticketId, scope, this)) {
    setObjectName(QStringLiteral("feedbackTablet"));
    auto* content = new QWidget;
    ChatPanes::paintBackground(content);
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(AppPadding::pagePadding);
    rows->setSpacing(16);
    rows->addWidget(new FeedbackBreadcrumb(content));
    m_box = ChatPanes::whiteBox(content);
    auto* panes = new QHBoxLayout(m_box);
    panes->setContentsMargins(1, 1, 1, 1);
    panes->setSpacing(0);
    m_list = new ConversationList(m_state, false, m_box);
    // A starting width only; the first resize of the box replaces it.
    m_list->setFixedWidth(kMinListWidth);
    m_pane = new MessagePane(m_state->chatC(), false, m_box);
    panes->addWidget(m_list);
    panes->addWidget(ChatPanes::verticalDivider(m_box));
    panes->addWidget(m_pane, 1);
    rows->addWidget(m_box, 1);
    m_box->installEventFilter(this);

    MainPageFrame::TopBar bar;
    bar.title = QStringLiteral("Live Chat");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = MainPageFrame::tablet(content, bar);
    outer->addWidget(m_frame);
}

int FeedbackTablet::listWidthFor(int boxWidth) {
    // The product is cut to a whole number, then clamped: a box 1000 wide gives 300, one 700 wide
    // gives 210 and is raised to 230, one 1200 wide gives 360 and is lowered to 330.
    return std::clamp(int(boxWidth * 0.3), kMinListWidth, kMaxListWidth);
}

bool FeedbackTablet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::Resize) {
        // Qt sends the resize event after the new size is set, so width() is already the new one.
        // Previews appear from a box width of 900, where 30 % reaches 270.
        const int width = listWidthFor(m_box->width());
        m_list->setFixedWidth(width);
        m_list->setShowSubtitles(width >= kPreviewFromWidth);
    }
    // The event is only observed; passing it on lets the box handle its own resize.
    return QWidget::eventFilter(watched, event);
}
