#pragma once

// Whether the desktop blends a window's see-through pixels with what lies beneath it. On X11 that
// takes a compositing manager, which may start or stop at any time: the X server is asked each
// time. Without one, the X server shows such pixels as they were drawn (black where clear). On
// other window systems it always does.
class WindowCompositing {
public:
    static bool blendsTranslucentWindows();
};
