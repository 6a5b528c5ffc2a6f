#include "repo/product/product_repo.h"

#include "platform/api_config.h"
#include "platform/session_epoch.h"
#include "repo/api_call.h"
#include "repo/failure_text.h"
#include "repo/malformed_response.h"
#include "repo/product/product_list_answer.h"
#include "utils/app_error.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <algorithm>
#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {
struct Join;

// One load of the list, which every caller that comes while it runs waits for. It hands each
// waiter its own reference to the result; once done it keeps the outcome only for a caller that
// was still on its way to waiting (a load can end before its first caller waits, when the answer
// comes back at once), and goes with the last of them.
struct SharedLoad {
    QString base;
    QString token;
    quint64 changesSent = 0;  // HttpClient::changesSent() when it started
    quint64 session = 0;      // SessionEpoch::current() when it started: its answer is that session's
    bool done = false;
    ProductCatalogue::Ref catalogue;  // once done
    std::exception_ptr error;         // once done
    std::vector<Join*> waiters;       // suspended and not resumed yet
};

std::shared_ptr<SharedLoad>& running() {
    static std::shared_ptr<SharedLoad> load;
    return load;
}

// Every load started since the program began, for the program's end (main thread only).
std::vector<std::weak_ptr<SharedLoad>>& started() {
    static std::vector<std::weak_ptr<SharedLoad>> loads;
    return loads;
}

// Set once the application is going away: no load starts any more.
bool& programEnding() {
    static bool ending = false;
    return ending;
}

// Waits for a running load; lives in the waiting coroutine until it is resumed.
struct Join {
    std::shared_ptr<SharedLoad> load;
    std::coroutine_handle<> waiter;
    ProductCatalogue::Ref catalogue;
    std::exception_ptr error;

    bool await_ready() const noexcept { return load->done; }
    void await_suspend(std::coroutine_handle<> handle) {
        waiter = handle;
        load->waiters.push_back(this);
    }
    ProductCatalogue::Ref await_resume() {
        if (!waiter) {  // the load had ended before this caller came to wait
            catalogue = load->catalogue;
            error = load->error;
        }
        if (error) std::rethrow_exception(error);
        return std::move(catalogue);
    }
};

// What the worker hands back: the catalogue, or why there is none.
struct Built {
    ProductCatalogue::Ref catalogue;
    std::exception_ptr error;
};

// The bytes of an answer as they came: its body, or the buffer a bulk answer arrived in.
struct AnswerBytes {
    QByteArray body;
    QSharedPointer<char> bulk;
    qint64 bulkSize = 0;
};

Built build(int status, AnswerBytes answer, QString base) {
    try {
        ProductReadContext context(std::move(base));
        // A bulk answer is read where it lies; nothing read from it keeps a reference to it.
        QByteArray bytes = answer.bulk
                               ? QByteArray::fromRawData(answer.bulk.data(), answer.bulkSize)
                               : std::exchange(answer.body, {});
        QList<Product> products = ProductListAnswer::read(status, bytes, context);
        bytes = QByteArray();  // the answer goes before the index is made
        answer = {};
        return {ProductCatalogue::make(std::move(products)), {}};
    } catch (...) {
        return {nullptr, std::current_exception()};
    }
}

// Records the outcome and hands it to every waiter; they are resumed by resumeWaiters.
void settle(SharedLoad& load, Built built) {
    load.done = true;
    load.catalogue = std::move(built.catalogue);
    load.error = std::move(built.error);
    if (running().get() == &load) running().reset();
    for (Join* join : load.waiters) {
        join->catalogue = load.catalogue;
        join->error = load.error;
    }
}

// Resumes the waiters one by one; one that starts or ends another wait meanwhile is safe, as each
// leaves the list before it runs on.
void resumeWaiters(std::shared_ptr<SharedLoad> load) {
    while (!load->waiters.empty()) {
        const std::coroutine_handle<> waiter = load->waiters.front()->waiter;
        load->waiters.erase(load->waiters.begin());
        waiter.resume();
    }
}

// Resumes the first waiter, and the next one in the next turn of the event loop: each shows the
// new list on its own pages, and the screen answers between them.
void resumeNextWaiter(std::shared_ptr<SharedLoad> load) {
    if (load->waiters.empty()) return;
    const std::coroutine_handle<> waiter = load->waiters.front()->waiter;
    load->waiters.erase(load->waiters.begin());
    if (!load->waiters.empty())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [load] { resumeNextWaiter(load); },
            Qt::QueuedConnection);
    waiter.resume();
}

// Ends a load; the waiters are resumed from the event loop, never from inside the coroutine that
// ended it. A load the program's end has already let go of drops what came late.
void finish(const std::shared_ptr<SharedLoad>& load, Built built) {
    if (load->done) return;
    settle(*load, std::move(built));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [load] { resumeNextWaiter(load); }, Qt::QueuedConnection);
}

