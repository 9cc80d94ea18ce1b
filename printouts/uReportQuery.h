#pragma once
// The report wizard's query: the selections of the wizard turned into one select
// over PR_RAP_ALL_NEW with its numbered columns, conditions (every operator text a
// bound parameter, every id list made of integers), sort and group clauses, the
// captions of the columns, the descriptions the report header prints and the
// template that fits; plus the sort choices of the wizard's last step.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <set>
#include <vector>

enum class TReportKind { Detailed, Summary, Group };
enum class TReportSubject { AllCustomers, Customers, Vehicle };

struct TReportSelection
{
    TReportKind Kind = TReportKind::Detailed;
    bool GroupWithWeighings = false;
    bool CustomerCodeRight = false;
    std::set<int> Items;               // checked additional-data item codes
    bool CustomerColumn = true;        // first entry of the column list
    bool Table1Column = true;          // dictionary table 1's entry
    std::set<int> TableColumns;        // checked dictionary tables 2..11
    std::set<int> InfoColumns;         // checked info fields 1..8
    QString CustomerTableName = QStringLiteral("KONTRAHENT");
    std::array<QString, 11> TableNames;
    std::array<bool, 11> TableActive{};
    std::array<QString, 8> InfoNames;
    std::array<bool, 8> InfoActive{};
    QString MassFactor = QStringLiteral("1");
    int GroupTableIndex = 0;           // 0 the customer, k dictionary table k

    TReportSubject Subject = TReportSubject::AllCustomers;
    std::vector<int> CustomerIds;
    QStringList CustomerMemoLines;
    QString VehicleNumber;
    int ScaleId = 0;                   // above 0: only that scale
    std::array<std::vector<int>, 11> TableItemIds;   // index 0 = products
    std::array<QStringList, 11> TableItemNames;
    std::array<QStringList, 11> TableItemCodes;
    std::array<QString, 8> InfoValues;
    std::vector<int> WeighingTypeIds;
    QStringList WeighingTypeNames;
    QString SortClause;                // the ORDER BY of the chosen sort entry
    bool ForPreview = true;            // column limits apply to the preview and e-mail only
    bool DotMatrix = false;            // [Report] PrintMode 1
};

struct TReportQuery
{
    bool Ok = false;
    QString Warning;                   // the refusal, when not Ok
    QString Sql;
    QHash<QString, QVariant> Params;   // besides DATA_OD, DATA_DO, ID_LIC, ID_USER_AR
    int ColumnCount = 0;               // n
    QHash<QString, QString> Captions;  // "FLD_P1" -> caption
    std::vector<bool> MassColumns;     // by column number - 1
    QStringList MassMemos;             // "MemoP", "MemoP3" ...
    QString DeclaredAlias, NetMinusDeclaredAlias;
    QString SubjectText, ProductText, OtherCriteria, WeighingTypesText;
    QString TemplateName;              // base name, without the extension
};

class TReportQueryBuilder
{
public:
    static TReportQuery Build(const TReportSelection &s);
    static void SortChoices(const TReportSelection &s, QStringList &Captions, QStringList &Clauses);
    static QString JoinIds(const std::vector<int> &ids, const QString &separator = QStringLiteral(", "));
    static QString Collation() { return QStringLiteral("collate unicode_pl_ci"); }
};
