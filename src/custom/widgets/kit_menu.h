#pragma once

#include <QColor>
#include <QIcon>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <optional>
#include <utility>

class QPainter;

// The pop-up menu of the control kit: a white card with rounded corners and a soft shadow. Where
// the desktop cannot show a window's see-through pixels (X11 with no compositing manager running,
// asked each time the menu opens), the card is drawn square and opaque with no room around it:
// that room would show black.
// It deletes itself when closed, and it belongs to the window rather than to the control that
// opened it, so an entry whose action rebuilds (and deletes) that control is safe.
// However many entries it has, it is one column no higher and no wider than the screen it opens
// on: a longer list scrolls from its first show (the wheel over it; the arrow keys, Home, End,
// Page Up and Page Down keep the current entry in sight; Enter chooses it), wherever it lands,
// and an arrow at an end shows while more entries lie beyond it. Its entries are given
// before it opens, and it keeps them while open: entries that changed under the pointer would
// move the one about to be chosen.
class KitMenu : public QMenu {
    Q_OBJECT
public:
    // Room around the card for its shadow; the menu's outer edge is this far from the card (where
    // the shadow shows: see `shadowRoom`).
    static constexpr int kShadow = 12;
    // A card moved to stay on the screen (or in the window) stands this far from its sides.
    static constexpr int kEdgeMargin = 16;

    explicit KitMenu(QWidget* opener, int radius = 8);

    // The room around the card as the menu opens: kShadow, or none where the shadow cannot show.
    int shadowRoom() const { return m_shadow; }

    // Shows the menu with the card's top-left corner at `cardTopLeft` (global coordinates), moved
    // as little as needed to keep the card on the screen.
    void popupCardAt(const QPoint& cardTopLeft);
    // The same, kept inside the opener's window too.
    void popupCardInside(const QPoint& cardTopLeft);
    // The same as `popupCardAt` with the card's top-right corner there.
    void popupCardRightAt(const QPoint& cardTopRight);

    // Makes a plain menu of the theme scroll in one column within the screen, as the kit's does,
    // whatever style sheet it was given before.
    static void scrollWithinScreen(QMenu* menu);
    // Cuts with an ellipsis the text of every entry wider than the screen at `globalPoint` leaves
    // a menu opened there, the whole text showing on hover; an entry cut before whose whole text
    // now fits shows whole again. The kit's menu does it itself each time it is placed; a plain
    // menu is given it before it pops up.
    static void fitEntriesToScreen(QMenu* menu, const QPoint& globalPoint);

    // Adds an entry 44 high: the icon (recoloured to `color`), then the label in `color`.
    // Choosing it closes the menu and then runs `run` from the event loop, so an action that
    // rebuilds (and deletes) what opened the menu is safe. The entry's widget is named
    // `objectName` ("kitMenuEntry" when none is given).
    QAction* addEntry(const QIcon& icon, const QString& label, const QColor& color,
                      std::function<void()> run, const QString& objectName = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    void actionEvent(QActionEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a card of `card` size goes to stay on the screen (and in the opener's window).
    QPoint keptInside(const QPoint& cardTopLeft, const QSize& card, bool window) const;
    // Shows the menu with the card's top-left corner there, or its top-right corner at
    // `cardRight` when given.
    void showCard(const QPoint& cardTopLeft, std::optional<int> cardRight, bool insideWindow);
    // The screen's room for the menu: the available area of the screen at `globalPoint`.
    QRect screenArea(const QPoint& globalPoint) const;
    // Where entries show: the card less its padding.
    QRect entryArea() const;
    // Whether entries lie beyond the top, and beyond the bottom, of where entries show.
    std::pair<bool, bool> moreBeyond() const;
    // The strip at the top or bottom of a list that scrolls, and the arrow it shows when more
    // entries lie beyond that end.
    QRect scrollStrip(bool top) const;
    void paintScrollStrip(QPainter& p, bool top) const;
    // Draws the shadow (in translucent room around the card) only where the desktop can show it.
    void fitShadowToDesktop();
    // Makes the first turn of the wheel move a list that scrolls, whatever the screen's height.
    void keepFirstWheelStep();
    // Hides the part of an entry's own widget that a scrolled list has moved off the card.
    void clipToCard(QWidget* entry) const;

    QPointer<QWidget> m_window;
    int m_radius;
    int m_shadow = kShadow;
};
