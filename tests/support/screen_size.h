#pragma once

#include <QJsonObject>
#include <QSize>

// The test program's screen (the offscreen platform's first screen) at a given size, from the
// creation of this object until its end, when the screen takes its former size again. What asks
// the screen for its size or available area (menus, windows) sees this one: a laptop's
// 1280x720, an 800-high 1280x800. Only for the offscreen platform, which takes a new screen
// configuration while the program runs; `ok()` says whether it did.
class ScreenSize {
public:
    explicit ScreenSize(QSize size);
    ~ScreenSize();
    ScreenSize(const ScreenSize&) = delete;
    ScreenSize& operator=(const ScreenSize&) = delete;

    bool ok() const { return m_ok; }

private:
    QJsonObject m_former;
    bool m_ok = false;
};
