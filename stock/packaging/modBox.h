#pragma once
// TModuleBox: the packaging data module. It keeps the dictionary of packaging kinds
// (and containers): searched for the dictionary grid, added and changed, deleted
// unless stored weighings use them, read one by one, and the check that a code or a
// name is free. Each call runs in a transaction of its own; on a database error it
// rolls back and returns its failure value (LastError keeps the message). Only
// GetPackaging tells the operator anything: that the packaging is missing.
//
// One instance, ModuleBox, made at start-up (EnsureModuleBox); main thread only.
#include <QObject>
#include <QString>

#include <memory>

#include "core/vykDb.h"
#include "core/decimal/Decimal.h"

class TWeightOpt;

// One packaging as read from the database; Id 0: not found.
struct TBoxRec
{
    int Id = 0;
    QString Code;
    QString Name;
    TDecimal Mass; // one piece, kg
};

class TModuleBox : public QObject
{
    Q_OBJECT
public:
    TModuleBox(QObject *Owner, TWeightOpt *Options, TDbConnection *Connection = nullptr);
    ~TModuleBox() override;

    // The kinds whose code or name holds the text (ID, KOD, NAZWA, DATA_WAZENIA, MASA,
    // ID_FROM_ERP), left open for the grid; an error keeps what the query had.
    TDbQuery *QQuery = nullptr;
    void Search(const QString &Text);

    // Adds (Id 0) or changes a kind: its id, 0 on an error.
    int SavePackaging(int Id, const QString &Code, const TDecimal &Mass, const QString &Name);
    // The result of a deletion: done, refused (stored weighings use the kind), failed.
    enum TDeleteResult { drDeleted, drRefused, drFailed };
    TDeleteResult DeletePackaging(int Id);
    // The kind; Rec.Id 0 when it is missing (the operator is told) or on an error.
    bool GetPackaging(int Id, TBoxRec &Rec);
    // Whether another kind or container than ContainerId has the code or the name.
    bool IsCodeOrNameTaken(int ContainerId, const QString &Code, const QString &Name);
    // The container of a weighing: its id (0 for none or on an error), code and name.
    int GetWeighingContainer(int WeighingId, QString &Code, QString &Name);

    QString LastError;

private:
    TDbConnection *connection() const;
    TWeightOpt *m_options;
    TDbConnection *m_connection;
    std::unique_ptr<TDbTransaction> m_query;
};

extern TModuleBox *ModuleBox;
TModuleBox *EnsureModuleBox(TWeightOpt *Options);
