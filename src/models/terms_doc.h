#pragma once

#include <QString>

// The terms and conditions shown in the support centre.
struct TermsDoc {
    QString title;
    QString body;

    bool operator==(const TermsDoc&) const = default;
};
