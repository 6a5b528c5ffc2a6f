// ovra-devserver: the local REST server with demo data.
#include "dev_server.h"
#include "server_arguments.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

#include <pthread.h>

// The main thread runs no event loop: it reads the options, starts the server and then sleeps
// until a stop signal arrives. The application object is still needed, because
// QCoreApplication::arguments() below reads from it. The exit status is 1 for a bad catalogue size
// or a failed start, and 0 after an orderly stop.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local REST server of Ovra with demo data"));
    parser.addHelpOption();
    QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Address to listen on."),
                            QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on."),
                            QStringLiteral("port"), QStringLiteral("8787"));
    // Read before the parser, which knows no option with an optional value; listed for --help.
    QCommandLineOption large(
        QStringLiteral("large-catalogue"),
        QStringLiteral(
            "Seed many products (for benchmarks): 20,000, or N with --large-catalogue=N."));
    QCommandLineOption password(
        QStringLiteral("demo-password"),
        QStringLiteral("Password of the demo accounts (default: OVRA_DEMO_PASSWORD or Ovra@2026)."),
        QStringLiteral("password"));
    QCommandLineOption hostile(
        QStringLiteral("hostile-text"),
        QStringLiteral("Hand out this text in place of every name, address, description and "
                       "message (to see how the client shows markup or odd texts)."),
        QStringLiteral("text"));
    parser.addOptions({host, port, large, password, hostile});
    DemoState::Options options;
    QStringList arguments = QCoreApplication::arguments();
    QString wrong;
    if (!takeLargeCatalogueOption(arguments, options, &wrong)) {
        QTextStream(stderr) << "ovra-devserver: " << wrong << '\n';
        return 1;
    }
    // Gets the edited list, not the one from the application. process() ends the program itself
    // for --help and for an unknown option, so no server has been created at that point.
    parser.process(arguments);

    const QString envPassword = qEnvironmentVariable("OVRA_DEMO_PASSWORD");
    // The option wins over the environment, and the environment over the default in
    // DemoState::Options. isSet() also accepts an option given with an empty value, while an empty
    // variable counts as unset.
    if (parser.isSet(password))
        options.demoPassword = parser.value(password);
    else if (!envPassword.isEmpty())
        options.demoPassword = envPassword;

    // Makes forgotPassword write each code to stdout, since no mail is sent.
    options.printResetCodes = true;

    // SIGINT and SIGTERM are taken by this thread alone, with sigwait below: the server's
    // threads, started after this, inherit the blocked set.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must run before the server is created. A thread with these signals unblocked could receive
    // one with its default action, which ends the process before server.stop() is reached.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    DevServer server(options);
    if (!server.start(parser.value(host), parser.value(port).toInt())) {
        QTextStream(stderr) << "ovra-devserver: cannot listen on " << parser.value(host) << ':'
                            << parser.value(port) << " (is another server using that port?)\n";
        return 1;
    }
    if (parser.isSet(hostile)) server.setHostileText(parser.value(hostile));
    QTextStream out(stdout);
    out << "ovra-devserver listening on http://" << parser.value(host) << ':' << server.port()
        << '\n'
        << "demo accounts (password " << options.demoPassword << "):\n"
        << "  admin    " << DemoState::kAdminEmail << '\n'
        << "  cashier  " << DemoState::kCashierEmail << '\n'
        << "  admin    " << DemoState::kOtherAdminEmail << "  (a second business, Kola Hardware)\n"
        << "password-reset codes are printed here, in place of the e-mail the service sends\n";
    if (options.largeCatalogue) out << "catalogue: " << options.largeCatalogueSize << " products\n";
    // sigwait blocks next, so without this flush the address and accounts could stay in the
    // stream's buffer until shutdown.
    out.flush();
    int received = 0;
    // The signal is consumed here without a handler, so the shutdown below is ordinary code, free
    // of the limits on signal handlers.
    sigwait(&stopSignals, &received);
    server.stop();
    out << "ovra-devserver stopped\n";
    return 0;
}
