#pragma once

#include "custom/layout/layout.h"

#include <QVariant>

#include <memory>
#include <optional>

// The support chat page ("/feedbackscreen"): the conversation list beside the open conversation,
// in a mobile, tablet or desktop variant by width. Its controllers (the shared list and one chat
// per variant) belong to the page and go when it closes.
//
// Optional argument: a map whose "ticketId" (a whole number, or a text holding one) opens that
// conversation.
class Feedbackscreen : public Layout {
    Q_OBJECT
public:
    explicit Feedbackscreen(QWidget* parent = nullptr);

    static std::optional<qint64> ticketIdArgument(const QVariant& arguments);

private:
    struct Opening;
    Feedbackscreen(std::shared_ptr<Opening> opening, QWidget* parent);
};
