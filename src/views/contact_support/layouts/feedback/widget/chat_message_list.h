#pragma once

#include "models/feedback_model.h"

#include <QAbstractScrollArea>
#include <QList>
#include <QVector>

#include <map>

class ChatBubble;

// The messages of the open conversation, oldest first, in a scrolling column. Only the bubbles
// in and near the visible part exist; the other rows are placed by their heights, guessed from
// their text until they come near the visible part and are laid out. A new list keeps the
// bubbles of the messages it shares with the previous one (the common start), so a poll that
// adds one reply builds one bubble at most. The column never scrolls by itself: a row above the
// visible part whose guessed height is corrected moves the column by as much, so what is shown
// stays put.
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
    // The height of all rows (partly guessed).
    int contentHeight() const { return m_tops.isEmpty() ? 0 : m_tops.constLast(); }
    // Rows laid out so far.
    int rowsMeasured() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;

private:
    int rowWidth() const;
    // Guessed heights from `first` on, for the current width.
    void estimateFrom(int first);
    void setHeight(int row, int height);
    void updateScrollRange();
    void syncBubbles();
    void dropBubblesFrom(int first);

    QList<ChatMessage> m_messages;
    QVector<int> m_tops;       // m_tops[i]: top of row i; one more entry than rows
    QVector<bool> m_measured;  // whether the row's height is laid out, not guessed
    int m_width = -1;          // the row width the heights are for
    std::map<int, ChatBubble*> m_bubbles;
    int m_built = 0;
    bool m_syncing = false;
};
