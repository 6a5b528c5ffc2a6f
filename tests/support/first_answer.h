#pragma once

#include "dev_server.h"
#include "support/server_answers.h"

#include <QString>

// How the server answers a write the test presses once: the ways its answer can go wrong after
// the request left, and a plain refusal to tell them from.
namespace FirstAnswer {

enum class Kind {
    DroppedAfterStoring,     // carried out, then the connection closes unanswered
    RedirectedAfterStoring,  // carried out, then "303 See Other"
    ResetBeforeStoring,      // the connection closes once the request is read, before it is
                             // carried out
    Refused500,              // answered 500: not carried out, and the client knows it
};

// Whether the server holds the write after such an answer.
inline bool stores(Kind kind) {
    return kind == Kind::DroppedAfterStoring || kind == Kind::RedirectedAfterStoring;
}

// Whether the client cannot know what became of the write.
inline bool unknown(Kind kind) {
    return kind != Kind::Refused500;
}

// The row names of the kinds, for a test's table.
inline const char* name(Kind kind) {
    switch (kind) {
        case Kind::DroppedAfterStoring:
            return "dropped after storing";
        case Kind::RedirectedAfterStoring:
            return "303 after storing";
        case Kind::ResetBeforeStoring:
            return "reset before storing";
        case Kind::Refused500:
            break;
    }
    return "500";
}
inline constexpr Kind kAll[] = {Kind::DroppedAfterStoring, Kind::RedirectedAfterStoring,
                                Kind::ResetBeforeStoring, Kind::Refused500};

// Until the overrides are cleared, `method` `pattern` is answered as `kind` says.
inline void answer(DevServer* server, const QString& method, const QString& pattern, Kind kind) {
    switch (kind) {
        case Kind::DroppedAfterStoring:
            ServerAnswers::loseAfterStoring(server, method, pattern, ServerAnswers::Lost::Dropped);
            return;
        case Kind::RedirectedAfterStoring:
            ServerAnswers::loseAfterStoring(server, method, pattern,
                                            ServerAnswers::Lost::Redirected);
            return;
        case Kind::ResetBeforeStoring:
            server->override(method, pattern, [](const DevRequest&, DemoState&) {
                return DevResponse::unanswered();
            });
            return;
        case Kind::Refused500:
            server->override(method, pattern, [](const DevRequest&, DemoState&) {
                return DevResponse::error(500, QStringLiteral("Server error"));
            });
            return;
    }
}

}  // namespace FirstAnswer
