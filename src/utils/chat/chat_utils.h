#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Small helpers of the support chat: attachment paths, server addresses, preview texts and the
// time labels of the conversation list.
namespace ChatUtils {

// The preview marker of a message that is only a file.
inline const QString kAttachmentMarker = QStringLiteral("📎 Attachment");

// Whether the path (before any "?") ends with a picture extension: png, jpg, jpeg, webp or gif,
// in any letter case.
bool isImagePath(const QString& path);

// Whether the text begins with "http://" or "https://" (as written).
bool looksLikeUrl(const QString& text);

// The address of an attachment path given by the server, against the API base address `base`:
// web addresses unchanged; a path under "/support-tickets/" is served from the base followed by
// "/storage"; any other path from the base itself. Blank gives the empty text.
QString toFullUrl(const QString& path, const QString& base);

// The label of a conversation's time: "HH:mm" on the day of `now`, "Yesterday" on the day
// before, else "dd/MM/yy", all in local time; empty without a time.
QString chatTimeLabel(const std::optional<QDateTime>& time);
QString chatTimeLabel(const std::optional<QDateTime>& time, const QDateTime& now);

// Whether a message text stands for a file: "attachment" in any case, surrounding spaces aside.
bool isAttachmentPlaceholder(const QString& text);

// The first `max` characters of `text`, followed by "…" when it was longer and `ellipsis` is
// set. Characters are counted as code points, so a character outside the basic plane is never
// split.
QString cut(const QString& text, int max, bool ellipsis = true);

// The part of a server path after its last "/" (the whole path without one).
QString lastSegment(const QString& path);

}  // namespace ChatUtils
