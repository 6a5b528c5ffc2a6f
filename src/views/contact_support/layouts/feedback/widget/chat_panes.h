#pragma once

class QWidget;

// Pieces the chat page's variants share.
namespace ChatPanes {
// The white box with a thin border that holds the two panes.
QWidget* whiteBox(QWidget* parent = nullptr);
// A thin vertical line between the panes.
QWidget* verticalDivider(QWidget* parent = nullptr);
// A widget filled with the page background.
void paintBackground(QWidget* widget);
}  // namespace ChatPanes
