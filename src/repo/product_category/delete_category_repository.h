/*
 * Declares the deletion of one category; its task carries no value, so failure shows only as an
 * exception.
 */
#pragma once

#include <QString>

#include <QCoroTask>
#include <QObject>

// Deletes a category: DELETE "/api/deleteCategory/<id>".
class DeleteCategoryRepository : public QObject {
    Q_OBJECT
public:
    explicit DeleteCategoryRepository(QObject* parent = nullptr) : QObject(parent) {}

    QCoro::Task<void> deleteCategory(QString categoryId) const;
};
