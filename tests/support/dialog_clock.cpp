#include "support/dialog_clock.h"

#include "platform/widgets/dialog_host.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace {
// Free, the clock runs far below any time stamp (the window system's own start at 0), so that a
// dialog opens long before every key; held, it runs far above them, so that only the keys a test
// stamps by it come after the opening.
constexpr qint64 kFree = -(qint64(1) << 40);
constexpr qint64 kHeld = qint64(1) << 40;

qint64 reading = kFree;
int holders = 0;

qint64 pauseLength() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
}
}  // namespace

void DialogClock::install() {
    DialogHost::setClockForTests([] {
        if (holders == 0) reading += pauseLength();
        return reading;
    });
}

DialogClock::Held::Held() {
    if (holders++ == 0) reading = kHeld;
}

DialogClock::Held::~Held() {
    if (--holders == 0) reading = kFree;
}

ulong DialogClock::now() {
    return ulong(reading);
}

void DialogClock::pass(qint64 ms) {
    reading += ms;
}

void DialogClock::pause() {
    pass(pauseLength());
}

DialogClock::Steady::Steady() {
    DialogHost::setClockForTests({});
}

DialogClock::Steady::~Steady() {
    install();
}
