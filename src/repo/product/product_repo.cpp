#include "repo/product/product_repo.h"

#include "platform/api_config.h"
#include "repo/api_call.h"
#include "repo/failure_text.h"
#include "repo/malformed_response.h"
#include "utils/app_error.h"
#include "repo/product/product_list_answer.h"

#include <QCoreApplication>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include <coroutine>
#include <exception>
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
    bool done = false;
    ProductCatalogue::Ref catalogue;  // once done
    std::exception_ptr error;         // once done
    std::vector<Join*> waiters;
};

std::shared_ptr<SharedLoad>& running() {
    static std::shared_ptr<SharedLoad> load;
    return load;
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

Built build(int status, QByteArray body, QString base) {
    try {
        ProductReadContext context(std::move(base));
        QList<Product> products = ProductListAnswer::read(status, body, context);
        body = QByteArray();  // the answer goes before the index is made
        return {ProductCatalogue::make(std::move(products)), {}};
    } catch (...) {
        return {nullptr, std::current_exception()};
    }
}

QCoro::Task<void> run(std::shared_ptr<SharedLoad> load) {
    Built built;
    try {
        ApiResponse response = co_await HttpClient::send(ApiRequest::get(u"/api/products"_s).asJsonCall().token(load->token));
        ApiCall::requireAnswer(response);
        built = co_await QtConcurrent::run(build, response.status, std::exchange(response.body, {}), load->base);
    } catch (...) {
        built.error = std::current_exception();
    }
    load->catalogue = built.catalogue;
    load->error = built.error;
    load->done = true;
    if (running() == load) running().reset();
    for (Join* join : std::exchange(load->waiters, {})) {
        join->catalogue = built.catalogue;
        join->error = built.error;
        // Resumed from the event loop, never from inside this coroutine.
        const std::coroutine_handle<> waiter = join->waiter;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}
}  // namespace

QCoro::Task<QList<Product>> ProductRepo::fetchProducts() const { return getAllProducts(); }

QCoro::Task<QList<Product>> ProductRepo::getAllProducts() {
    const ProductCatalogue::Ref catalogue = co_await loadCatalogue();
    co_return catalogue->products;
}

QCoro::Task<ProductCatalogue::Ref> ProductRepo::loadCatalogue() {
    const QString token = ApiCall::requireToken();
    const QString base = ApiConfig::baseUrl();
    std::shared_ptr<SharedLoad> load = running();
    if (!load || load->done || load->token != token || load->base != base ||
        load->changesSent != HttpClient::changesSent()) {
        load = std::make_shared<SharedLoad>();
        load->token = token;
        load->base = base;
        load->changesSent = HttpClient::changesSent();
        running() = load;
        run(load);
    }
    // A named awaiter: g++ 12 releases a temporary one's members twice across the suspension.
    Join join{std::move(load), {}, {}, {}};
    co_return co_await join;
}

QCoro::Task<TopProductsResponse> ProductRepo::fetchTopProducts() const {
    const QString token = ApiCall::requireToken();
    const ApiResponse response =
        co_await HttpClient::send(ApiRequest::get(u"/api/statistics/top-products"_s).token(token));
    ApiCall::requireAnswer(response);
    const QJsonDocument body = ApiCall::decode(response);
    if (!body.isObject()) throw MalformedResponse(u"the answer is not a JSON object"_s);
    const QJsonValue data = body.object().value("data"_L1);
    if (response.isOk() && ApiCall::statusIsSuccess(body) && !data.isNull() && !data.isUndefined())
        co_return FailureText::readAnswer([&] { return TopProductsResponse::fromJson(body.object()); });
    throw AppError(ApiCall::message(body).value_or(u"Failed to fetch top products"_s));
}
