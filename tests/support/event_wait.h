#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

// Sleeps until the next event arrives (or `sliceMs` pass) and handles what came. Tests wait
// through this instead of spinning: the timed processEvents() overload never sleeps, and a
// spinning test takes the processor from the threads it waits for (the in-process server,
// workers) and from the tests running beside it.
//
// Objects let go with deleteLater() are deleted after each wait, as QTest::qWait deletes them.
// A test's own code runs outside any event loop, so processEvents() leaves their deletion
// waiting; while it waits, the event loop counts as busy and returns at once instead of
// sleeping, and every wait would spin.
inline void waitForEvents(int sliceMs = 5) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(sliceMs);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Lays out what changed and handles what that posted, a few rounds over: a layout that changes a
// size posts another request. Posted events run in the order they were posted (see
// TestLayout::settle).
inline void settleLayouts(int rounds = 3) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
