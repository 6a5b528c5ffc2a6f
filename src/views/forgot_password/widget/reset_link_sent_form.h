#pragma once

#include "views/login/widget/auth_page_kit.h"

#include <QString>
#include <QWidget>

// The reset-link-sent page's content, shared by its three layouts: where the code went, and
// the way on to the code page or back to sign-in. Uses no controller.
class ResetLinkSentForm : public QWidget {
    Q_OBJECT
public:
    explicit ResetLinkSentForm(AuthKit::Kind kind, QWidget* parent = nullptr);
    // The address from the route arguments, as given; empty when none was given.
    QString address() const { return m_address; }

private:
    QString m_address;
};
