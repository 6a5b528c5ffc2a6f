#pragma once

class QComboBox;

// The list of the kit's drop-down fields.
namespace KitDropdownList {

// Sets up `box`'s list (after its model is set): it shows ten entries at most, a longer one
// scrolling with the wheel and its bar. An entry too long for the list is cut at its end with an
// ellipsis, so that names differing only further on still tell apart by their beginnings, and
// every entry, however it was added, has its whole text as its tool tip.
void setUp(QComboBox* box);

}  // namespace KitDropdownList
