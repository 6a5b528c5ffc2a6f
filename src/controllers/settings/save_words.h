#pragma once

#include "controllers/read_back_step.h"
#include "platform/user_notices.h"

#include <QString>

// How a save of one of the settings (the business profile, the threshold, the time zone, the
// currency) is told when its answer was lost, in the same words on every form. Whether such a
// save is in doubt is kept in the form's WriteDoubt: the next press reads the setting first, and
// sends nothing when the server holds what it would send already.
class SaveWords {
public:
    struct Names {
        QString what;    // the setting: "the time zone"
        QString change;  // the user's save of it: "time zone change"
        QString button;  // the press that checks: "Save changes"
    };

    explicit SaveWords(Names names) : m_names(std::move(names)) {}

    const QString& what() const { return m_names.what; }
    // "No answer came through; the time zone may have been saved. Press Save changes to check: it
    // is sent again only if it was not saved."
    QString unknownText() const;
    // "The time zone could not be read again, so nothing was sent. Please try again. Your earlier
    // time zone change may have been stored: it is checked before anything is sent."
    QString notReadText() const;
    // "Your time zone change was stored: the time zone is now <shown>. Nothing was sent again."
    // Without `shown`: "Your business profile change was stored. Nothing was sent again."
    QString storedText(const QString& shown = {}) const;

    // The words of a save that reads the setting back first (ReadBackStep), on notices of the
    // looks and title given: the earlier save found stored shows `shown` (storedText), a save not
    // stored its reason.
    ReadBackStep::Tells tells(const Notice& done, const Notice& failed,
                              const QString& shown = {}) const;

private:
    // "The time zone could not be read again, so nothing was sent. Please try again."
    QString notReadWords() const;

    Names m_names;
};
