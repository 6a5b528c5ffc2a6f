#pragma once

#include "models/model_json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

// The shape of the revenue and the sales metrics (the "data" object of their reads): the period
// the server answered for, one `Point` per period in the server's order, and the `Totals`. Read
// strictly, as models/revenue_metrics_model.h tells.
template <class Point, class Totals>
struct PeriodMetrics {
    QString period;
    QList<Point> chartData;
    Totals summary;

    QJsonObject toJson() const {
        QJsonArray points;
        for (const Point& d : chartData) points.append(d.toJson());
        return {{QStringLiteral("period"), period},
                {QStringLiteral("chartData"), points},
                {QStringLiteral("summary"), summary.toJson()}};
    }

protected:
    // Reads a `Metrics` (made of this shape); `record` names it in a refusal.
    template <class Metrics>
    static Metrics read(const QJsonObject& json, QLatin1StringView record) {
        using namespace Qt::Literals::StringLiterals;
        Metrics m;
        m.period = ModelJson::requireText(json, "period"_L1, record);
        for (const QJsonObject& point : ModelJson::objectList(json, "chartData"_L1, record))
            m.chartData.append(Point::fromJson(point));
        m.summary = Totals::fromJson(ModelJson::objectOrEmpty(json, "summary"_L1, record));
        return m;
    }
};
