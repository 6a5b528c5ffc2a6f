#pragma once

// The client as its user meets it: a window of the program's routes over the local server, the
// sign-in form filled in and the drawer's rows tapped as a person does.

#include "controllers/pos/pos_controller.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/custom_nav_bar.h"
#include "custom/widgets/navtile.h"
#include "custom/widgets/primary_button.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "views/login/widget/login_form.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace AppClient {

inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QWidget* top() {
    return Navigator::instance().currentPage();
}

template <class T>
T* visibleChild(QWidget* parent, const QString& name) {
    if (!parent) return nullptr;
    for (T* child : parent->findChildren<T*>(name))
        if (child->isVisible()) return child;
    return nullptr;
}

// Taps a row of the drawer of the page on top (slid in first on narrow windows); false when there
// is no such row.
inline bool tapRow(const QString& label) {
    settle();
    QWidget* page = top();
    auto* frame = page ? page->findChild<MainPageFrame*>() : nullptr;
    if (!frame) return false;
    if (frame->kind() != MainPageFrame::Kind::Desktop && !frame->isDrawerOpen())
        frame->openDrawer();
    Navtile* row = frame->drawer() ? frame->drawer()->row(label) : nullptr;
    if (!row) return false;
    QTest::mouseClick(row, Qt::LeftButton);
    settle();
    return true;
}

// Presses the kit button `name` of the page on top once it shows and can be pressed.
inline bool press(const QString& name) {
    PrimaryButton* button = nullptr;
    if (!waitUntil([&] {
            settle();
            button = visibleChild<PrimaryButton>(top(), name);
            return button && button->isPressable();
        }))
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Clicks the button `name` of the dialog on top; false when there is none.
inline bool clickInDialog(const QString& name) {
    QWidget* dialog = DialogHost::topContent();
    auto* button = dialog ? visibleChild<QAbstractButton>(dialog, name) : nullptr;
    if (!button) return false;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    return true;
}

// The text of the label `name` of the dialog on top; empty when there is none.
inline QString dialogText(const QString& name) {
    QWidget* dialog = DialogHost::topContent();
    auto* label = dialog ? dialog->findChild<QLabel*>(name) : nullptr;
    return label ? label->text() : QString();
}

// The program's routes in a shown window, the session store and the till registered for good, as
// at start-up.
struct Client {
    explicit Client(int width = 1280, int height = 800) : env(true) {
        env.auth();
        Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(width, height);
        env.window()->show();
    }
    // A demo user signed in, on `home`.
    void signedInAs(const QString& email, const QString& home) {
        env.signInAs(email);
        Navigator::instance().offAllNamed(home);
        settle();
    }
    // Signs in on the sign-in page shown, as the user does, and waits for `home`.
    bool signInOnThePage(const QString& email, const QString& home) {
        LoginForm* form = nullptr;
        if (!waitUntil([&form] {
                settle();
                return (form = visibleChild<LoginForm>(top(), {})) != nullptr;
            }))
            return false;
        const auto field = [form](const char* name) {
            auto* f = form->findChild<AuthTextField*>(QLatin1String(name));
            return f ? f->lineEdit() : nullptr;
        };
        if (!field("emailField") || !field("passwordField")) return false;
        QTest::keyClicks(field("emailField"), email);
        QTest::keyClicks(field("passwordField"), QStringLiteral("Ovra@2026"));
        QTest::mouseClick(form->findChild<PrimaryButton*>(QStringLiteral("loginButton")),
                          Qt::LeftButton);
        const bool arrived =
            waitUntil([&home] { return Navigator::instance().currentRoute() == home; });
        settle();
        return arrived;
    }
    TestEnv env;
};

}  // namespace AppClient
