#pragma once

#include <QString>

// One question of the support FAQ with its answer, and whether the answer is shown.
struct FaqItem {
    QString question;
    QString answer;
    bool isOpen = false;

    bool operator==(const FaqItem&) const = default;
};
