#pragma once
// The station options as the database routines and the rights see them: the
// table names and flags, the scales' ids, names and legal data, the export
// switches and the packages option, all read from and written to TWeightOpt.
#include "core/ModuleCommonDB.h"
#include "core/ModuleCommonDBRoutines.h"
#include "core/widgets/frmAccessRights.h"

#include <array>

class TWeightOpt;

class TStationOptionsAdapter : public IStationTableSettings, public ICommonDBStation, public IAccessRightsOptions
{
public:
    explicit TStationOptionsAdapter(TWeightOpt &Options) : m_options(Options) {}

    // IStationTableSettings
    int DictionaryTableCount() const override;
    int InfoFieldCount() const override;
    bool GetTableSetting(TTableSettingKind Kind, int Number, QString &Name, bool &Active) const override;
    void SetTableSetting(TTableSettingKind Kind, int Number, const QString &Name, bool Active) override;

    // ICommonDBStation
    int ScaleCount() const override;
    int ScaleDatabaseId(int Position) const override;
    int ScaleProtocolCode(int Position) const override;
    void SetScaleNameAndKind(int Position, const QString &Name, int Kind) override;
    void SetScaleLegalization(int Position, const TScaleLegalization &Data) override;
    int FindScaleByDbId(int DatabaseId) const override;
    bool ExportWgtToFile() const override;
    int ExportWgtToFileFormat() const override;
    QString PathToExportFolder() const override;
    bool ScaleExportEnabled(int Position) const override;
    QString CustomerTableName() const override;

    // IAccessRightsOptions
    const IStationTableSettings *TableSettings() const override { return this; }
    bool PackagesEnabled() const override;
    bool CashDocsEnabled() const override;
    bool StockEnabled() const override;
    bool InvoicesEnabled() const override;

    // The database's name and kind of the scale at a position (0..4).
    QString ScaleName(int Position) const;
    int ScaleKind(int Position) const;
    const TScaleLegalization &ScaleLegalization(int Position) const;

private:
    TWeightOpt &m_options;
    std::array<QString, 5> m_scaleNames;
    std::array<int, 5> m_scaleKinds{};
    std::array<TScaleLegalization, 5> m_legal;
};

// Reads a user's rights with the categories the station lists for its options
// (the fixed list when there are none).
void LoadUserRights(TUserAccessRight &Rights, int UserId, TWeightOpt *Options);
