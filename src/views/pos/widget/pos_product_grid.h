#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QPointer>

class PosController;
class PosProductCard;

// The product grid of the point of sale. It shows the controller's filtered products in rows
// 280 high, 16 apart, and makes cards only for the rows in view: scrolling hands the same
// cards other products, so a catalogue of any size costs a screenful of widgets.
class PosProductGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kGap = 16;
    static constexpr int kRowHeight = 280;

    explicit PosProductGrid(PosController* controller, QWidget* parent = nullptr);

    // The number of columns for a grid-and-cart row `rowWidth` wide, with or without the cart
    // panel beside the grid: floor((W − 48 − C + 16) / 216), C = 366 with the cart, kept in 1…10.
    static int columnsFor(double rowWidth, bool cartShown);
    // A whole column of cards fits in a row of this width beside the cart panel.
    static bool cardFitsBesideCart(double rowWidth);

    void setColumns(int columns);
    int columns() const { return m_columns; }
    int rowCount() const;
    // The cards that exist now (the rows in view), in grid order.
    QList<PosProductCard*> visibleCards() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;

private:
    void refresh();
    void relayout();

    QPointer<PosController> m_controller;
    QList<PosProductCard*> m_cards;
    QList<int> m_boundIndex;  // the product row each card shows, -1 for none
    int m_columns = 1;
    quint64 m_generation = 0;
    QList<quint64> m_boundGeneration;
};
