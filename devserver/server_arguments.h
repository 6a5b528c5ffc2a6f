#pragma once

#include "demo_state.h"

#include <QString>
#include <QStringList>

// "--large-catalogue" seeds DemoState::kDefaultLargeCatalogueSize products, "--large-catalogue=N"
// seeds N (a whole number from 1). Takes the option out of `arguments` (the command-line parser
// has no options with an optional value) and sets `options`. False, with the reason in `error`,
// for a size that is not such a number.
bool takeLargeCatalogueOption(QStringList& arguments, DemoState::Options& options, QString* error);
