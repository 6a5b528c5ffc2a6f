#pragma once

#include "models/product_category.h"
#include "platform/http_client.h"
#include "utils/ordered_json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

#include <QCoroTask>

// How the category endpoints answer, read the same way by each category repository.
namespace CategoryAnswer {

// The message of a refused answer: its "message", else (when `readFieldErrors`) the first entry
// of "errors", else "Something went wrong".
QString parseError(const ApiResponse& response, bool readFieldErrors = true);

// The list under "category", else under "data", else the body itself when it is a list; each
// element read as a category. AppError("Unexpected response format") when there is none or an
// element is not an object.
QList<ProductCategory> extractList(const QJsonDocument& body);

// The body's "category" object, else its "data" object.
std::optional<QJsonObject> categoryObject(const QJsonDocument& body);

// The category a write's answer of 200/201 describes: the body's "category" object, else its
// "data" object, read as a category. AppError with `parseError`'s message when the answer says
// it failed; UnreadWriteAnswer (the write's outcome is unknown) when it describes no category
// that can be read.
std::optional<ProductCategory> savedCategory(const ApiResponse& response);

// The body's top-level "success" reads "success".
bool succeeded(const QJsonDocument& body);

// AppError("Unexpected response format").
[[noreturn]] void unexpectedFormat();

// The request path of one category: `base` + "/" + the id as one path segment.
QString pathFor(const QString& base, const QString& categoryId);

// The body of create and update: "name" and "description" trimmed (a blank description as
// null) and the icon's code point and font family (both null without an icon).
OrderedJson::Object nameBody(const QString& name, const QString& description, const std::optional<CategoryIcon>& icon);

// Create and update: sends `request` with the session's token and the `nameBody`, and reads
// the answer as `savedCategory` does. AppError with `parseError`'s message when refused.
QCoro::Task<std::optional<ProductCategory>> saveNamed(ApiRequest request, QString name,
                                                      QString description,
                                                      std::optional<CategoryIcon> icon);

}  // namespace CategoryAnswer
