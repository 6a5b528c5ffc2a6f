#include "views/contact_support/layouts/feedback/widget/chat_message_list.h"

#include "views/contact_support/layouts/feedback/widget/chat_bubble.h"

#include <QScrollBar>

#include <algorithm>

namespace {
// Rows this far outside the visible part are laid out and kept, so that scrolling shows no gaps.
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

int ChatMessageList::rowsMeasured() const {
    return int(std::count(m_measured.cbegin(), m_measured.cend(), true));
}

void ChatMessageList::estimateFrom(int first) {
    const int width = rowWidth();
    first = std::max(0, first);
    m_tops.resize(m_messages.size() + 1);
    m_measured.resize(m_messages.size());
    if (first == 0) m_tops[0] = 0;
    for (qsizetype i = first; i < m_messages.size(); ++i) {
        m_tops[i + 1] = m_tops[i] + ChatBubble::estimatedHeightFor(m_messages.at(i), width);
        m_measured[i] = false;
    }
    m_width = width;
}

void ChatMessageList::setHeight(int row, int height) {
    const int delta = height - (m_tops[row + 1] - m_tops[row]);
    m_measured[row] = true;
    if (delta == 0) return;
    for (qsizetype i = row + 1; i < m_tops.size(); ++i) m_tops[i] += delta;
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
    estimateFrom(m_width == rowWidth() ? int(same) : 0);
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
    if (m_syncing) return;
    m_syncing = true;
    const int width = rowWidth();
    int first = 0;
    int last = -1;
    // Laying rows out changes the heights, and with them which rows are near the visible part:
    // repeat until the rows near it are all laid out.
    for (int round = 0; round < 8; ++round) {
        const int scroll = verticalScrollBar()->value();
        const int from = scroll - kPadding - kOverscan;
        const int to = scroll - kPadding + viewport()->height() + kOverscan;
        // The first row whose bottom is below `from`, up to the last whose top is above `to`.
        first =
            int(std::upper_bound(m_tops.cbegin() + 1, m_tops.cend(), from) - m_tops.cbegin()) - 1;
        last = first - 1;
        while (last + 1 < m_messages.size() && m_tops[last + 1] < to) ++last;
        int shift = 0;  // how far the rows above the visible part grew
        bool changed = false;
        for (int i = first; i <= last; ++i) {
            if (m_measured[i]) continue;
            const int before = m_tops[i + 1] - m_tops[i];
            setHeight(i, ChatBubble::heightFor(m_messages.at(i), width));
            const int delta = m_tops[i + 1] - m_tops[i] - before;
            if (delta == 0) continue;
            changed = true;
            if (m_tops[i] + kPadding < scroll) shift += delta;
        }
        updateScrollRange();
        if (shift != 0) verticalScrollBar()->setValue(scroll + shift);
        if (!changed) break;
    }

    const int scroll = verticalScrollBar()->value();
    for (auto it = m_bubbles.begin(); it != m_bubbles.end();) {
        if (it->first < first || it->first > last) {
            delete it->second;
            it = m_bubbles.erase(it);
        } else {
            ++it;
        }
    }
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
    m_syncing = false;
}

void ChatMessageList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Another width wraps the texts differently: every row is guessed again (the bubbles near
    // the visible part lay themselves out anew).
    if (m_width != rowWidth()) estimateFrom(0);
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
