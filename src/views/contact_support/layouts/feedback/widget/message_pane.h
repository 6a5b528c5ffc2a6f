#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class AttachmentPreview;
class ChatInputBar;
class ChatMessageList;
class LiveChatController;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QuickChip;

// The message pane: the support header, the messages (or what stands in their place), the quick
// replies of a draft, the file about to be sent and the input bar.
class MessagePane : public QWidget {
    Q_OBJECT
public:
    // `mobile`: the empty state offers "Open chats".
    MessagePane(LiveChatController* controller, bool mobile, QWidget* parent = nullptr);

    // "select", "loading", "messages" or "empty": what the messages area shows now.
    QString shownState() const;
    ChatMessageList* messageList() const { return m_messages; }
    QList<QuickChip*> quickChips() const { return m_chips; }
    QScrollArea* quickReplies() const { return m_chipRow; }
    AttachmentPreview* attachmentPreview() const { return m_preview; }
    ChatInputBar* inputBar() const { return m_input; }

Q_SIGNALS:
    void openChatsRequested();

private:
    void refreshArea();
    void refreshDraft();
    void refreshPreview();

    QPointer<LiveChatController> m_controller;
    QStackedWidget* m_area;
    QWidget* m_select;
    QWidget* m_loading;
    ChatMessageList* m_messages;
    QLabel* m_empty;
    QPushButton* m_openChats = nullptr;
    QWidget* m_chipHost;
    QScrollArea* m_chipRow;
    QList<QuickChip*> m_chips;
    AttachmentPreview* m_preview;
    ChatInputBar* m_input;
};
