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

Notice Notice::coloured(const QString& title, const QString& message, const QColor& background,
                        const QColor& foreground, int durationMs) {
    Notice notice;
    notice.title = title;
    notice.message = message;
    notice.background = background;
    notice.foreground = foreground;
    notice.durationMs = durationMs;
    return notice;
}

Notice Notice::success(const QString& message, const QString& title) {
    Notice notice;
    notice.title = title;
    notice.message = message;
    notice.background = QColor(0x22, 0xC5, 0x5E);
    return notice;
}

Notice Notice::error(const QString& message, const QString& title) {
    Notice notice;
    notice.title = title;
    notice.message = message;
    notice.background = QColor(0xEF, 0x44, 0x44);
    return notice;
}
