// ovra-fuzz: a bounded, repeatable run of every reader of server answers.
//
//   ovra-fuzz [--runs N] [--seed S] [--jobs J] [--corpus DIR] [--faults DIR] [--list] [READER...]
//   ovra-fuzz --replay FILE READER
//
// Each reader runs in a process of its own (so that one fault does not hide the others): first
// its corpus as it is, then N inputs mutated from it, the same inputs for the same seed. A fault
// ends that reader's process with a report on the error output; the closing line counts them.

#include "fuzz_reader.h"
#include "mutator.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#ifndef OVRA_FUZZ_CORPUS_DIR
// A relative path is looked up from the working folder, so without a build setting or --corpus the
// program must be started from the folder that holds tests/.
#define OVRA_FUZZ_CORPUS_DIR "tests/fuzz/corpus"
#endif

namespace {

struct Options {
    long long runs = 20000;
    std::uint64_t seed = 1;
    int jobs = 1;
    QString corpus = QStringLiteral(OVRA_FUZZ_CORPUS_DIR);
    QStringList readers;
    QString replay;
    QString faults = QStringLiteral(".");
    bool list = false;
};

// Status 2 stays apart from the 1 that runAll returns when a reader had a fault. A failed pipe or
// fork ends the run this way too.
[[noreturn]] void usage(const char* why) {
    std::fprintf(stderr,
                 "ovra-fuzz: %s\n"
                 "usage: ovra-fuzz [--runs N] [--seed S] [--jobs J] [--corpus DIR] [--faults DIR] "
                 "[--list] [READER...]\n"
                 "       ovra-fuzz --replay FILE READER\n",
                 why);
    std::exit(2);
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Taking a value moves i onto it, so the loop's own ++i then steps past it. For "--runs 50
        // a", 50 is consumed here and only "a" becomes a reader name.
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) usage("a value is missing");
            return argv[++i];
        };
        if (arg == "--runs")
            o.runs = std::atoll(value());
        else if (arg == "--seed")
            o.seed = std::strtoull(value(), nullptr, 10);
        else if (arg == "--jobs")
            o.jobs = std::max(1, std::atoi(value()));
        else if (arg == "--corpus")
            o.corpus = QString::fromLocal8Bit(value());
        else if (arg == "--faults")
            o.faults = QString::fromLocal8Bit(value());
        else if (arg == "--replay")
            o.replay = QString::fromLocal8Bit(value());
        else if (arg == "--list")
            o.list = true;
        else if (!arg.empty() && arg[0] == '-')
            usage("unknown option");
        else
            o.readers << QString::fromLocal8Bit(argv[i]);
    }
    return o;
}

QList<QByteArray> corpusOf(const Options& o, const Fuzz::Reader& reader) {
    QList<QByteArray> items;
    const QDir dir(QDir(o.corpus).filePath(QString::fromLatin1(reader.corpus)));
    // Sorting by name fixes the order in which the mutator receives the items, which the same seed
    // needs to give the same inputs. Files that cannot be opened are left out.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) items.append(file.readAll());
    }
    return items;
}

// One reader, in this process. Returns the number of inputs run.
long long runReader(const Options& o, const Fuzz::Reader& reader) {
    // Runs after the fork, so each child has its own application object, temporary folder and
    // session; the parent never creates them.
    Fuzz::setUp();
    const QList<QByteArray> corpus = corpusOf(o, reader);
    if (corpus.isEmpty()) {
        std::fprintf(stderr, "fuzz: reader %s has no corpus in %s/%s\n", reader.name,
                     qPrintable(o.corpus), reader.corpus);
        // The parent takes any exit status but 0 as a fault, so a missing corpus shows up as a
        // report instead of a quick, empty success.
        std::exit(3);
    }
    long long count = 0;
    for (const QByteArray& item : corpus) {
        const Fuzz::Input input(item);
        // Set before the run, so that a crash inside the reader can still be tied to this input.
        // Only the pointer is kept, which is why each input must live until its run is over.
        Fuzz::setCurrent(&reader, &input);
        reader.run(input);
        ++count;
    }
    // The seed and the reader's name pick the sequence, so one reader's inputs do not depend on
    // which other readers run.
    std::uint64_t nameHash = 0xcbf29ce484222325ull;  // FNV-1a
    for (const char* c = reader.name; *c; ++c)
        nameHash = (nameHash ^ std::uint8_t(*c)) * 0x100000001b3ull;
    // The hash wraps modulo 2^64, and the XOR mixes it with the seed. Neither --jobs nor the order
    // of the readers enters into it, so those can change without changing a reader's inputs.
    Mutator mutator(o.seed ^ nameHash, corpus);
    // With --runs 0 this loop is skipped and only the corpus is read.
    for (long long i = 0; i < o.runs; ++i) {
        const Fuzz::Input input = mutator.next();
        Fuzz::setCurrent(&reader, &input);
        reader.run(input);
        ++count;
    }
    // The last input is already destroyed here. Clearing the pointers keeps a fault during
    // tearDown from describing a dead object.
    Fuzz::setCurrent(nullptr, nullptr);
    Fuzz::tearDown();
    return count;
}

// A running reader as the parent sees it: the read end of its pipe and a clock started just after
// the fork.
struct Child {
    const Fuzz::Reader* reader;
    int pipe;
    QElapsedTimer clock;
};

struct Outcome {
    long long inputs = 0;
    bool fault = false;
    double seconds = 0;
};

