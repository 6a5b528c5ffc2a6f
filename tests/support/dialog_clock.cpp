#include "support/dialog_clock.h"

#include "platform/widgets/dialog_host.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace {
qint64 now = 0;
int holders = 0;

qint64 pauseLength() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval() + 1;
}
}  // namespace

void DialogClock::install() {
    DialogHost::setClockForTests([] {
        if (holders == 0) now += pauseLength();
        return now;
    });
}

DialogClock::Held::Held() {
    ++holders;
}

DialogClock::Held::~Held() {
    --holders;
}

void DialogClock::pass(qint64 ms) {
    now += ms;
}

void DialogClock::pause() {
    pass(pauseLength());
}
