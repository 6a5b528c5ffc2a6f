#include "views/settings/widgets/centred.h"

#include <QBoxLayout>
#include <QWidget>

namespace Centred {

void add(QBoxLayout* column, QWidget* card, int maxWidth) {
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    card->setMaximumWidth(maxWidth);
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The card takes the room first (up to its width); the two stretches share what is left.
    row->addStretch(1);
    row->addWidget(card, 1000);
    row->addStretch(1);
    column->addLayout(row);
}

}  // namespace Centred
