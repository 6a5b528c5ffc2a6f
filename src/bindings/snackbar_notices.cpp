/*
 * Turns a notice's look into concrete snackbar options and shows the bar. The look goes through
 * lookOf(), which picks colours, time, place and glyph as a Look; drawn() copies that into
 * Snackbar::Options, and show() adds the words, the key and the replace flag. Dismissing, clearing
 * and asking whether a bar shows go straight to Snackbar's static functions, so no record of shown
 * bars is kept here.
 */
#include "bindings/snackbar_notices.h"

#include "custom/widgets/material_glyph.h"

namespace {

// The bar's colours and shape; what is not said is as Snackbar::Options has it (3 s, at the top,
// corners of 10, 16 from the window's edges, no glyph, closed by its time only).
struct Look {
    // Only the background has to be given. White text suits the strong colours; the pale and
    // translucent ones need a dark foreground passed with them.
    explicit Look(const QColor& background, const QColor& foreground = Qt::white)
        : background(background), foreground(foreground) {}
    // This and the setters below return the object itself so that calls can be chained on a
    // temporary. lookOf() returns by value, which copies the result before the temporary ends;
    // keeping a reference to such a chain would leave it dangling.
    Look& shownFor(int ms) {
        durationMs = ms;
        return *this;
    }
    Look& atTheBottom() {
        atBottom = true;
        return *this;
    }
    Look& corners(int radius) {
        cornerRadius = radius;
        return *this;
    }
    Look& apart(int fromEdges) {
        margin = fromEdges;
        return *this;
    }
    Look& closedByAClick() {
        dismissible = true;
        return *this;
    }
    // A glyph in white before the texts.
    Look& withGlyph(char16_t code, int size = 24) {
        glyph = code;
        glyphSize = size;
        return *this;
    }

