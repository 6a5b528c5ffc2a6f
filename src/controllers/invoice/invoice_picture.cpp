#include "controllers/invoice/invoice_picture.h"

#include "controllers/invoice/invoice_notices.h"
#include "platform/user_questions.h"
#include "utils/app_error.h"
#include "utils/error_text.h"

#include <QBuffer>
#include <QSaveFile>

#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

void InvoicePicture::setTarget(QObject* card, Draw draw) {
    m_target = card;
    m_draw = std::move(draw);
}

void InvoicePicture::clearTarget(QObject* card) {
    if (m_target != card) return;
    m_target = nullptr;
    m_draw = nullptr;
}

QCoro::Task<void> InvoicePicture::download(QString suggestedName) const {
    InvoiceNotices::done(u"Download"_s, u"Capturing invoice..."_s);
    // The whole card at its laid-out size, three image pixels per logical pixel, also where it
    // is scrolled out of view.
    std::optional<QImage> image = m_target && m_draw ? m_draw(3.0) : std::optional<QImage>();
    co_await save(std::move(image), std::move(suggestedName));
}

QCoro::Task<void> InvoicePicture::save(std::optional<QImage> image, QString suggestedName) {
    if (!image) {
        InvoiceNotices::failed(u"Download"_s, u"Invoice view not ready. Try again."_s);
        co_return;
    }
    try {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image->save(&buffer, "PNG");
        if (png.isEmpty()) {
            InvoiceNotices::failed(u"Download"_s, u"Failed to capture image"_s);
            co_return;
        }
        // A name typed without an extension gets ".png" in the dialog, so that the dialog asks
        // before it replaces an existing picture of that name.
        // Named, not a temporary inside the co_await: the compiler we build with destroys such
        // temporaries twice.
        FileSaveChoice choice{.title = u"Save Invoice Image"_s,
                              .suggestedPath = suggestedName,
                              .nameFilter = u"PNG images (*.png)"_s,
                              .defaultSuffix = u"png"_s};
        QString path = co_await UserQuestions::get().pickFileToSave(std::move(choice));
        if (path.isEmpty()) {
            InvoiceNotices::failed(u"Download"_s, u"Cancelled"_s);
            co_return;
        }
        if (!path.endsWith(u".png"_s)) path += u".png"_s;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) throw AppError(file.errorString());
        if (file.write(png) != png.size()) throw AppError(file.errorString());
        if (!file.commit()) throw AppError(file.errorString());
        InvoiceNotices::done(u"Saved"_s, u"Invoice saved as image"_s);
    } catch (const std::exception& e) {
        InvoiceNotices::failed(u"Error"_s, ErrorText::of(e));
    }
}
