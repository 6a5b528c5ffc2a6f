#pragma once

#include "repo/write_outcome.h"

#include <QString>

// A settings save (the business profile, the threshold, the time zone, the currency) whose answer
// was lost may have been stored. It is remembered here until the next press of that save, which
// reads the setting again first: when the server already holds what the press would send, it says
// so and sends nothing; otherwise it sends. The words told on the way are the same on every form.
class SaveCheck {
public:
    struct Names {
        QString what;    // the setting: "the time zone"
        QString change;  // the user's save of it: "time zone change"
        QString button;  // the press that checks: "Save changes"
    };

    explicit SaveCheck(Names names) : m_names(std::move(names)) {}

    // After a save: an unknown outcome is remembered, any other ends the doubt.
    void settle(const WriteOutcome& outcome) { m_pending = outcome.isUnknown(); }
    // The next press reads the setting again before sending.
    bool isPending() const { return m_pending; }
    void forget() { m_pending = false; }

    // "No answer came through; the time zone may have been saved. Press Save changes to check: it
    // is sent again only if it was not saved."
    QString unknownText() const;
    // "The time zone could not be read again, so nothing was sent. Please try again."
    QString notReadText() const;
    // "Your time zone change was stored: the time zone is now <shown>. Nothing was sent again."
    // Without `shown`: "Your business profile change was stored. Nothing was sent again."
    QString storedText(const QString& shown = {}) const;

private:
    Names m_names;
    bool m_pending = false;
};
