#pragma once

#include "platform/user_notices.h"
#include "platform/widgets/snackbar.h"

// Notices drawn as the window's snackbars.
class SnackbarNotices final : public UserNotices {
public:
    void show(const Notice& notice) override;
    void dismiss(const QString& key) override;
    void clearAll() override;
    bool isShowing() const override;

    // How a notice of `look` is drawn: the bar's options without its words.
    static Snackbar::Options drawn(NoticeLook look);
};
