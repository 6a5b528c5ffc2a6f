/*
 * Builds the shared FAQ layout as Desktop and names the widget.
 */
#include "views/contact_support/layouts/faq/faq_desktop.h"

FaqDesktop::FaqDesktop(QWidget* parent) : FaqLayout(SupportKit::Variant::Desktop, parent) {
    setObjectName(QStringLiteral("faqDesktop"));
}
