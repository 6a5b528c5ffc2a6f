#pragma once

#include <QWidget>

#include <optional>

class ConversationDrawer;
class ConversationList;
class FeedbackVariantState;
class MainPageFrame;
class MessagePane;
class QToolButton;

// The narrow chat page: a top bar with a back arrow, "Live Chat" and a "Chats" button; the
// message pane fills the page and the conversation list lives in a drawer that slides in.
class FeedbackMobile : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTag = QStringLiteral("live_chat_mobile");

    FeedbackMobile(std::optional<qint64> ticketId, int scope, QWidget* parent = nullptr);

    FeedbackVariantState* state() const { return m_state; }
    ConversationList* conversations() const { return m_list; }
    ConversationDrawer* drawer() const { return m_drawer; }
    MessagePane* messagePane() const { return m_pane; }
    MainPageFrame* frame() const { return m_frame; }
    QToolButton* chatsButton() const { return m_chats; }

private:
    FeedbackVariantState* m_state;
    ConversationList* m_list;
    ConversationDrawer* m_drawer;
    MessagePane* m_pane;
    MainPageFrame* m_frame;
    QToolButton* m_chats;
};
