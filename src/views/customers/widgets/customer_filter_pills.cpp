#include "views/customers/widgets/customer_filter_pills.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr CustomerFilter kOrder[] = {CustomerFilter::all, CustomerFilter::active,
                                     CustomerFilter::inactive};

QString label(CustomerFilter filter) {
    switch (filter) {
        case CustomerFilter::active:
            return u"Active"_s;
        case CustomerFilter::inactive:
            return u"Inactive"_s;
        case CustomerFilter::all:
            break;
    }
    return u"All"_s;
}

QString pillStyle(bool current) {
    return current
               ? u"QPushButton { background: %1; color: white; border: none; border-radius: 16px; padding: 0 14px; }"_s
                     .arg(AppColor::primaryColor.name())
               : u"QPushButton { background: #F6F6F6; color: #545454; border: none; border-radius: "
                 u"16px; "
                 "padding: 0 14px; } QPushButton:hover { background: #ECECEC; }"_s;
}
}  // namespace

CustomerFilterPills::CustomerFilterPills(CustomerFilter current, bool compact, QWidget* parent)
    : QWidget(parent), m_current(current) {
    setObjectName(u"customerFilterPills"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(compact ? 6 : 8);
    for (CustomerFilter filter : kOrder) {
        auto* pill = new QPushButton(label(filter), this);
        pill->setObjectName(u"customerFilterPill"_s);
        pill->setCursor(Qt::PointingHandCursor);
        pill->setFont(KitFont::inter(compact ? 12 : 13, QFont::Medium));
        pill->setFixedHeight(32);
        connect(pill, &QPushButton::clicked, this, [this, filter] { Q_EMIT chosen(filter); });
        row->addWidget(pill);
        m_pills.append(pill);
    }
    setCurrent(current);
}

void CustomerFilterPills::setCurrent(CustomerFilter current) {
    m_current = current;
    for (qsizetype i = 0; i < m_pills.size(); ++i) {
        m_pills[i]->setStyleSheet(pillStyle(kOrder[i] == current));
        m_pills[i]->setProperty("current", kOrder[i] == current);
    }
}

QPushButton* CustomerFilterPills::pill(CustomerFilter filter) const {
    return m_pills.value(qsizetype(filter));
}
