#include "devices/vykDadeCard.h"

#include "core/vykConfig.h"

void TRogerParamItem::LoadFromConfig(TConfig &config)
{
    const QString section = QStringLiteral("ROGER_%1").arg(Index);
    Type = config.ReadInteger(section, QStringLiteral("Type"), 0);
    Scl_Nbr = config.ReadInteger(section, QStringLiteral("Scl_Nbr"), 1);
    DeviceType = config.ReadInteger(section, QStringLiteral("DeviceType"), 1);
    Active = config.ReadBool(section, QStringLiteral("Active"), false);
}

void TRogerParamItem::Assign(const TRogerParamItem &source)
{
    Index = source.Index;
    Active = source.Active;
    DeviceType = source.DeviceType;
    Scl_Nbr = source.Scl_Nbr;
    Type = source.Type;
    PollTurn = source.PollTurn;
}

TDadeCard::TDadeCard(TScale *scale) : Scale(scale)
{
    for (int i = 0; i < 4; ++i)
        RogerReaders.push_back(std::make_unique<TRogerParamItem>(i));
}

void TDadeCard::RebuildActiveRogerReaders()
{
    while (!ActiveRogerReaders.empty())
        ActiveRogerReaders.pop_back();
    for (size_t i = 0; i < RogerReaders.size(); ++i) {
        const TRogerParamItem &reader = *RogerReaders[i];
        if (!reader.Active)
            continue;
        auto copy = std::make_unique<TRogerParamItem>(int(i));
        copy->Assign(reader);
        copy->PollTurn = false;
        ActiveRogerReaders.push_back(std::move(copy));
    }
    if (!ActiveRogerReaders.empty())
        ActiveRogerReaders.front()->PollTurn = true;
}