// Keeps up to o.jobs children alive, waits for whichever ends first, records its outcome and
// refills the free place. With 5 readers and 2 jobs, two start at once and one more after each of
// the first three ends.
int runAll(const Options& o, const std::vector<const Fuzz::Reader*>& readers) {
    std::printf(
        "fuzz: seed %llu, %lld mutated inputs per reader after its corpus, %zu readers, %d at a "
        "time\n",
        static_cast<unsigned long long>(o.seed), o.runs, readers.size(), o.jobs);
    // Text still buffered at the fork would be copied into the child and printed again when its
    // std::exit flushes stdout. The flush after each result line serves the same end.
    std::fflush(stdout);
    std::map<pid_t, Child> running;
    std::map<const Fuzz::Reader*, Outcome> outcomes;
    size_t next = 0;
    while (next < readers.size() || !running.empty()) {
        while (next < readers.size() && int(running.size()) < o.jobs) {
            const Fuzz::Reader* reader = readers[next++];
            int fds[2];
            if (::pipe(fds) != 0) usage("no pipe");
            const pid_t pid = ::fork();
            if (pid < 0) usage("no fork");
            if (pid == 0) {
                ::close(fds[0]);
                const long long count = runReader(o, *reader);
                const std::string line = std::to_string(count);
                // The count is sent only after every input has run, so a child that dies midway
                // leaves the pipe empty.
                if (::write(fds[1], line.data(), line.size()) < 0) std::_Exit(4);
                ::close(fds[1]);
                // The child must end here; going on would let it fork readers from its own copy of
                // the parent's loop.
                std::exit(0);
            }
            ::close(fds[1]);
            Child child{reader, fds[0], {}};
            child.clock.start();
            running.emplace(pid, child);
        }
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) break;
        auto it = running.find(done);
        if (it == running.end()) continue;
        Child& child = it->second;
        char buffer[64] = {};
        // Reading after the child has ended cannot block: the count is far smaller than a pipe's
        // buffer, and the parent has closed its own write end, so an empty pipe reads as end of
        // file. The byte held back keeps the text zero-terminated for atoll.
        const ssize_t n = ::read(child.pipe, buffer, sizeof buffer - 1);
        ::close(child.pipe);
        Outcome& outcome = outcomes[child.reader];
        outcome.seconds = double(child.clock.elapsed()) / 1000.0;
        // A signal, a status other than 0 or a missing count each make a fault. An abort from
        // Fuzz::report fails WIFEXITED, and a reader without a corpus exits with 3.
        outcome.fault = !(WIFEXITED(status) && WEXITSTATUS(status) == 0) || n <= 0;
        // A reader that faults on its 500th input is listed with 0 inputs, since its count was
        // never sent, and adds nothing to the total.
        outcome.inputs = n > 0 ? std::atoll(buffer) : 0;
        std::printf("  %-44s %8lld inputs  %d reports  %6.1f s\n", child.reader->name,
                    outcome.inputs, outcome.fault ? 1 : 0, outcome.seconds);
        std::fflush(stdout);
        running.erase(it);
    }
    long long total = 0;
    int faults = 0;
    for (const auto& [reader, outcome] : outcomes) {
        total += outcome.inputs;
        faults += outcome.fault ? 1 : 0;
    }
    std::printf("fuzz: %zu readers, %lld inputs, %d reports\n", readers.size(), total, faults);
    if (faults) {
        std::printf("fuzz: readers with a report:");
        // Walks the sorted list and not the map, whose order follows the addresses of the readers.
        for (const auto* reader : readers)
            if (outcomes[reader].fault) std::printf(" %s", reader->name);
        std::printf("\n");
    }
    return faults ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    // Must come before any fork, since the children inherit the folder as a copy.
    Fuzz::setFaultFolder(o.faults);
    if (o.list) {
        for (const Fuzz::Reader& reader : Fuzz::Readers::all())
            std::printf("%s\t%s\n", reader.name, reader.corpus);
        return 0;
    }
    // A replay runs without a fork, so a fault ends this very process and the closing message is
    // printed only when there was none.
    if (!o.replay.isEmpty()) {
        if (o.readers.size() != 1) usage("--replay needs one reader");
        const Fuzz::Reader* reader = Fuzz::Readers::find(o.readers.first());
        if (!reader) usage("no such reader");
        QFile file(o.replay);
        if (!file.open(QIODevice::ReadOnly)) usage("cannot read the file to replay");
        const Fuzz::Input input(file.readAll());
        Fuzz::setUp();
        // The saved file holds the bytes but not the status they were answered with, so all of the
        // reader's statuses are tried.
        Fuzz::setEveryStatus(true);
        Fuzz::setCurrent(reader, &input);
        reader->run(input);
        Fuzz::tearDown();
        std::printf("fuzz: %s read the input without a fault\n", reader->name);
        return 0;
    }
    std::vector<const Fuzz::Reader*> chosen;
    if (o.readers.isEmpty()) {
        // These pointers lead into the registry's vector, so no reader may be registered from here
        // on: growth could move the elements.
        for (const Fuzz::Reader& reader : Fuzz::Readers::all()) chosen.push_back(&reader);
    } else {
        for (const QString& name : o.readers) {
            const Fuzz::Reader* reader = Fuzz::Readers::find(name);
            if (!reader)
                usage(
                    qPrintable(QStringLiteral("no reader named %1 (--list names them)").arg(name)));
            chosen.push_back(reader);
        }
    }
    if (chosen.empty()) usage("no readers are registered");
    // Readers register during static initialisation, whose order across source files is not fixed.
    // Sorting gives the same order of starts and of names in every build.
    std::sort(chosen.begin(), chosen.end(), [](const Fuzz::Reader* a, const Fuzz::Reader* b) {
        return std::strcmp(a->name, b->name) < 0;
    });
    return runAll(o, chosen);
}
