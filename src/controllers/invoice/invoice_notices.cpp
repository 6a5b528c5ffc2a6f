#include "controllers/invoice/invoice_notices.h"

#include "platform/glyph_codes.h"
#include "platform/user_notices.h"

namespace {
constexpr char32_t kErrorGlyph = 0xE000;
constexpr int kGlyphSize = 18;

void tell(Notice notice, char32_t glyph) {
    notice.glyph = glyph;
    notice.glyphColor = Qt::white;
    notice.glyphSize = kGlyphSize;
    notice.cornerRadius = 10;
    notice.margin = 12;
    UserNotices::tell(notice);
}
}  // namespace

void InvoiceNotices::done(const QString& title, const QString& message, int durationMs) {
    tell(Notice::coloured(title, message, kDoneColour, Qt::white, durationMs),
         KitIcons::Glyph::checkCircle);
}

void InvoiceNotices::failed(const QString& title, const QString& message) {
    tell(Notice::coloured(title, message, kFailedColour, Qt::white, 5000), kErrorGlyph);
}
