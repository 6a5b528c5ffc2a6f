/*
 * Builds the shared about layout as Desktop and names the widget.
 */
#include "views/contact_support/layouts/about/about_desktop.h"

AboutDesktop::AboutDesktop(QWidget* parent) : AboutLayout(SupportKit::Variant::Desktop, parent) {
    setObjectName(QStringLiteral("aboutDesktop"));
}
