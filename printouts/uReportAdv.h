#pragma once
// The advanced report: its criteria object, its catalogue of options (scales, sum,
// group and sort fields, columns, weighing types) and the generator that turns the
// criteria and the ticked columns into rows over the weighing register.

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "core/vykTypes.h"
#include "printouts/engine/vykReport.h"

class TWeightOpt;

class TRepTableItemIds
{
public:
    virtual ~TRepTableItemIds() = default;
    qint32 Id = 0;
    QString Code;
    QString Caption;
    virtual void Clear()
    {
        Id = 0;
        Code.clear();
        Caption.clear();
    }
};

class TRepTableItemIdsExt : public TRepTableItemIds
{
public:
    bool Flag = false;
    bool DefaultOn = false;
    QString SelectExpr;
    void Clear() override
    {
        TRepTableItemIds::Clear();
        Flag = DefaultOn = false;
        SelectExpr.clear();
    }
};

class TRepSelectedTableItemIds
{
public:
    qint32 Tag = 0;
    std::vector<std::unique_ptr<TRepTableItemIds>> Items;
    void Clear() { Items.clear(); }
    void SaveToSimpleList(QList<TSimpleItem> &List) const;
    void LoadFromSimpleList(const QList<TSimpleItem> &List);
};

class TRepSelectedTextItem
{
public:
    qint32 Tag = 0;
    QString Text;
    qint32 Tag2 = 0;
    void Clear()
    {
        Tag = Tag2 = 0;
        Text.clear();
    }
};

class TReportAdvItem
{
public:
    qint32 Value1 = 0, Value2 = 0;
    TRepSelectedTextItem Text1;
    TRepSelectedTableItemIds Customers;
    TRepSelectedTextItem Text2;
    TRepSelectedTableItemIds Stores;
    std::array<TRepSelectedTableItemIds, 11> TableElements;
    std::array<TRepSelectedTextItem, 8> InfoTexts;
    std::array<bool, 21> Flags{};
    std::vector<std::unique_ptr<TRepTableItemIdsExt>> Columns;
    std::vector<std::unique_ptr<TRepTableItemIds>> Items;
    qint32 Value5 = 0;
    QString Note;
};

struct TReportAdvScale
{
    int Id = 0;
    QString Name;
    int Kind = 0;
};

class TReportAdvDictionary
{
public:
    explicit TReportAdvDictionary(TWeightOpt *Options) : m_options(Options) {}
    std::vector<TReportAdvScale> Scales;
    std::vector<std::unique_ptr<TRepTableItemIds>> SumFields, GroupFields1, GroupFields2, GroupFields3, WeighingTypes,
        SortFields;
    std::vector<std::unique_ptr<TRepTableItemIdsExt>> Columns;
    void LoadScales();
    void LoadSumFields();
    void LoadGroupFields();
    void LoadColumns();
    void LoadWeighingTypes();
    void LoadSortFields();

private:
    TWeightOpt *m_options;
};

// What the generator needs besides the ticked columns.
struct TReportAdvRun
{
    QDateTime From, To;
    int CompanyId = 0;
    int ScaleId = 0;
    std::vector<int> WeighingTypeIds;
    QString VehicleNumbers; // several separated by blanks, commas or semicolons
    int SortId = 0;         // 1 date ascending, 2 descending
};

// The select text of the ticked columns, their captions, and the rows it gives.
QString BuildReportAdvSql(const std::vector<const TRepTableItemIdsExt *> &Columns, const TReportAdvRun &Run,
                          QStringList *Captions, QStringList *Params);
bool RunReportAdv(const std::vector<const TRepTableItemIdsExt *> &Columns, const TReportAdvRun &Run,
                  vykreport::TTableDataset &Rows, QStringList &Captions);
// A report template laid out for the columns (A4 landscape, one column each).
QByteArray ReportAdvTemplate(const QStringList &Captions, const QString &Title);
