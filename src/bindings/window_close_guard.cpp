/*
 * Holds back a window's close event while LeaveGuard has something to ask. The filter swallows the
 * event, and a later yes closes the window again with m_answered set, which lets that second event
 * pass.
 */
#include "bindings/window_close_guard.h"

#include "controllers/leave_guard.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

// Lets its window close only when nothing is on its way, or once the user has answered.
class CloseGuard : public QObject {
public:
    explicit CloseGuard(QWidget* window) : QObject(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Close || watched != parent()) return false;
        // Reads and resets the flag in one step, so one answer lets through one close and the next
        // is checked afresh.
        if (std::exchange(m_answered, false)) return false;
        const QPointer<CloseGuard> self(this);
        if (LeaveGuard::clearToLeave(LeaveGuard::kCloseAnyway, [self] {
                if (!self) return;
                self->m_answered = true;
                static_cast<QWidget*>(self->parent())->close();
            }))
            return false;
        event->ignore();
        return true;
    }

private:
    bool m_answered = false;
};

}  // namespace

namespace WindowCloseGuard {

void install(QWidget* window) {
    // Not leaked: the guard is the window's child and is deleted with it.
    new CloseGuard(window);
}

}  // namespace WindowCloseGuard
