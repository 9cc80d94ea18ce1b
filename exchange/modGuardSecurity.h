#pragma once
// The gate entry register: the vehicles and visitors that entered the site in a
// period (KS_POJAZDY_SELECT), listed for a firm or for all, and printed as a table
// from the template "registry_entry" with the period and the firm in its heading.
// The queries run on the station's connection, each read in a transaction of its
// own; a database error is told to the caller and leaves the list empty.

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

class TDbQuery;
class TDbTransaction;

namespace vykreport {
class TReport;
class TTableDataset;
} // namespace vykreport

struct TRegistryEntryRow
{
    int Id = 0;
    QDateTime Entry;
    QDateTime Exit;
    QString Name;
    QString Firm;
    QString Plate;
    QString Purpose;
    QString ForWhom;
};

// One person the visitors come to (the register's choice list; nothing fills it yet).
class TItemKsForWho
{
public:
    int Id = 0;
    QString Name;
};

class TModuleGuardSecurity : public QObject
{
    Q_OBJECT
public:
    explicit TModuleGuardSecurity(QObject *Owner = nullptr);
    ~TModuleGuardSecurity() override;

    // The statement of both queries, its fields and the list's column captions.
    static QString RegistryEntrySql();
    static const QStringList &FieldNames();
    static QString FieldLabel(const QString &Field);
    // The dataset name the template prints from.
    static QString PrintDatasetName() { return QStringLiteral("frxDsRegistryEntry"); }
    static QString TemplateName() { return QStringLiteral("registry_entry"); }

    // The entries of the period From..To whose firm holds Firm (empty: all).
    bool ListEntries(const QDateTime &From, const QDateTime &To, const QString &Firm, QList<TRegistryEntryRow> &Rows,
                     QString *Error = nullptr);
    // The print rows (with the line's date and its entry and exit times) into the
    // dataset and the heading's variables data_od, data_do and nazwa_firmy.
    bool FillPrint(const QDateTime &From, const QDateTime &To, const QString &Firm, vykreport::TTableDataset &Rows,
                   vykreport::TReport &Report, QString *Error = nullptr);

    TDbTransaction *transRegistryEntryList = nullptr;
    TDbTransaction *transRegistryEntryPrint = nullptr; // serves no query
    TDbQuery *qRegistryEntryList = nullptr;
    TDbQuery *qRegistryEntryPrint = nullptr;
    std::vector<std::unique_ptr<TItemKsForWho>> ForWhoList;

private:
    bool run(TDbQuery *Query, const QDateTime &From, const QDateTime &To, const QString &Firm,
             QList<TRegistryEntryRow> &Rows, QString *Error);
};

extern TModuleGuardSecurity *ModuleGuardSecurity;
