/*
 * Passes notices on to whichever implementation is installed: the static shorthands build a Notice
 * and hand it through tell() to get(), which falls back on Silent.
 */
#include "platform/user_notices.h"

#include "platform/port_slot.h"

namespace {

class Silent final : public UserNotices {
public:
    void show(const Notice&) override {}
    void dismiss(const QString&) override {}
    void clearAll() override {}
    bool isShowing() const override { return false; }
};

}  // namespace

UserNotices& UserNotices::get() {
    // The pair of template arguments must match the one in install(); another pair would name a
    // different PortSlot class.
    return PortSlot<UserNotices, Silent>::get();
}

void UserNotices::install(std::unique_ptr<UserNotices> notices) {
    PortSlot<UserNotices, Silent>::install(std::move(notices));
}

void UserNotices::success(const QString& message, const QString& title) {
    tell(Notice::success(message, title));
}

void UserNotices::error(const QString& message, const QString& title) {
    tell(Notice::error(message, title));
}

Notice Notice::success(const QString& message, const QString& title) {
    return Notice{NoticeLook::success, title, message};
}

Notice Notice::error(const QString& message, const QString& title) {
    return Notice{NoticeLook::error, title, message};
}
