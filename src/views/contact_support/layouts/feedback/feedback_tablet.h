#pragma once

#include <QWidget>

#include <optional>

class ConversationList;
class FeedbackVariantState;
class MainPageFrame;
class MessagePane;

// The middle-width chat page: a top bar titled "Live Chat" whose menu slides the drawer in, the
// breadcrumb, and the two panes side by side; the list takes 30 % of the box (230 to 330) and
// shows previews only when it is at least 270 wide.
class FeedbackTablet : public QWidget {
    Q_OBJECT
public:
    static inline const QString kTag = QStringLiteral("live_chat_tablet");
    static constexpr int kMinListWidth = 230;
    static constexpr int kMaxListWidth = 330;
    static constexpr int kPreviewFromWidth = 270;

    FeedbackTablet(std::optional<qint64> ticketId, int scope, QWidget* parent = nullptr);

    // The list pane's width in a box of the given width.
    static int listWidthFor(int boxWidth);

    FeedbackVariantState* state() const { return m_state; }
    ConversationList* conversations() const { return m_list; }
    MessagePane* messagePane() const { return m_pane; }
    MainPageFrame* frame() const { return m_frame; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FeedbackVariantState* m_state;
    QWidget* m_box;
    ConversationList* m_list;
    MessagePane* m_pane;
    MainPageFrame* m_frame;
};
