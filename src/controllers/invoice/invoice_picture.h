#pragma once

#include <QImage>
#include <QString>

#include <QCoroTask>

#include <optional>

// The picture of an invoice saved as a PNG where the user chooses, each step told in a notice.
class InvoicePicture {
public:
    // `image`: the invoice as drawn; none when its page was not ready to draw it.
    static QCoro::Task<void> save(std::optional<QImage> image, QString suggestedName);
};
