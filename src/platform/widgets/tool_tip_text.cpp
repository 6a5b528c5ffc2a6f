#include "platform/widgets/tool_tip_text.h"

QString ToolTipText::plain(const QString& text) {
    if (text.isEmpty()) return {};
    // Escaped alone, a text without a tag would be read as plain and show "&amp;": the <qt> tag
    // makes every tool tip made here rich, so the escapes always turn back into the characters.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return QLatin1String("<qt>") + escaped + QLatin1String("</qt>");
}
