#pragma once

#include <QColor>
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

// Pieces shared by the pages: their background and the list pages' "Add" button.
namespace CommonPieces {

// Fills the widget's background with `color` through its palette.
void paintBackground(QWidget* widget, const QColor& color);

// The filled primary button with a plus before its text that opens a list's "Add" form:
// 40 pixels high, rounded, `sidePadding` pixels either side of its content.
QPushButton* addButton(const QString& text, const QString& objectName, int sidePadding,
                       QWidget* parent = nullptr);

// A list page's title row: the page's title (24 px, named `objectName`) at the start, `action`
// at the end.
QHBoxLayout* titleRow(const QString& title, const QString& objectName, QWidget* action);

}  // namespace CommonPieces
