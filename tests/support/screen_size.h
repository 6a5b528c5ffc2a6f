#pragma once

#include <QJsonObject>
#include <QSize>

// The test program's screen (the offscreen platform's first screen) at a given size, from the
// creation of this object until its end, when the screen takes its former size again. What asks
// the screen for its size or available area (menus, windows) sees this one: a laptop's
// 1280x720, an 800-high 1280x800. Only for the offscreen platform, which takes a new screen
// configuration while the program runs; `ok()` says whether it did.
//
// The offscreen platform gives every window it makes a frame of 2 pixels, pop-ups too, and moves
// a window that would start above or left of the screen by its frame. A desktop draws no frame
// around a menu: `Frames::None` makes the windows made from now on frameless as well, so that a
// pop-up lies exactly where the program put it.
class ScreenSize {
public:
    enum class Frames { Platform, None };
    explicit ScreenSize(QSize size, Frames frames = Frames::Platform);
    ~ScreenSize();
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

    bool ok() const { return m_ok; }

private:
    QJsonObject m_former;
    bool m_ok = false;
};
