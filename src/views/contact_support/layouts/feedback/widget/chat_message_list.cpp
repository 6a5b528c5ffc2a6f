#include "views/contact_support/layouts/feedback/widget/chat_message_list.h"

#include "views/contact_support/layouts/feedback/widget/chat_bubble.h"

#include <QScrollBar>

#include <algorithm>

namespace {
// Rows this far outside the visible part are kept (or made) so that scrolling shows no gaps.
constexpr int kOverscan = 400;
}  // namespace

ChatMessageList::ChatMessageList(QWidget* parent) : QAbstractScrollArea(parent) {
    setObjectName(QStringLiteral("chatMessageList"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    m_tops = {0};
}

int ChatMessageList::rowWidth() const {
    return std::max(120, viewport()->width() - 2 * kPadding);
}

void ChatMessageList::measureFrom(int first) {
    const int width = rowWidth();
    m_tops.resize(m_messages.size() + 1);
    if (first <= 0) m_tops[0] = 0;
    for (qsizetype i = std::max(0, first); i < m_messages.size(); ++i)
        m_tops[i + 1] = m_tops[i] + ChatBubble::heightFor(m_messages.at(i), width);
    m_measuredWidth = width;
}

void ChatMessageList::updateScrollRange() {
    const int total = contentHeight() + 2 * kPadding;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, total - viewport()->height()));
}

void ChatMessageList::dropBubblesFrom(int first) {
    for (auto it = m_bubbles.lower_bound(first); it != m_bubbles.end();) {
        delete it->second;
        it = m_bubbles.erase(it);
    }
}

void ChatMessageList::setMessages(const QList<ChatMessage>& messages) {
    // The rows both lists share at their start stay as they are.
    qsizetype same = 0;
    const qsizetype common = std::min(messages.size(), m_messages.size());
    while (same < common && messages.at(same) == m_messages.at(same)) ++same;
    if (same == messages.size() && same == m_messages.size()) return;

    dropBubblesFrom(int(same));
    m_messages = messages;
    if (m_measuredWidth == rowWidth())
        measureFrom(int(same));
    else
        measureFrom(0);
    updateScrollRange();
    syncBubbles();
}

QList<ChatBubble*> ChatMessageList::liveBubbles() const {
    QList<ChatBubble*> out;
    for (const auto& [index, bubble] : m_bubbles) out.append(bubble);
    return out;
}

ChatBubble* ChatMessageList::bubbleAt(int index) const {
    const auto it = m_bubbles.find(index);
    return it == m_bubbles.end() ? nullptr : it->second;
}

void ChatMessageList::syncBubbles() {
    if (m_messages.isEmpty()) return;
    const int scroll = verticalScrollBar()->value();
    const int from = scroll - kPadding - kOverscan;
    const int to = scroll - kPadding + viewport()->height() + kOverscan;
    // The first row whose bottom is below `from`, up to the last whose top is above `to`.
    const auto firstIt = std::upper_bound(m_tops.cbegin() + 1, m_tops.cend(), from);
    const int first = int(firstIt - m_tops.cbegin()) - 1;
    int last = first;
    while (last + 1 < m_messages.size() && m_tops[last + 1] < to) ++last;

    for (auto it = m_bubbles.begin(); it != m_bubbles.end();) {
        if (it->first < first || it->first > last) {
            delete it->second;
            it = m_bubbles.erase(it);
        } else {
            ++it;
        }
    }
    const int width = rowWidth();
    for (int i = first; i <= last && i < m_messages.size(); ++i) {
        ChatBubble*& bubble = m_bubbles[i];
        if (!bubble) {
            bubble = new ChatBubble(m_messages.at(i), viewport());
            ++m_built;
        }
        bubble->setGeometry(kPadding, kPadding + m_tops[i] - scroll, width,
                            m_tops[i + 1] - m_tops[i]);
        bubble->show();
    }
}

void ChatMessageList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (m_measuredWidth != rowWidth()) measureFrom(0);
    updateScrollRange();
    syncBubbles();
}

void ChatMessageList::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    syncBubbles();
}

void ChatMessageList::scrollContentsBy(int, int) {
    syncBubbles();
}