    QColor background;
    QColor foreground;
    int durationMs = 3000;
    bool atBottom = false;
    int cornerRadius = 10;
    int margin = 16;
    bool dismissible = false;
    // 0 stands for no glyph; drawn() then leaves the icon unset.
    char16_t glyph = 0;
    int glyphSize = 24;
};

// fromRgb() with a single number ignores the alpha byte and gives an opaque colour, so six hex
// digits are enough here.
const QColor kGreen = QColor::fromRgb(0x22C55E);
const QColor kRed = QColor::fromRgb(0xEF4444);
const QColor kStrongGreen = QColor::fromRgb(0x16A34A);
const QColor kStrongRed = QColor::fromRgb(0xDC2626);
const QColor kAlertRed = QColor::fromRgb(0xF04438);
const QColor kPaleGreen = QColor::fromRgb(0xECFDF3);
const QColor kDarkGreen = QColor::fromRgb(0x027A48);
const QColor kPaleRed = QColor::fromRgb(0xFEF3F2);
const QColor kDarkRed = QColor::fromRgb(0xB42318);
const QColor kDarkGrey = QColor::fromRgb(0x323232);
// Built from four components because fromRgb() would drop the alpha. 0x33 is 51 of 255, so a fifth
// of the grey covers what lies beneath, and text on it has to be dark.
const QColor kTranslucentGrey = QColor(0x9E, 0x9E, 0x9E, 0x33);
const QColor kInk = QColor::fromRgb(0x101828);
// The till's shades of the Material palette.
const QColor kGreen100 = QColor::fromRgb(0xC8E6C9);
const QColor kGreen900 = QColor::fromRgb(0x1B5E20);
const QColor kRed100 = QColor::fromRgb(0xFFCDD2);
const QColor kRed900 = QColor::fromRgb(0xB71C1C);
const QColor kOrange100 = QColor::fromRgb(0xFFE0B2);
const QColor kOrange900 = QColor::fromRgb(0xE65100);

// The invoice pages' error mark, and the size of their glyphs and of the product form's.
constexpr char16_t kErrorGlyph = 0xE000;
constexpr int kSmallGlyph = 18;

// Maps each look to its drawing, naming only what differs from Look's defaults. The switch has no
// default branch, so a compiler that checks enum switches can point out a look added without a
// case.
Look lookOf(NoticeLook look) {
    switch (look) {
        case NoticeLook::success:
            return Look(kGreen);
        case NoticeLook::error:
            return Look(kRed);
        case NoticeLook::welcome:
            return Look(kGreen).withGlyph(MaterialGlyph::checkCircleOutline);
        case NoticeLook::signInDone:
            // For example, this bar is strong green with white text, stays 4000 ms and has a glyph
            // of size 24; place, corners and margin keep their defaults: top, 10 and 16.
            return Look(kStrongGreen).shownFor(4000).withGlyph(MaterialGlyph::checkCircle);
        case NoticeLook::signInFailed:
            return Look(kStrongRed).shownFor(4000).withGlyph(MaterialGlyph::errorOutline);
        case NoticeLook::signInFailedLong:
            return Look(kStrongRed).shownFor(5000).withGlyph(MaterialGlyph::errorOutline);
        case NoticeLook::signUpDone:
            return Look(QColor::fromRgb(0x10B981))
                .corners(12)
                .closedByAClick()
                .withGlyph(MaterialGlyph::checkCircleOutline);
        case NoticeLook::signUpFailed:
            return Look(kAlertRed).corners(12).closedByAClick().withGlyph(MaterialGlyph::errorOutline);
        case NoticeLook::alert:
            return Look(kAlertRed).withGlyph(MaterialGlyph::errorOutline);
        case NoticeLook::invoiceDone:
            // Here the margin goes from 16 to 12 and the glyph from 24 to 18, while the corners
            // stay at 10.
            return Look(kStrongGreen).shownFor(4000).apart(12).withGlyph(MaterialGlyph::checkCircle,
                                                                          kSmallGlyph);
        case NoticeLook::invoiceDoneLong:
            return Look(kStrongGreen).shownFor(6000).apart(12).withGlyph(MaterialGlyph::checkCircle,
                                                                          kSmallGlyph);
        case NoticeLook::invoiceFailed:
            return Look(kStrongRed).shownFor(5000).apart(12).withGlyph(kErrorGlyph, kSmallGlyph);
        case NoticeLook::productFailed:
            return Look(QColor::fromRgb(0xD92D20))
                .shownFor(4000)
                .withGlyph(MaterialGlyph::errorOutline, kSmallGlyph);
        case NoticeLook::saved:
            return Look(kPaleGreen, kDarkGreen);
        case NoticeLook::savedBrief:
            return Look(kPaleGreen, kDarkGreen).shownFor(2000);
        case NoticeLook::savedRound:
            return Look(kPaleGreen, kDarkGreen).corners(12);
        case NoticeLook::savedRoundBrief:
            return Look(kPaleGreen, kDarkGreen).shownFor(2000).corners(12);
        case NoticeLook::failed:
            return Look(kPaleRed, kDarkRed);
        case NoticeLook::failedRound:
            return Look(kPaleRed, kDarkRed).corners(12);
        case NoticeLook::failedRoundBrief:
            return Look(kPaleRed, kDarkRed).shownFor(2000).corners(12);
        case NoticeLook::failedRoundLong:
            return Look(kPaleRed, kDarkRed).shownFor(4000).corners(12);
        case NoticeLook::info:
            return Look(QColor::fromRgb(0xF4F7FF), QColor::fromRgb(0x021A60))
                .shownFor(2000)
                .corners(12);
        case NoticeLook::refused:
            return Look(QColor::fromRgb(0xFFF2F2), kAlertRed);
        case NoticeLook::plain:
            return Look(kDarkGrey);
        case NoticeLook::passwordChanged:
            return Look(QColor::fromRgb(0xE8F5E9), QColor::fromRgb(0x4CAF50));
        case NoticeLook::deleted:
            return Look(QColor::fromRgb(0xFFEBEE), QColor::fromRgb(0xC62828));
        case NoticeLook::deleteFailed:
            return Look(QColor::fromRgb(0xF44336));
        case NoticeLook::muted:
            return Look(kTranslucentGrey, kInk);
        case NoticeLook::reportWarning:
            return Look(QColor::fromRgb(0xFF9800));
        case NoticeLook::reportFailed:
            return Look(QColor::fromRgb(0xFF5252));
        case NoticeLook::reportDone:
            return Look(QColor::fromRgb(0x4CAF50));
        case NoticeLook::tillAdded:
            return Look(kGreen100, kGreen900).shownFor(1000).atTheBottom();
        case NoticeLook::tillHeld:
            return Look(kGreen100, kGreen900).shownFor(2000).atTheBottom();
        case NoticeLook::tillCancelled:
            return Look(kTranslucentGrey, Qt::black).atTheBottom();
        case NoticeLook::tillError:
            return Look(kRed100, kRed900).atTheBottom();
        case NoticeLook::tillWarning:
            return Look(kOrange100, kOrange900).atTheBottom();
        case NoticeLook::mutedAtBottom:
            return Look(kTranslucentGrey, kInk).atTheBottom();
        case NoticeLook::plainAtBottom:
            return Look(kDarkGrey).shownFor(4000).atTheBottom();
    }
    // Reached only by a value that matches no case; it is then drawn as a plain success.
    return Look(kGreen);
}

}  // namespace

// Works from the look alone and shows nothing, so it can be called without a notice. Title,
// message, key and the replace flag keep the defaults of Snackbar::Options.
Snackbar::Options SnackbarNotices::drawn(NoticeLook look) {
    const Look l = lookOf(look);
    Snackbar::Options options;
    options.background = l.background;
    options.foreground = l.foreground;
    // The glyph is painted white whatever the foreground is. That fits because the looks with a
    // glyph all keep the white foreground; a pale look given one would need this colour changed
    // too.
    if (l.glyph != 0) options.icon = MaterialGlyph::icon(l.glyph, Qt::white, l.glyphSize);
    options.durationMs = l.durationMs;
    options.atBottom = l.atBottom;
    options.cornerRadius = l.cornerRadius;
    options.margin = l.margin;
    options.dismissible = l.dismissible;
    return options;
}

// The options are made afresh for each notice, so nothing carries over from an earlier bar. The
// key passed on here is the one dismiss() takes to close this bar.
void SnackbarNotices::show(const Notice& notice) {
    Snackbar::Options options = drawn(notice.look);
    options.title = notice.title;
    options.message = notice.message;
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
