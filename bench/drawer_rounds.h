#pragma once

// What the benchmarks that walk the admin's client through its pages share: following a step
// until every request it started has its answer, tapping a drawer section, and counting what the
// process holds.
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/custom_nav_bar.h"
#include "custom/widgets/navtile.h"
#include "dev_server.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "support/await_task.h"
#include "support/reply_counter.h"
#include "support/test_env.h"

#include <QCoreApplication>
#include <QFile>
#include <QStackedWidget>
#include <QTest>

#include <functional>

namespace DrawerRounds {

// The resident memory as the system sees it, in kB; -1 when it cannot be read.
inline qint64 residentKb() {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Lays out what is pending and deletes what was left for deletion.
inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs `step`, then the event loop until every request the server received meanwhile has its
// answer on the client's side. (The server's log is emptied first: it lives in this process, and
// is not the client's.)
inline void follow(TestEnv& env, const std::function<void()>& step) {
    ReplyCounter replies;
    env.server()->clearLog();
    step();
    if (!waitUntil([&] { return replies.count >= env.server()->requests().size(); }, 60000))
        qFatal("the step's loads did not end: %d of %lld answered", replies.count,
               qint64(env.server()->requests().size()));
    settle();
}

// Pages held by the window: those on the stack and any left that still exist.
inline int livePages(const TestEnv& env) {
    int pages = 0;
    for (QWidget* child : env.window()->pages()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        pages += child->objectName() != QLatin1String("navigatorCurtain");
    return pages;
}

// Taps the drawer section `label` of the page shown, and follows it.
inline void tap(TestEnv& env, const QString& label) {
    QWidget* page = Navigator::instance().currentPage();
    auto* frame = page ? page->findChild<MainPageFrame*>() : nullptr;
    Navtile* row = frame && frame->drawer() ? frame->drawer()->row(label) : nullptr;
    if (!row) qFatal("no drawer row %s", qPrintable(label));
    follow(env, [row] { QTest::mouseClick(row, Qt::LeftButton); });
}

}  // namespace DrawerRounds
