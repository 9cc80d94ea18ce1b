#pragma once
// One weight sample or axle of an axle recording, as the axle protocols build them
// and as an axle type keeps them with its measured axles.

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

struct TAxleDataItem
{
    int Number = 0;        // axle number, 1-based
    double Mass = 0;       // kg
    double Speed = 0;      // km/h, 0 when the indicator does not send it
    qint64 SampleTime = 0; // the link's millisecond clock when the sample was read
    QString Text;          // the raw field as the indicator sent it
    QDateTime Stamp = QDateTime::currentDateTime(); // when the sample was taken in
};
using TAxleDataList = std::vector<std::unique_ptr<TAxleDataItem>>;

// Copies of every sample of the list, in order.
inline void CopyAxleSamples(const TAxleDataList &Source, TAxleDataList &Target)
{
    Target.clear();
    Target.reserve(Source.size());
    for (const auto &s : Source)
        Target.push_back(std::make_unique<TAxleDataItem>(*s));
}
