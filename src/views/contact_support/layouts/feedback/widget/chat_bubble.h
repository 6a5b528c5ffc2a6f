#pragma once

#include "models/feedback_model.h"

#include <QRect>
#include <QTextLayout>
#include <QWidget>

#include <memory>

class ProgressCircle;
class NetworkImage;

// One message of the conversation as a row: the bubble (support's on the right in light grey,
// the customer's on the left in blue) with its attachment above its text, and the time beside
// its bottom, outside the bubble.
//
// The row's height follows from the message and the row's width alone (heightFor), so a list
// can place rows without building them.
class ChatBubble : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxBubbleWidth = 420;
    static constexpr int kPaddingX = 12;
    static constexpr int kPaddingY = 10;
    static constexpr int kImageSide = 150;
    static constexpr int kChipMaxWidth = 220;
    static constexpr int kChipHeight = 36;
    static constexpr int kContentGap = 6;
    static constexpr int kTimeGap = 6;
    static constexpr int kRowGap = 10;

    enum class Attachment { None, LocalImage, ServerImage, File };

    explicit ChatBubble(const ChatMessage& message, QWidget* parent = nullptr);
    ~ChatBubble() override;

    const ChatMessage& message() const { return m_message; }
    Attachment attachment() const { return m_attachment; }
    // The picture of an image attachment; null otherwise.
    NetworkImage* image() const { return m_image; }
    // The name shown for the attachment.
    QString attachmentName() const;
    // The file chip's name as drawn at the bubble's width: whole when it fits, else cut with an
    // ellipsis. Empty without a file chip.
    QString shownAttachmentName() const;
    // "HH:mm" in local time; empty without a time.
    QString timeText() const;

    // The bubble's rectangle in this widget (after a resize).
    QRect bubbleRect() const { return m_geometry.bubble; }

    static int heightFor(const ChatMessage& message, int rowWidth);
    // A close guess of heightFor that lays out no text (for rows far from view).
    static int estimatedHeightFor(const ChatMessage& message, int rowWidth);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heightFor(m_message, width); }
    QSize sizeHint() const override;

    // The text and time fonts of every bubble.
    static QFont textFont();
    static QFont timeFont();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Geometry {
        QRect bubble;
        QRect attachment;
        QRect text;
        QRect time;
        int height = 0;
        int width = -1;
    };
    static Geometry geometryFor(const ChatMessage& message, int rowWidth, QTextLayout* layout,
                                bool estimate = false);
    void place();

    ChatMessage m_message;
    Attachment m_attachment = Attachment::None;
    NetworkImage* m_image = nullptr;
    ProgressCircle* m_spinner = nullptr;
    Geometry m_geometry;
    std::unique_ptr<QTextLayout> m_layout;  // the text's lines when it wraps
};
