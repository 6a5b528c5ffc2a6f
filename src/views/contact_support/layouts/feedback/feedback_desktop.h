#pragma once

#include <QWidget>

#include <optional>

class ConversationList;
class FeedbackVariantState;
class MainPageFrame;
class MessagePane;

// The wide chat page: the drawer at the left, the header on top, and below the breadcrumb the
// conversation list (330 wide) beside the message pane, at most 1100 wide.
class FeedbackDesktop : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTag = QStringLiteral("live_chat_main");
    static constexpr int kListWidth = 330;
    static constexpr int kMaxContentWidth = 1100;

    FeedbackDesktop(std::optional<qint64> ticketId, int scope, QWidget* parent = nullptr);

    FeedbackVariantState* state() const { return m_state; }
    ConversationList* conversations() const { return m_list; }
    MessagePane* messagePane() const { return m_pane; }
    MainPageFrame* frame() const { return m_frame; }

private:
    FeedbackVariantState* m_state;
    ConversationList* m_list;
    MessagePane* m_pane;
    MainPageFrame* m_frame;
};
