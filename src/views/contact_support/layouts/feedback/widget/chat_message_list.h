#pragma once

#include "models/feedback_model.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QVector>

#include <map>

class ChatBubble;

// The messages of the open conversation, oldest first, in a scrolling column. Only the bubbles
// in and near the visible part exist; the others are placed by their computed heights. A new
// list keeps the bubbles of the messages it shares with the previous one (the common start), so
// a poll that adds one reply builds one bubble at most. The column never scrolls by itself.
class ChatMessageList : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kPadding = 16;

    explicit ChatMessageList(QWidget* parent = nullptr);

    void setMessages(const QList<ChatMessage>& messages);
    const QList<ChatMessage>& messages() const { return m_messages; }

    // Bubbles made so far (an update that keeps a message keeps its bubble).
    int bubblesBuilt() const { return m_built; }
    // The bubbles that exist now, in message order.
    QList<ChatBubble*> liveBubbles() const;
    // The bubble of a message when it exists.
    ChatBubble* bubbleAt(int index) const;
    // The height of all rows.
    int contentHeight() const { return m_tops.isEmpty() ? 0 : m_tops.constLast(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    int rowWidth() const;
    // Heights from `first` on, for the current width.
    void measureFrom(int first);
    void updateScrollRange();
    void syncBubbles();
    void dropBubblesFrom(int first);

    QList<ChatMessage> m_messages;
    QVector<int> m_tops;  // m_tops[i]: top of row i; one more entry than rows
    int m_measuredWidth = -1;
    std::map<int, ChatBubble*> m_bubbles;
    int m_built = 0;
};
