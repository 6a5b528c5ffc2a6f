#pragma once

// One table for every write of the program: each write (a sale, a payment, a form's save, a
// delete, ...) is pressed as its user presses it while it fails in one of the ways the network
// or the server makes a write fail, and the same checks run on every row:
// - how many requests of the write left the client for the one press;
// - what the server holds afterwards;
// - the class of outcome the user is told: a stored write never as failed or refused, a write
//   whose answer was lost never as saved, a write that was not stored never as "may have been";
// - the words: never the operating system's reason ("Connection refused") nor an "Exception: ";
// - what the next press does: after a lost answer a create asks first and "Don't send" sends
//   nothing, an update or a delete reads first and sends nothing when the change is there; after
//   a write that was not stored it sends once.
// Each area's test file lists its writes (WriteFaults::Write) and runs this table over them.

#include "dev_server.h"
#include "support/test_env.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace WriteFaults {

// How the write fails.
enum class Fault {
    DroppedAfterStoring,   // the server stores it, then the connection closes without an answer
    RedirectAfterStoring,  // the server stores it, then answers "303 See Other"
    ServerError,           // the server answers 500 without storing it
    ResetBeforeSending,    // the connection is reset before the request leaves
    HtmlBody,              // a 200 whose body is an HTML page (a captive portal), nothing stored
    NoConnection,          // no connection can be made
    LeftOnItsWay,          // its page is left while it is on its way; its answer is then lost
};

// One write opened on its page, as its user has it just before pressing.
class Press {
public:
    virtual ~Press() = default;
    // Makes the user's press of the write, once what it presses takes input (or calls the page's
    // controller as the press does); does not wait for its outcome. False when the press could
    // not be made.
    virtual bool press() = 0;
    // Answers what the page asks on the press's way (a confirmation), as its user does, when it
    // is on top and takes input. Called again and again while the table waits.
    virtual void answerOnTheWay() {}
    // The press has run its course: its outcome is told and nothing of it is on its way. (This
    // holds before a press as well: the table waits for what the press brings first.)
    virtual bool settled() const = 0;
    // How many times the server holds the change now: 0 when not at all.
    virtual int stored() const = 0;
    // What the page itself says now (an error line on the form); empty when nothing.
    virtual QString onPage() const { return {}; }
    // Leaves the page while the write is on its way; false when the page is still there.
    virtual bool leave();
};

struct Write {
    QString name;
    QString method;
    // The write's path as a pattern of the local server's routes ("/api/createRecord/([^/]+)").
    QString route;
    // After a lost answer, a create asks before sending again; an update or a delete reads first.
    bool create = false;
    // Its page shows a failure in its whole text form, "Exception: " and all, as the till does.
    bool showsTextForm = false;
    // Its page reads at once what became of a write whose answer was lost (the conversation it
    // went to, the list it would be in), and says these words when the read finds it stored:
    // nothing is then in doubt, so the next press neither asks nor sends it again. When the read
    // finds an update missing, it is told as not stored and the next press sends it once; a
    // create the read does not find stays unknown. Empty: the page reads nothing at once.
    QString foundWords = {};
    // Opens the page with the write ready to press; null when it could not be opened.
    std::function<std::unique_ptr<Press>(TestEnv&)> open;
    // The faults this write is tried with: all of them unless given.
    QList<Fault> faults = {};
};

// The rows: one per write and fault ("sale, dropped after storing").
void rows(const QList<Write>& writes);
// Runs the row's write through its fault and checks the table's rules (QTest failures).
void run(const QList<Write>& writes);

// The question asked before a write is sent again, when it is on top: its "Don't send" button.
QWidget* dontSendButton();

}  // namespace WriteFaults
