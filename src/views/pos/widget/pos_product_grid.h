#pragma once

#include "platform/widgets/network_image.h"

#include <QAbstractScrollArea>
#include <QCache>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSet>

#include <utility>

class PosController;
struct Product;

// The product grid of the point of sale. It shows the controller's filtered products as cards in
// rows 280 high, 16 apart, and paints only the cards in view: a keystroke or a scroll costs a
// screenful of cards whatever the number of matches. Clicks, hover, tool tips and the keyboard
// find their card from the pointer's place; pictures are loaded only for cards in view.
class PosProductGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kGap = 16;
    static constexpr int kRowHeight = 280;

    // A card in view, as painted.
    struct Card {
        int index = -1;       // in the controller's filtered products
        QString productId;
        QRect rect;           // in the viewport
        QRect addButton;      // "Add to Cart", in the viewport
        QRect nameArea;       // where the name is painted, in the viewport
        QRect categoryArea;   // where the category is painted, in the viewport
        QString name;         // the whole name
        QString shownName;    // the name as painted, cut with an ellipsis when too long
        QString category;     // the whole category, "(Snacks)"
        QString shownCategory;  // the category as painted, cut inside its parentheses
        QString price;
        QString stock;
        NetworkImage::State picture = NetworkImage::State::Empty;
    };

    explicit PosProductGrid(PosController* controller, QWidget* parent = nullptr);

    // The number of columns for a grid-and-cart row `rowWidth` wide, with or without the cart
    // panel beside the grid: floor((W − 48 − C + 16) / 216), C = 366 with the cart, kept in 1…10.
    static int columnsFor(double rowWidth, bool cartShown);
    // A whole column of cards fits in a row of this width beside the cart panel.
    static bool cardFitsBesideCart(double rowWidth);

    void setColumns(int columns);
    int columns() const { return m_columns; }
    int rowCount() const;
    // The cards in view, in grid order.
    QList<Card> visibleCards() const;
    // The card with the keyboard's focus (its button takes Enter and Space); -1 for none.
    int currentIndex() const { return m_current; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Hit { None, Card, Button };
    struct Place {
        int index = -1;
        Hit hit = Hit::None;
    };

    void refresh();
    int count() const;
    int cardWidth() const;
    QRect cardRect(int index) const;
    // The filtered products in view: [first, last], empty when last < first.
    std::pair<int, int> indexesInView() const;
    Place placeAt(const QPoint& pos) const;
    Card cardFor(int index) const;
    void paintCards(const QRect& area);
    void setHovered(int index);
    // Moves the keyboard's card, scrolling it into view when `reveal`.
    void setCurrent(int index, bool reveal);
    void scrollTo(int index);
    void addToCart(int index);

    // The picture of a card, fitted to the picture area; starts the load of one not yet here.
    QPixmap pictureFor(const Product& product, NetworkImage::State* state);
    NetworkImage::State pictureState(const Product& product) const;

    QPointer<PosController> m_controller;
    int m_columns = 1;
    int m_hovered = -1;       // the card whose button the pointer is over
    int m_pressed = -1;       // the card whose button was pressed, until released
    QString m_pressedId;
    int m_current = -1;       // the keyboard's card

    QCache<QString, QPixmap> m_fitted;  // pictures fitted to the card size, by address
    QSize m_fittedSize;
    QPixmap m_missing;                 // the grey area, fitted
    QSet<QString> m_loading;
    QSet<QString> m_failed;
};
