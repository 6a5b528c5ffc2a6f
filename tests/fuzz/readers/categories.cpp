// Product categories: the lists, the details and the writes.

#include "fuzz_reader.h"

#include "helpers/date_format.h"
#include "models/category_model.h"
#include "models/product_category.h"
#include "repo/product_category/category_answer.h"
#include "repo/product_category/category_repository.h"
#include "repo/product_category/create_category_repository.h"
#include "repo/product_category/delete_category_repository.h"
#include "repo/product_category/edit_product_category_repository.h"
#include "repo/product_category/product_category_detail_repository.h"
#include "repo/product_category/product_category_repository.h"
#include "repo/product_category/toggle_category_status_repository.h"

namespace {

void showCategory(const ProductCategory& c) {
    // The icon is optional, and reading the glyph of a missing one would be undefined, so it is
    // tested first. The glyph and the status text are computed only to run that code on parsed
    // data.
    if (c.icon) (void)c.icon->glyph();
    (void)categoryStatusText(c.status);
}

// A write may succeed without giving a category back, so an empty optional is accepted and shows
// nothing.
void showSaved(const std::optional<ProductCategory>& c) {
    if (c) showCategory(*c);
}

void showCategories(const QList<ProductCategory>& list) {
    for (const ProductCategory& c : list) showCategory(c);
}

// The readers come in three kinds: some parse an object straight into a model, one hands raw bytes
// to the answer helpers, and the rest make a repository call. Where categories come back, most go
// through showCategory(), so a new field that pages display is best added there.
const Fuzz::Readers kReaders{
    {"models.category", "categories", Fuzz::objects([](const QJsonObject& o) {
         const CategoryModel c = CategoryModel::fromJson(o);
         if (c.icon) (void)c.icon->glyph();
     })},
    {"models.product_category", "categories",
     Fuzz::objects([](const QJsonObject& o) { showCategory(ProductCategory::fromJson(o)); })},
    {"repo.categories.answer", "categories", Fuzz::bytes([](const QByteArray& input) {
         // Builds the response by hand, so the helpers see the input with no repository in
         // between. The status stays 422 whatever the bytes hold.
         ApiResponse response;
         response.status = 422;
         response.body = input;
         // Runs before the JSON test on purpose of coverage: the failure text must also be found
         // for a body that does not parse. Both forms of the flag are tried on the same body.
         Fuzz::requireText(CategoryAnswer::parseError(response), "the failure");
         Fuzz::requireText(CategoryAnswer::parseError(response, false), "the failure");
         // Only a body that parses goes on, since the helpers below take the document itself.
         if (const auto doc = response.json()) {
             (void)CategoryAnswer::categoryObject(*doc);
             (void)CategoryAnswer::succeeded(*doc);
             // The same check as in the repo.categories.list reader, reached here without a
             // request.
             showCategories(CategoryAnswer::extractList(*doc));
         }
     })},
    {"repo.categories.load", "categories",
     Fuzz::answers([] { return CategoryRepository().loadCategories(); }, {200, 500})},
    {"repo.categories.list", "categories",
     Fuzz::answers([] { return ProductCategoryRepository().fetchCategories(); }, {200, 500},
                   showCategories)},
    {"repo.categories.detail", "categories.detail",
     Fuzz::answers(
         [] { return ProductCategoryDetailRepository().fetchCategoryDetail(QStringLiteral("3")); },
         {200, 404}, [](const CategoryDetailResult& r) { showCategory(r.category); })},
    {"repo.categories.create", "categories.write",
     Fuzz::answers(
         [] {
             // The only write here that sends an icon.
             return CreateCategoryRepository().createCategory(
                 QStringLiteral("Drinks"), QStringLiteral("Cold drinks"),
                 CategoryIcon::material(MaterialIcons::kLocalDrink));
         },
         {201, 422}, showSaved)},
    {"repo.categories.update", "categories.write",
     Fuzz::answers(
         [] {
             // The last argument is an empty string, so this call covers an update with a blank
             // field.
             return EditProductCategoryRepository().updateCategory(
                 QStringLiteral("3"), QStringLiteral("Drinks"), QString());
         },
         {200, 422}, showSaved)},
    {"repo.categories.delete", "categories.write",
     Fuzz::answers([] { return DeleteCategoryRepository().deleteCategory(QStringLiteral("3")); },
                   {200, 409})},
    {"repo.categories.status", "categories.write",
     Fuzz::answers(
         [] {
             return ToggleCategoryStatusRepository().setStatus(QStringLiteral("3"),
                                                               CategoryStatus::inactive);
         },
         {200, 422}, showSaved)},
};

}  // namespace
