#pragma once

class QAbstractScrollArea;

// Thin, arrowless scroll bars for the scrolling strips inside the dashboard's cards, so that a
// bar does not look like part of the content.
void slimScrollBars(QAbstractScrollArea* area);
