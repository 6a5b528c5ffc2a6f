#pragma once

#include "models/product.h"

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// One tile of the point-of-sale grid: picture, name with category, price, stock and "Add to
// Cart". Tiles are not widgets: the grid paints one for each product in view and asks where
// their parts are for the pointer, so a screenful costs the same whatever the catalogue.
class PosProductCard {
public:
    static constexpr int kHeight = 280;
    static constexpr int kImageHeight = 140;
    static constexpr int kButtonHeight = 38;

    // The texts a card shows for a product.
    struct Texts {
        QString name;      // whole
        QString category;  // "(Snacks)"
        QString price;     // "₦150"
        QString stock;     // "12 units left"
    };
    static Texts textsFor(const Product& product);

    // Where the parts of a card lie, for a card at `frame` showing `texts`. The name and the
    // category after it share one line inside the card: a name too long for it is cut and the
    // category stays whole; only a category that would leave the name fewer than its first few
    // letters is cut as well.
    struct Parts {
        QRect frame;
        QRect picture;
        QRect name;
        QRect category;
        QRect priceRow;  // the price at its left, the stock at its right
        QRect addButton;
    };
    static Parts partsIn(const QRect& frame, const Texts& texts = {});

    // The name as painted in `width` pixels: one line, cut with an ellipsis.
    static QString shownName(const QString& name, int width);
    // The category ("(Snacks)") as painted in `width` pixels: one line, the name inside the
    // parentheses cut with an ellipsis when the whole does not fit.
    static QString shownCategory(const QString& category, int width);

    // How the button looks now.
    struct ButtonState {
        bool hovered = false;
        bool focused = false;
    };
    // Paints the card; `picture` is drawn over the grey area, already fitted to `parts.picture`
    // (see fittedPicture).
    static void paint(QPainter& painter, const Parts& parts, const Texts& texts,
                      const QPixmap& picture, ButtonState button);

    // The picture area for `source` (covering it, rounded), `size` logical pixels; the grey
    // missing-picture area for a null source.
    static QPixmap fittedPicture(const QPixmap& source, const QSize& size, qreal devicePixelRatio);

    static const QFont& nameFont();
    static const QFont& smallFont();
    static const QFont& priceFont();
    static const QFont& buttonFont();
};
