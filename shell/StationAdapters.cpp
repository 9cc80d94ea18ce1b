/*
 * Presents TWeightOpt through three interfaces, for the database routines and the access rights.
 * Table settings, scale ids and switches go straight to the options object, which has to outlive
 * the adapter. Scale names, kinds and legal data are instead held in the adapter, so they stay at
 * their defaults until the setters have filled them.
 */
#include "shell/StationAdapters.h"

#include "shell/vykWeightClasses.h"

namespace {
// Guards the adapter's own five-element arrays as well as m_options.Scales, so ScaleCount must not
// grow past five unless those arrays grow too.
bool validPosition(int p) { return p >= 0 && p < TWeightOpt::ScaleCount; }
} // namespace

int TStationOptionsAdapter::DictionaryTableCount() const { return TWeightOpt::DictionaryTableCount; }
int TStationOptionsAdapter::InfoFieldCount() const { return TWeightOpt::InfoFieldCount; }

// Number is 1-based for dictionary tables and info fields, so dictionary table 3 is
// DictionaryTables[2]; the customer table answers only to 0. On false, Name and Active are left as
// the caller passed them.
bool TStationOptionsAdapter::GetTableSetting(TTableSettingKind Kind, int Number, QString &Name, bool &Active) const
{
    const TCnfTable *t = nullptr;
    if (Kind == tskCustomerTable && Number == 0)
        t = m_options.CustomerTable.get();
    else if (Kind == tskDictionaryTable && Number >= 1 && Number <= TWeightOpt::DictionaryTableCount)
        t = m_options.DictionaryTables[Number - 1].get();
    else if (Kind == tskInfoField && Number >= 1 && Number <= TWeightOpt::InfoFieldCount)
        t = m_options.InfoFields[Number - 1].get();
    if (!t)
        return false;
    Name = t->Name;
    Active = Kind == tskCustomerTable ? true : t->Active;
    return true;
}

void TStationOptionsAdapter::SetTableSetting(TTableSettingKind Kind, int Number, const QString &Name, bool Active)
{
    TCnfTable *t = nullptr;
    if (Kind == tskCustomerTable && Number == 0)
        t = m_options.CustomerTable.get();
    else if (Kind == tskDictionaryTable && Number >= 1 && Number <= TWeightOpt::DictionaryTableCount)
        t = m_options.DictionaryTables[Number - 1].get();
    else if (Kind == tskInfoField && Number >= 1 && Number <= TWeightOpt::InfoFieldCount)
        t = m_options.InfoFields[Number - 1].get();
    // An unknown kind, a number out of range or an absent table drops the setting without any
    // report.
    if (!t)
        return;
    t->Name = Name;
    // The customer table is always in use.
    t->Active = Kind == tskCustomerTable ? true : Active;
}

int TStationOptionsAdapter::ScaleCount() const { return TWeightOpt::ScaleCount; }

int TStationOptionsAdapter::ScaleDatabaseId(int Position) const
{
    // 0 stands for both a position out of range and a position without a scale object.
    return validPosition(Position) && m_options.Scales[Position] ? m_options.Scales[Position]->SclId_DB : 0;
}

int TStationOptionsAdapter::ScaleProtocolCode(int Position) const
{
    return validPosition(Position) && m_options.Scales[Position] ? m_options.Scales[Position]->ProtocolCode : 0;
}

void TStationOptionsAdapter::SetScaleNameAndKind(int Position, const QString &Name, int Kind)
{
    if (!validPosition(Position))
        return;
    m_scaleNames[Position] = Name;
    m_scaleKinds[Position] = Kind;
}

void TStationOptionsAdapter::SetScaleLegalization(int Position, const TScaleLegalization &Data)
{
    if (validPosition(Position))
        m_legal[Position] = Data;
}

int TStationOptionsAdapter::FindScaleByDbId(int DatabaseId) const
{
    const TScaleOptions *s = m_options.FindScaleByDbId(DatabaseId);
    // Scale numbers start at 1 and positions at 0, so scale number 1 gives position 0; -1 means
    // that no scale has this id.
    return s ? s->Number - 1 : -1;
}
bool TStationOptionsAdapter::ExportWgtToFile() const { return m_options.ExportWgtToFile; }
int TStationOptionsAdapter::ExportWgtToFileFormat() const { return m_options.ExportWgtToFileFormat; }
QString TStationOptionsAdapter::PathToExportFolder() const { return m_options.PathToExportFolder; }

bool TStationOptionsAdapter::ScaleExportEnabled(int Position) const
{
    return validPosition(Position) && m_options.Scales[Position] && m_options.Scales[Position]->ExportWgt;
}

QString TStationOptionsAdapter::CustomerTableName() const
{
    return m_options.CustomerTable ? m_options.CustomerTable->Name : QString();
}

bool TStationOptionsAdapter::PackagesEnabled() const { return m_options.Package; }
bool TStationOptionsAdapter::CashDocsEnabled() const { return m_options.IsCashDocEnabled; }
bool TStationOptionsAdapter::StockEnabled() const { return m_options.Store; }
bool TStationOptionsAdapter::InvoicesEnabled() const { return m_options.IsInvoiceEnabled; }

void LoadUserRights(TUserAccessRight &Rights, int UserId, TWeightOpt *Options)
{
    Rights.UserId = UserId;
    if (Options) {
        // The adapter lives only for this one Load, and its scale names, kinds and legal data are
        // still at their defaults during it.
        TStationOptionsAdapter adapter(*Options);
        Rights.Load(&adapter);
    } else {
        Rights.Load(nullptr);
    }
}

QString TStationOptionsAdapter::ScaleName(int Position) const
{
    return validPosition(Position) ? m_scaleNames[Position] : QString();
}

int TStationOptionsAdapter::ScaleKind(int Position) const { return validPosition(Position) ? m_scaleKinds[Position] : 0; }

const TScaleLegalization &TStationOptionsAdapter::ScaleLegalization(int Position) const
{
    // A reference has to refer to something, so a position out of range gets the data of position
    // 0 rather than an empty record.
    return m_legal[validPosition(Position) ? Position : 0];
}
