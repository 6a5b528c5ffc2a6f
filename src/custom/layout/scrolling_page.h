#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

// The body of a main page that scrolls: `owner` gets the page background and, filling it, a
// frameless scroll area that scrolls vertically only. The result is the column of the scrolled
// content, with the page margins (AppPadding::pagePadding) and the given spacing.
QVBoxLayout* scrollingPage(QWidget* owner, const QString& scrollName, int spacing);
