#pragma once

#include <QList>

// One page of a server listing.
template <class T>
struct SupportPagination {
    QList<T> data;
    int currentPage = 1;
    int lastPage = 1;
    int total = 0;
};
