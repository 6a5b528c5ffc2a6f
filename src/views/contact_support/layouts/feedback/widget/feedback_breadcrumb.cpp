/*
 * Builds a one-row trail of a flat button, a chevron and the name of the current page. Only the
 * button is connected to an action; the other two are plain labels.
 */
#include "views/contact_support/layouts/feedback/widget/feedback_breadcrumb.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/widgets/navigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

FeedbackBreadcrumb::FeedbackBreadcrumb(QWidget* parent) : QWidget(parent) {
    setObjectName(u"feedbackBreadcrumb"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_back = new QPushButton(u"Contact Support"_s, this);
    m_back->setObjectName(u"breadcrumbContactSupport"_s);
    m_back->setFlat(true);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setFont(KitFont::inter(14, QFont::Medium));
    m_back->setStyleSheet(
        u"QPushButton { color: #535862; border: none; background: transparent; padding: 0; }"
        "QPushButton:hover { color: #101828; }"_s);
    // No target page is named: where the link leads is up to the navigator's goBack(), not to the
    // label.
    connect(m_back, &QPushButton::clicked, this, [] { Navigator::instance().goBack(); });
    auto* chevron = new QLabel(MaterialGlyph::text(MaterialGlyph::chevronRight), this);
    chevron->setFont(MaterialGlyph::font(18));
    chevron->setStyleSheet(u"color: #98A2B3;"_s);
    auto* here = new QLabel(u"Live Chat"_s, this);
    here->setObjectName(u"breadcrumbLiveChat"_s);
    here->setFont(KitFont::inter(14, QFont::Medium));
    here->setStyleSheet(u"color: #0635D1;"_s);
    row->addWidget(m_back);
    row->addWidget(chevron);
    row->addWidget(here);
    // Takes the spare width, so the trail stays at the left and the link does not grow beyond its
    // text.
    row->addStretch(1);
}
