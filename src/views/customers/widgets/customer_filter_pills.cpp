/*
 * Lays out one pill per filter and marks the current one. A click only reports its filter through
 * `chosen`; the mark moves when the owner calls setCurrent. The list of pills runs parallel to the
 * order table, and both are read by index.
 */
#include "views/customers/widgets/customer_filter_pills.h"

#include "custom/widgets/choice_pill.h"
#include "custom/widgets/kit_font.h"

#include <QHBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
// Must list the filters in the order of their enum values, because pill() uses the value itself as
// an index.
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

}  // namespace

CustomerFilterPills::CustomerFilterPills(CustomerFilter current, bool compact, QWidget* parent)
    : QWidget(parent), m_current(current) {
    setObjectName(u"customerFilterPills"_s);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(compact ? 6 : 8);
    for (CustomerFilter filter : kOrder) {
        auto* pill = new ChoicePill(
            label(filter),
            {QColor::fromRgb(0xF6F6F6), QColor::fromRgb(0x545454), QColor::fromRgb(0xECECEC)},
            this);
        pill->setObjectName(u"customerFilterPill"_s);
        pill->setFont(KitFont::inter(compact ? 12 : 13, QFont::Medium));
        // The filter is captured by value, so each pill reports its own.
        connect(pill, &QPushButton::clicked, this, [this, filter] { Q_EMIT chosen(filter); });
        row->addWidget(pill);
        m_pills.append(pill);
    }
    // Runs after the loop, as it marks only pills already in the list.
    setCurrent(current);
}

void CustomerFilterPills::setCurrent(CustomerFilter current) {
    m_current = current;
    for (qsizetype i = 0; i < m_pills.size(); ++i) m_pills[i]->setChosen(kOrder[i] == current);
}

ChoicePill* CustomerFilterPills::pill(CustomerFilter filter) const {
    // An index outside the list gives a null pointer rather than a failure.
    return m_pills.value(qsizetype(filter));
}
