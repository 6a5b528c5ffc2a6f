/*
 * Lays out the pager line and passes its two clicks on as signals. It keeps no page number: the
 * owner moves the page and then calls setPosition() to bring the buttons in step.
 */
#include "views/users_roles/widget/pager_bar.h"

#include "views/users_roles/widget/users_roles_kit.h"

#include <QHBoxLayout>
#include <QPushButton>

PagerBar::PagerBar(QWidget* middle, const QString& previousLabel, QWidget* parent)
    : QWidget(parent), m_middle(middle) {
    setObjectName(QStringLiteral("pagerBar"));
    m_previous = UsersRolesKit::pagerButton(previousLabel, false, this);
    m_previous->setObjectName(QStringLiteral("pagerPrevious"));
    m_next = UsersRolesKit::pagerButton(QStringLiteral("Next"), true, this);
    m_next->setObjectName(QStringLiteral("pagerNext"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 16);
    row->addWidget(m_previous);
    row->addStretch(1);
    row->addWidget(middle);
    row->addStretch(1);
    row->addWidget(m_next);
    connect(m_previous, &QPushButton::clicked, this, &PagerBar::previousTapped);
    connect(m_next, &QPushButton::clicked, this, &PagerBar::nextTapped);
}

void PagerBar::setPosition(int page, int totalPages) {
    // On page 1 of 1 both buttons are off, on page 2 of 3 both are on.
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < totalPages);
}
