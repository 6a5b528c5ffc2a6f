#pragma once

class QBoxLayout;
class QWidget;

namespace Centred {

// Adds `card` to `column` as wide as the room allows up to `maxWidth`, centred in that room.
void add(QBoxLayout* column, QWidget* card, int maxWidth);

}  // namespace Centred
