#include "bindings/snackbar_notices.h"

#include "custom/widgets/material_glyph.h"
#include "platform/widgets/snackbar.h"

void SnackbarNotices::show(const Notice& notice) {
    Snackbar::Options options;
    options.title = notice.title;
    options.message = notice.message;
    options.background = notice.background;
    options.foreground = notice.foreground;
    if (notice.glyph != 0) {
        const auto glyph = char16_t(notice.glyph);
        options.icon = notice.glyphSize > 0
                           ? MaterialGlyph::icon(glyph, notice.glyphColor, notice.glyphSize)
                           : MaterialGlyph::icon(glyph, notice.glyphColor);
    }
    options.durationMs = notice.durationMs;
    options.atBottom = notice.atBottom;
    options.cornerRadius = notice.cornerRadius;
    options.margin = notice.margin;
    options.dismissible = notice.dismissible;
    options.replaceShowing = notice.replaceShowing;
    options.key = notice.key;
    Snackbar::show(options);
}

void SnackbarNotices::dismiss(const QString& key) {
    Snackbar::dismiss(key);
}

void SnackbarNotices::clearAll() {
    Snackbar::clearAll();
}

bool SnackbarNotices::isShowing() const {
    return Snackbar::isShowing();
}
