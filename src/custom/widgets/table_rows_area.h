#pragma once

#include <QScrollArea>

class QVBoxLayout;

// The rows of a list table, scrolling up and down under its header. The rows' scroll bar always
// keeps its room, and the header held by `holdHeader` leaves the same room at its right, so that
// the header's columns stand over the rows' whether or not a page needs scrolling.
//
// The rows go into `rowsColumn`, before its closing stretch, on a white ground of their own:
// filled and opaque, with no style sheet to reach every row and cell below it, so that the card
// under it is not painted again when the rows change.
class TableRowsArea : public QScrollArea {
    Q_OBJECT
public:
    explicit TableRowsArea(const QString& name, QWidget* parent = nullptr);

    QVBoxLayout* rowsColumn() const { return m_rowsColumn; }
    // Without a bar (the phone's rows, which the page's own scrolling reaches): the header then
    // leaves no room either.
    void hideBar();
    // The bar only while the rows need scrolling (a short list in a card of its own): the header
    // leaves its room only then.
    void showBarAsNeeded();
    // `header` in a holder that leaves the room of this area's scroll bar at its right.
    QWidget* holdHeader(QWidget* header);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void matchHeader();

    QVBoxLayout* m_rowsColumn;
    QWidget* m_headerHolder = nullptr;
};
