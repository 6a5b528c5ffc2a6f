#pragma once

#include <functional>

class QComboBox;

// The list of the kit's drop-down fields.
namespace KitDropdownList {

// Sets up `box`'s list (after its model is set): it shows ten entries at most, a longer one
// scrolling with the wheel and its bar. An entry too long for the list is cut at its end with an
// ellipsis, so that names differing only further on still tell apart by their beginnings, and
// every entry, however it was added, has its whole text as its tool tip.
void setUp(QComboBox* box);

// An open list keeps the entries it opened with. While `box`'s list is open this keeps `change`
// (the latest one given) for when the list closes and returns true; otherwise it returns false
// and the caller changes the entries at once.
bool deferWhileOpen(QComboBox* box, std::function<void()> change);

}  // namespace KitDropdownList
