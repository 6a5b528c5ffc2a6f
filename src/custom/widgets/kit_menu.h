#pragma once

#include <QMenu>

// The pop-up menu of the control kit: a white card with rounded corners and a soft shadow.
// It deletes itself when closed, and it belongs to the window rather than to the control that
// opened it, so an entry whose action rebuilds (and deletes) that control is safe.
class KitMenu : public QMenu {
    Q_OBJECT
public:
    // Room around the card for its shadow; the menu's outer edge is this far from the card.
    static constexpr int kShadow = 12;

    explicit KitMenu(QWidget* opener, int radius = 8);

    // Shows the menu with the card's top-left corner at `cardTopLeft` (global coordinates).
    void popupCardAt(const QPoint& cardTopLeft);
    // The same with the card's top-right corner there.
    void popupCardRightAt(const QPoint& cardTopRight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_radius;
};
