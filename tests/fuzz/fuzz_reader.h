#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

// Readers of server answers, fed arbitrary input. A reader either returns or throws an AppError
// with a sentence that is not blank; anything else (another exception, a blank sentence, a crash,
// a sanitizer report, a call that does not finish) is a fault, reported by Fuzz::report.
//
// Each file in tests/fuzz/readers/ registers the readers of one feature:
//
//     const Fuzz::Readers kReaders{
//         {"models.product", "products", Fuzz::objects([](const QJsonObject& o) { ... })},
//         {"repo.products.list", "products", Fuzz::answers([] { return
//         ProductRepo::getAllProducts(); })},
//     };
//
// The second column names the folder of real answers under tests/fuzz/corpus/ that the inputs are
// mutated from.

#include "platform/http_client.h"
#include "support/event_wait.h"
#include "utils/app_error.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Fuzz {

// One input: the bytes of an answer, or a JSON value made by the mutator (its bytes are written
// only when a reader asks for them).
class Input {
public:
    explicit Input(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    explicit Input(QJsonValue value) : m_value(std::move(value)), m_parsed(true), m_isJson(true) {}

    const QByteArray& bytes() const;
    // The JSON value of the input; false when it is not JSON (a bare value at the top counts).
    bool json(QJsonValue& out) const;

private:
    mutable std::optional<QByteArray> m_bytes;
    mutable QJsonValue m_value;
    mutable bool m_parsed = false;
    mutable bool m_isJson = false;
};

using Run = std::function<void(const Input& input)>;

struct Reader {
    const char* name;
    const char* corpus;  // folder under tests/fuzz/corpus
    Run run;
};

// Registers readers when the program starts.
class Readers {
public:
    Readers(std::initializer_list<Reader> readers);
    static const std::vector<Reader>& all();
    static const Reader* find(const QString& name);
};

// Prepares what the readers rely on: an application object, a signed-in session in a folder of
// its own, and HttpClient answering in-process with the current input. Call once per process.
void setUp();
// Lets go of what setUp registered, before the process ends.
void tearDown();

// The reader and input under test, named in every report.
void setCurrent(const Reader* reader, const Input* input);

// Names the fault, the reader and the input, saves the input as fuzz-fault-<reader>.bin in the
// folder set here (the working folder by default), and aborts.
void setFaultFolder(const QString& folder);
[[noreturn]] void report(const QString& what);

// Reports a text meant for a person that is blank.
void requireText(const QString& text, const char* what);

// Every request sent until the next call is answered with `status` and `body`.
void answerWith(int status, const QByteArray& body);

// Bounded runs answer each input under one of a reader's statuses in turn; replays and libFuzzer
// under all of them.
void setEveryStatus(bool every);
bool everyStatus();

// How the sentence of a failure is judged. The sign-in page words a blank refusal itself (from the
// field errors, else a sentence of its own), so its repository may leave the sentence blank.
enum class Sentence { required, wordedByPage };

namespace detail {
void settleFailure(const AppError& error, Sentence sentence = Sentence::required);
[[noreturn]] void foreignException(const char* what);
std::size_t nextStatusTurn();

template <class T, class Check>
QCoro::Task<void> settle(QCoro::Task<T> task, const Check& check, Sentence sentence, bool* done) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            check();
        } else {
            const T value = co_await std::move(task);
            check(value);
        }
    } catch (const AppError& error) {
        settleFailure(error, sentence);
    } catch (const std::exception& error) {
        foreignException(error.what());
    } catch (...) {
        foreignException("an exception of an unknown type");
    }
    *done = true;
}

struct NoCheck {
    template <class... T>
    void operator()(const T&...) const {}
};

// Calls `read` with the top value, and with the elements of lists and the "data" member found
// below it (three levels deep), so that list answers feed a record reader too.
template <class F>
void visitObjects(const QJsonValue& value, const F& read, int depth) {
    if (value.isObject()) {
        read(value.toObject());
        if (depth < 3)
            visitObjects(value.toObject().value(QLatin1StringView("data")), read, depth + 1);
    } else if (value.isArray() && depth < 3) {
        for (const QJsonValue& element : value.toArray()) visitObjects(element, read, depth + 1);
    }
}
}  // namespace detail

// Runs `read` and lets only AppError with a sentence through.
template <class F>
void guarded(const F& read) {
    try {
        read();
    } catch (const AppError& error) {
        detail::settleFailure(error);
    } catch (const std::exception& error) {
        detail::foreignException(error.what());
    } catch (...) {
        detail::foreignException("an exception of an unknown type");
    }
}

// A reader of a JSON value: `read(const QJsonValue&)`. Inputs that are not JSON are skipped.
template <class F>
Run json(F read) {
    return [read](const Input& input) {
        QJsonValue value;
        if (input.json(value)) guarded([&] { read(value); });
    };
}

// A reader of JSON objects: `read(const QJsonObject&)`, for the top object and the records of
// lists and "data" members below it.
template <class F>
Run objects(F read) {
    return [read](const Input& input) {
        QJsonValue value;
        if (!input.json(value)) return;
        detail::visitObjects(
            value, [&](const QJsonObject& o) { guarded([&] { read(o); }); }, 0);
    };
}

// A reader of the raw bytes of an answer: `read(const QByteArray&)`.
template <class F>
Run bytes(F read) {
    return [read](const Input& input) { guarded([&] { read(input.bytes()); }); };
}

// A repository call: `call()` returns the QCoro::Task of one call, and every request it sends is
// answered with the input as the body and one of `statuses` (all of them in turn over the run).
// The call must finish without waiting for anything else. `check(result)` looks at what a call
// returned.
template <class Call, class Check = detail::NoCheck>
Run answers(Call call, std::vector<int> statuses = {200, 422}, Check check = {},
            Sentence sentence = Sentence::required) {
    return [call, statuses, check, sentence](const Input& input) {
        const std::size_t turn = detail::nextStatusTurn();
        for (std::size_t i = 0; i < statuses.size(); ++i) {
            if (!everyStatus() && i != turn % statuses.size()) continue;
            answerWith(statuses[i], input.bytes());
            bool done = false;
            auto settled = detail::settle(call(), check, sentence, &done);
            // A call that reads its answer on a worker thread comes back through the event loop.
            const QDeadlineTimer deadline(10000);
            while (!done && !deadline.hasExpired())
                waitForEvents();
            if (!done) report(QStringLiteral("the call did not finish once it had its answer"));
        }
    };
}

}  // namespace Fuzz
