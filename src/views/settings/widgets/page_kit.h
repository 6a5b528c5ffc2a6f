#pragma once

class QBoxLayout;
class QPushButton;
class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

// Pieces the settings and profile pages share.
namespace PageKit {

// A white button with a thin grey outline (the "Edit" and "Retry" of the profile cards).
QPushButton* outlinedButton(const QString& text, QWidget* parent);
// The outlined "Edit" with a pencil.
QPushButton* editButton(QWidget* parent);

// A vertically scrolling area whose content shows what is behind it; gives the content's column.
struct ScrollColumn {
    QScrollArea* area;
    QVBoxLayout* column;
};
ScrollColumn scrollColumn(QWidget* parent);

// The width a card may take inside `area`'s content column (its margins and the card's shadow
// `shadow` on each side left out).
int roomForCard(QScrollArea* area, int shadow);

}  // namespace PageKit
