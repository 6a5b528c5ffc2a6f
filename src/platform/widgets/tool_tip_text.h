#pragma once

#include <QString>

// Tool tips that show a text as it is written. Qt reads a tool tip that looks like markup as rich
// text, so a name such as "Kemi & <b>Ade</b>" or one holding an <img> tag would be drawn as markup
// (and the picture read from wherever it points). A text from the server or a person goes
// through `plain` before it becomes a tool tip; tool tips of our own need not.
namespace ToolTipText {

// `text` escaped and marked as rich text, so that every character shows as written and line
// breaks stay; empty for an empty text (no tool tip).
QString plain(const QString& text);

}  // namespace ToolTipText
