/*
 * Builds the sentences for a save whose answer was lost by putting the setting's names into fixed
 * patterns. tells() gathers them into the set that a ReadBackStep uses, so a form supplies only
 * its notices and the value to show.
 */
#include "controllers/settings/save_words.h"

#include "controllers/reread_before_write.h"

using namespace Qt::Literals::StringLiterals;

namespace {
QString capitalised(QString text) {
    // Turns "the time zone" into "The time zone" for the start of a sentence. The test matters
    // because an empty string has no first character to write to.
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}
}  // namespace

QString SaveWords::unknownText() const {
    return u"No answer came through; %1 may have been saved. Press %2 to check: it is sent again "
           u"only if it was not saved."_s.arg(m_names.what, m_names.button);
}

QString SaveWords::notReadWords() const {
    return u"%1 could not be read again, so nothing was sent. Please try again."_s.arg(
        capitalised(m_names.what));
}

QString SaveWords::notReadText() const {
    return ReadBackStep::notReadText(notReadWords(), m_names.change);
}

ReadBackStep::Tells SaveWords::tells(const Notice& done, const Notice& failed,
                                     const QString& shown) const {
    // The notRead entry takes the bare sentence, since the name of the earlier change travels
    // separately in .earlier.
    return {.done = done,
            .failed = failed,
            .earlier = m_names.change,
            .notRead = notReadWords(),
            .found = storedText(shown),
            .unknown = unknownText(),
            .notStored = [](const WriteOutcome& o) { return o.reason(); }};
}

QString SaveWords::storedText(const QString& shown) const {
    // Without a value to show, the sentence names only the change.
    if (shown.isEmpty())
        return u"Your %1 was stored. Nothing was sent again."_s.arg(m_names.change);
    return RereadBeforeWrite::ownChangeText(m_names.change, m_names.what, shown);
}
