#pragma once
// The event log: who did what at which station. AddLog writes one row through
// LOGS_INSERT with the current user and the computer name; the event list
// (LOGS_WAZENIA_SELECT) feeds the window TFormLogWgtList.
//
// The event texts and their categories (TYP) and severities (RODZAJ):
//   TYP 1 RODZAJ 1  login as operator            LOG_2 the login name
//   TYP 1 RODZAJ 2  failed login                 LOG_2 the login name typed
//   TYP 3 RODZAJ 1  login as administrator       LOG_2 the login name
//   TYP 2 RODZAJ 1  options saved                LOG_2 empty
//   TYP 4 RODZAJ 1  stored weighing edited       LOG_1 text ": " ticket, LOG_2 weighing id
//   TYP 7 RODZAJ 3  application error            LOG_2 the exception's message
//   TYP 10 RODZAJ 1 dictionary row edited        LOG_2 "[id] code name"
//   TYP 10 RODZAJ 1 access rights saved          LOG_2 the user's caption
// A password or its digest never goes into a row. Texts are cut to 220 characters.
//
// One instance, created by the main window; main thread only.

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/vykDb.h"
#include "core/vykDbModel.h"
#include "core/vykPlatform.h"

// The event list's grid model: the query's fields plus the computed TYP_STR.
class TLogListModel : public TDbGridModel
{
    Q_OBJECT
public:
    using TDbGridModel::TDbGridModel;
    // Columns as SetColumns takes them; "TYP_STR" is computed from TYP.
    void SetLogColumns(const QStringList &Fields, const QStringList &Captions);
    QVariant data(const QModelIndex &Index, int Role = Qt::DisplayRole) const override;

private:
    QStringList m_logFields;
};

class TModuleLogs : public QObject
{
    Q_OBJECT
public:
    explicit TModuleLogs(QObject *Owner = nullptr);
    ~TModuleLogs() override;

    TDbTransaction *transLogWgtList;
    TDbQuery *qLogWgtList;
    TLogListModel *dsLogWgtList;
    // AddLog's own transaction (when the caller gives none) and its LOGS_INSERT, kept
    // prepared between rows.
    TDbTransaction *transAddLog;
    TDbStoredProc *procAddLog;

    // One event row; NEW_ID, or 0 when nothing was written (no connection, an error).
    // With the caller's Transaction the row is written in it and neither committed nor
    // rolled back here; without one the row has a transaction of its own.
    int AddLog(int IdLog, quint8 Typ, quint8 Rodzaj, const QString &Log1, const QString &Log2, bool UpdateDate,
               TDbTransaction *Transaction = nullptr);
    // The one row of a login attempt, in its own transaction: a failure (TYP 1,
    // RODZAJ 2), an operator's login (TYP 1, RODZAJ 1) or an administrator's or service
    // user's (TYP 3, RODZAJ 1); the details are the login name as typed and nothing
    // else, never the password or its digest.
    int AddLoginLog(bool Success, int Level, const QString &LoginName);
    // An exception that reached the application (TYP 7, RODZAJ 3).
    int AddAppErrorLog(const QString &Message);
    // (Re)opens the event list; a date of 0 or less leaves that end open; Typ -1 = all.
    void OpenLogList(const QString &Text, int Typ, TDateTime DateTo, TDateTime DateFrom);
    void CloseLogList();

    // "Informacja", "Potwierdzenie", "Ostrzeżenie", "Błąd" for 0..3; empty for any other
    // type and for the row ID 0. Fixed words of the list, not translated texts.
    static QString LogTypeText(int Id, int Typ);
    // The cut every text of a row gets.
    static constexpr int MaxLogTextLength = 220;

    // Why the first row of the current run of failures was not written (logged once
    // under "vyk.eventlog" until a row is written again).
    QString LastError;

private:
    bool m_failing = false;
};

extern TModuleLogs *ModuleLogs;
