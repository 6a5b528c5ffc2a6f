#include "platform/money_writes.h"

MoneyWrites& MoneyWrites::instance() {
    static MoneyWrites* writes = new MoneyWrites();
    return *writes;
}

MoneyWrites::Pending::Pending() {
    ++instance().m_count;
}

MoneyWrites::Pending::~Pending() {
    MoneyWrites& writes = instance();
    if (--writes.m_count == 0) Q_EMIT writes.settled();
}
