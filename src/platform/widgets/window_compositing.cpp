/*
 * Tells whether see-through windows get blended, by asking the X server who owns a per-screen
 * selection. The query is compiled only where Qt has xcb and its header is found; elsewhere, or
 * when the application does not run on X11, the answer is true. Nothing is cached, so a call can
 * wait for two server replies.
 */
#include "platform/widgets/window_compositing.h"

#include <QByteArray>
#include <QGuiApplication>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#define OVRA_ASKS_X_SERVER 1
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

// The X screen the application's display names (":0.1" is screen 1; none named is screen 0).
int screenNumber() {
    const QByteArray display = qgetenv("DISPLAY");
    // Searching from the last colon keeps a host name's dots out: "my.host:0.1" has its colon at 7
    // and the dot found at 9, giving 1.
    const int colon = display.lastIndexOf(':');
    const int dot = display.indexOf('.', colon + 1);
    if (colon < 0 || dot < 0) return 0;
    bool ok = false;
    const int number = display.mid(dot + 1).toInt(&ok);
    return ok ? number : 0;
}

// A compositing manager of the screen owns the selection _NET_WM_CM_S<screen> while it runs.
bool compositingManagerRuns(xcb_connection_t* x) {
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(screenNumber());
    ReplyPtr<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, uint16_t(name.size()), name.constData()),
                              nullptr),
        &std::free);
    // A null reply, from an error or a lost connection, counts as no manager.
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    ReplyPtr<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(x, xcb_get_selection_owner(x, atom->atom), nullptr),
        &std::free);
    return owner && owner->owner != XCB_NONE;
}
}  // namespace
#endif

bool WindowCompositing::blendsTranslucentWindows() {
#if defined(OVRA_ASKS_X_SERVER)
    if (auto* x11 =
            qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        x11 && x11->connection())
        return compositingManagerRuns(x11->connection());
#endif
    return true;
}
