#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

// The picture of the invoice the details page shows: the card it is taken of, and its saving
// as a PNG where the user chooses, each step told in a notice.
class InvoicePicture {
public:
    // Gives the card at `ratio` image pixels per logical pixel; none while it is not on screen.
    using Draw = std::function<std::optional<QImage>(qreal ratio)>;

    // The card the picture is taken of, and how it is drawn: set by the details layout on show,
    // cleared on hide (only by the card it was set for).
    void setTarget(QObject* card, Draw draw);
    void clearTarget(QObject* card);
    QObject* target() const { return m_target; }

    // Saves the card shown as a PNG at three times its size, offering `suggestedName`.
    QCoro::Task<void> download(QString suggestedName) const;

    // `image`: the invoice as drawn; none when its page was not ready to draw it.
    static QCoro::Task<void> save(std::optional<QImage> image, QString suggestedName);

private:
    QPointer<QObject> m_target;
    Draw m_draw;
};
