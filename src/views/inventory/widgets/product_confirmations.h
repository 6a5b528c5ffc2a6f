#pragma once

#include <QCoroTask>

// The confirmations that guard the product actions of the inventory list and the details page.
// Each answers true only when the user pressed its confirm button.
QCoro::Task<bool> confirmDeactivate();
QCoro::Task<bool> confirmActivate();
QCoro::Task<bool> confirmDelete();
