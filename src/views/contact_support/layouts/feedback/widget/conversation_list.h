#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class ChatListTile;
class FeedbackListController;
class FeedbackVariantState;
class ProgressCircle;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

// The conversation pane: the search box and "New chat" above the list of conversations (with a
// "Chats" title in the mobile drawer), a loading indicator while the list loads, and "No chats
// yet" when nothing matches.
class ConversationList : public QWidget {
    Q_OBJECT
public:
    ConversationList(FeedbackVariantState* state, bool withTitle, QWidget* parent = nullptr);

    // Narrow panes leave the preview line out.
    void setShowSubtitles(bool show);
    bool showsSubtitles() const { return m_showSubtitles; }

    QLineEdit* searchField() const { return m_search; }
    QToolButton* clearButton() const { return m_clear; }
    QPushButton* newChatButton() const { return m_newChat; }
    QList<ChatListTile*> tiles() const;
    // "list", "loading" or "empty": what the pane shows now.
    QString shownState() const;

private:
    void scheduleRefresh();
    void refresh();

    QPointer<FeedbackVariantState> m_state;
    QPointer<FeedbackListController> m_list;
    QLineEdit* m_search;
    QToolButton* m_clear;
    QPushButton* m_newChat;
    QStackedWidget* m_body;
    ProgressCircle* m_spinner;
    QLabel* m_empty;
    QScrollArea* m_scroll;
    QVBoxLayout* m_rows;
    QList<ChatListTile*> m_tiles;
    QList<std::optional<qint64>> m_ids;  // the ticket of each row
    bool m_showSubtitles = true;
    bool m_refreshPending = false;
};
