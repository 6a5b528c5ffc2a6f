#include "support/menu_arrows.h"

#include "custom/widgets/kit_menu.h"

#include <QImage>
#include <QPixmap>

#include <cstdlib>

namespace {
// The card's padding above its first entry and below its last, and the height of the strip at an
// end of a list that scrolls.
constexpr int kPadding = 6;
constexpr int kStrip = 16;
}  // namespace

bool showsScrollArrow(QMenu* menu, bool top) {
    const auto* kit = qobject_cast<KitMenu*>(menu);
    const int room = kit ? kit->shadowRoom() : KitMenu::kShadow;
    const QRect card = menu->rect().adjusted(room, room, -room, -room);
    const int y = top ? card.top() + kPadding : card.bottom() + 1 - kPadding - kStrip;
    const QImage image = menu->grab(QRect(card.left(), y, card.width(), kStrip)).toImage();
    int middle = 0, left = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, row)) > 170) continue;
            if (std::abs(x - image.width() / 2) <= 10)
                ++middle;
            else if (x < image.width() / 3)
                ++left;
        }
    return middle > 0 && left == 0;
}
