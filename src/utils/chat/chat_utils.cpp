/*
 * Stateless helpers that classify attachment paths, complete them into addresses and shorten or
 * date the texts of a conversation. The path checks are plain prefix and suffix matches on the
 * text, so nothing is opened or looked up.
 */
#include "utils/chat/chat_utils.h"

#include "helpers/date_format.h"

using namespace Qt::Literals::StringLiterals;

namespace ChatUtils {

bool isImagePath(const QString& path) {
    // Cutting at the first "?" and lowering the case lets "a.PNG?v=2" match ".png".
    const QString bare = path.section(u'?', 0, 0).toLower();
    for (const auto ext : {".png"_L1, ".jpg"_L1, ".jpeg"_L1, ".webp"_L1, ".gif"_L1})
        if (bare.endsWith(ext)) return true;
    return false;
}

bool looksLikeUrl(const QString& text) {
    return text.startsWith("http://"_L1) || text.startsWith("https://"_L1);
}

QString toFullUrl(const QString& raw, const QString& base) {
    QString path = raw.trimmed();
    if (path.isEmpty()) return {};
    // Must run before the slash is added, or a full web address would gain a leading slash and be
    // joined to the base.
    if (looksLikeUrl(path)) return path;
    if (!path.startsWith(u'/')) path.prepend(u'/');
    // With base "B", "support-tickets/1.png" becomes "B/storage/support-tickets/1.png".
    if (path.startsWith("/support-tickets/"_L1)) return base + "/storage"_L1 + path;
    return base + path;
}

QString chatTimeLabel(const std::optional<QDateTime>& time) {
    return chatTimeLabel(time, QDateTime::currentDateTime());
}

QString chatTimeLabel(const std::optional<QDateTime>& time, const QDateTime& now) {
    if (!time || !time->isValid()) return {};
    const QDateTime local = time->toLocalTime();
    const QDate today = now.toLocalTime().date();
    if (local.date() == today) return DateFormat::clock(local);
    const QDateTime midnight = today.startOfDay();
    if (local.date() == midnight.addSecs(-24 * 3600).date()) return u"Yesterday"_s;
    return DateFormat::dayMonthShortYear(local);
}

bool isAttachmentPlaceholder(const QString& text) {
    return text.trimmed().compare("attachment"_L1, Qt::CaseInsensitive) == 0;
}

QString cut(const QString& text, int max, bool ellipsis) {
    qsizetype units = 0;
    int counted = 0;
    while (units < text.size() && counted < max) {
        // A surrogate pair is two units but one character; a lone surrogate counts by itself.
        const bool pair = text.at(units).isHighSurrogate() && units + 1 < text.size() &&
                          text.at(units + 1).isLowSurrogate();
        units += pair ? 2 : 1;
        ++counted;
    }
    // Reaching the end means nothing was cut: "abc" with max 3 stays whole, with max 2 it gives
    // "ab…".
    if (units >= text.size()) return text;
    return ellipsis ? text.left(units) + u'…' : text.left(units);
}

QString lastSegment(const QString& path) {
    return path.section(u'/', -1);
}

}  // namespace ChatUtils
