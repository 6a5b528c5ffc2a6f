#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

// Sleeps until the next event arrives (or `sliceMs` pass) and handles what came. Tests wait
// through this instead of spinning: the timed processEvents() overload never sleeps, and a
// spinning test takes the processor from the threads it waits for (the in-process server,
// workers) and from the tests running beside it.
inline void waitForEvents(int sliceMs = 5) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(sliceMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
