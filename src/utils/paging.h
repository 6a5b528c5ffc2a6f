#pragma once

#include <QtGlobal>

#include <algorithm>

// Pages of a fixed number of rows over a list. There is always at least one page, an empty list
// included, and never so many that a page number overflows.
namespace Paging {

inline constexpr int kMaxPages = 999999;

// How many pages `rows` rows take.
constexpr int count(qint64 rows, int pageSize) {
    return int(std::clamp<qint64>((rows + pageSize - 1) / pageSize, 1, kMaxPages));
}

// The rows [start, end) that page `page` (from 1) shows of `rows`; empty past the last page.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
};

constexpr Span span(int page, qsizetype rows, int pageSize) {
    const qsizetype start = qsizetype(page - 1) * pageSize;
    if (start < 0 || start >= rows) return {};
    return {start, std::min<qsizetype>(start + pageSize, rows)};
}

}  // namespace Paging