// Reads the answer and builds the index on a worker, and hands the outcome back on the main
// thread. The hand-over owns what it carries: should the program end before it is delivered, it
// is deleted with what it carries, and nothing waits on it (the program's end has let the waiters
// go). The application outlives the worker: it waits for the pool before it goes.
void readOnWorker(std::shared_ptr<SharedLoad> load, int status, AnswerBytes answer) {
    QObject* app = QCoreApplication::instance();
    QString base = load->base;
    QThreadPool::globalInstance()->start([app, load = std::move(load), status,
                                          answer = std::move(answer),
                                          base = std::move(base)]() mutable {
        Built built = build(status, std::exchange(answer, {}), std::move(base));
        QMetaObject::invokeMethod(
            app,
            [load = std::move(load), built = std::move(built)]() mutable {
                finish(load, std::move(built));
            },
            Qt::QueuedConnection);
    });
}

QCoro::Task<void> run(std::shared_ptr<SharedLoad> load) {
    try {
        ApiResponse response = co_await HttpClient::send(ApiRequest::get(u"/api/products"_s)
                                                             .sending(ApiHeaders::json())
                                                             .token(load->token)
                                                             .bulkAnswer());
        if (load->done) co_return;  // the program ended meanwhile
        ApiCall::requireAnswer(response);
        readOnWorker(load, response.status,
                     {std::exchange(response.body, {}), std::exchange(response.bulkBody, {}),
                      response.bulkSize});
    } catch (...) {
        finish(load, {nullptr, std::current_exception()});
    }
}

// At the program's end every caller still waiting for a load gets its outcome at once: the answer
// if it came, else a failure. Their coroutines end and free what they hold; a hand-over still on
// its way is dropped with the application.
void letWaitersGo() {
    programEnding() = true;
    running().reset();
    for (const std::weak_ptr<SharedLoad>& weak : std::exchange(started(), {})) {
        const std::shared_ptr<SharedLoad> load = weak.lock();
        if (!load) continue;
        if (!load->done)
            settle(*load,
                   {nullptr, std::make_exception_ptr(AppError(u"The program is closing"_s))});
        resumeWaiters(load);
    }
}

void startLoad(std::shared_ptr<SharedLoad> load) {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        qAddPostRoutine(letWaitersGo);
    }
    std::vector<std::weak_ptr<SharedLoad>>& loads = started();
    std::erase_if(loads, [](const std::weak_ptr<SharedLoad>& weak) { return weak.expired(); });
    loads.push_back(load);
    running() = load;
    run(std::move(load));
}
}  // namespace

QCoro::Task<QList<Product>> ProductRepo::fetchProducts() const {
    return getAllProducts();
}

QCoro::Task<QList<Product>> ProductRepo::getAllProducts() {
    const ProductCatalogue::Ref catalogue = co_await loadCatalogue();
    co_return catalogue->products;
}

QCoro::Task<ProductCatalogue::Ref> ProductRepo::loadCatalogue(Sharing sharing) {
    const QString token = ApiCall::requireToken();
    const QString base = ApiConfig::baseUrl();
    std::shared_ptr<SharedLoad> load = running();
    if (sharing == Sharing::SendNew || !load || load->done || load->token != token ||
        load->base != base || load->changesSent != HttpClient::changesSent() ||
        load->session != SessionEpoch::current()) {
        if (programEnding()) throw AppError(u"The program is closing"_s);
        load = std::make_shared<SharedLoad>();
        load->token = token;
        load->base = base;
        load->changesSent = HttpClient::changesSent();
        load->session = SessionEpoch::current();
        startLoad(load);
    }
    // A named awaiter: g++ 12 releases a temporary one's members twice across the suspension.
    Join join{std::move(load), {}, {}, {}};
    co_return co_await join;
}

QCoro::Task<TopProductsResponse> ProductRepo::fetchTopProducts() const {
    const QString token = ApiCall::requireToken();
    const ApiResponse response =
        co_await HttpClient::send(ApiRequest::get(u"/api/statistics/top-products"_s)
                                      .sending(ApiHeaders::json())
                                      .token(token));
    ApiCall::requireAnswer(response);
    const QJsonDocument body = ApiCall::decode(response);
    if (!body.isObject()) throw MalformedResponse(u"the answer is not a JSON object"_s);
    const QJsonValue data = body.object().value("data"_L1);
    if (response.isOk() && ApiCall::statusIsSuccess(body) && !data.isNull() && !data.isUndefined())
        co_return FailureText::readAnswer(
            [&] { return TopProductsResponse::fromJson(body.object()); });
    throw AppError(ApiCall::message(body).value_or(u"Failed to fetch top products"_s));
}
