#pragma once

#include <QString>

// The privacy policy shown in the support centre.
struct PolicyDoc {
    QString title;
    QString body;

    bool operator==(const PolicyDoc&) const = default;
};
