#pragma once

// Helpers of the sign-in, reset and sign-up tests: the program's route table in a shown window,
// and the layout shown by the page on top.

#include "controllers/auth/login_controller.h"
#include "custom/layout/layout.h"
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/primary_button.h"
#include "platform/key_value_store.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/window_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace AuthTest {

// The route table in the test's window, shown at `width`, with the session store registered.
inline void openApp(TestEnv& env, int width = 1280, int height = 800) {
    env.auth();
    Navigator::instance().setRoutes(AppRoutes::routes());
    env.window()->resize(width, height);
    env.window()->show();
    QCoreApplication::processEvents();
}

// Lets pending layout passes run, so that widgets have their real geometry.
inline void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

inline Layout* shownLayout() {
    return qobject_cast<Layout*>(Navigator::instance().currentPage());
}

// The variant the page on top shows now, as T (null when it is something else).
template <class T>
T* shown() {
    settle();
    Layout* layout = shownLayout();
    return layout ? qobject_cast<T*>(layout->currentWidget()) : nullptr;
}

template <class T>
T* child(QWidget* parent, const QString& name) {
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found) qWarning("no child named %s", qPrintable(name));
    return found;
}

// Types into a field as the user does, one key at a time.
inline void type(AuthTextField* field, const QString& text) {
    QTest::keyClicks(field->lineEdit(), text);
}

inline void replaceText(AuthTextField* field, const QString& text) {
    field->lineEdit()->selectAll();
    QTest::keyClick(field->lineEdit(), Qt::Key_Delete);
    if (!text.isEmpty()) type(field, text);
}

inline void click(QAbstractButton* button) {
    WindowInput::click(button);
}

inline bool snackShows(const QString& title, const QString& message, int timeoutMs = 15000) {
    return waitUntil(
        [&] { return Snackbar::latestTitle() == title && Snackbar::latestMessage() == message; },
        timeoutMs);
}

// Snackbar of the last failure, for messages in failed comparisons.
inline QString snackText() {
    return Snackbar::latestTitle() + QStringLiteral(" / ") + Snackbar::latestMessage();
}

// The dialog on top when its object name is `name` (a controller's question names it); null
// otherwise.
inline QWidget* dialogNamed(const QString& name) {
    QWidget* top = DialogHost::topContent();
    return top && top->objectName() == name ? top : nullptr;
}

// A button of the question on top: its answer at hand ("confirmDialogConfirm") or the other one
// ("confirmDialogCancel"); null when no question shows.
inline QPushButton* questionButton(const char* name) {
    QWidget* top = DialogHost::topContent();
    return top ? top->findChild<QPushButton*>(QString::fromLatin1(name)) : nullptr;
}

// The texts of the dialog on top, title first.
inline QStringList dialogTexts(QWidget* dialog) {
    QStringList texts;
    for (const char* name : {"confirmDialogTitle", "confirmDialogMessage"})
        if (auto* label = dialog ? dialog->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr)
            texts << label->text();
    return texts;
}

// Swallows the ticks of the reset code's countdown timer while it lives: the test moves the
// countdown itself, so that a slow machine cannot add seconds of its own.
class HeldCountdown : public QObject {
public:
    HeldCountdown() { QCoreApplication::instance()->installEventFilter(this); }
    ~HeldCountdown() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::Timer && qobject_cast<QTimer*>(watched) &&
               qobject_cast<LoginController*>(watched->parent());
    }
};

}  // namespace AuthTest
