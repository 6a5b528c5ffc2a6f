#pragma once

class QAbstractScrollArea;

// The one scroll bar look of the program's lists and scrolling strips: thin and arrowless, a grey
// handle on the ground under it (the groove is not painted), darker while the pointer is over it.
// The handle stands where the view is, so a list at its top shows its bar's handle at the top,
// and the bar does not read as part of the content.
void slimScrollBars(QAbstractScrollArea* area);
