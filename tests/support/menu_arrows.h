#pragma once

class QMenu;

// Whether the kit's menu shows, in the strip at the top (or the bottom) of its card, the arrow
// that says more entries lie beyond that end: dark marks at the strip's middle and nothing at its
// left, where an entry's text would start. Read from the menu as it draws itself.
bool showsScrollArrow(QMenu* menu, bool top);
