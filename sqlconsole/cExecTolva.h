#pragma once
// The console's executor: runs one tab's statements and scripts on the host's own
// attachment, given as the client library's classic database handle. It never
// attaches or detaches that attachment; it only starts and ends transactions of
// its own on it, so the host's work and the console's stay apart.
//
// Two rule sets share the one core, by the handle the host passed:
//   ClientHandleRules (the host's client handle, the usual case): a statement is
//     opened when it gives rows (by the statement type the server reports: a
//     select, a common table expression, a procedure call with outputs) and
//     executed otherwise; its work is committed at once, so no transaction waits
//     between statements. A script runs every statement, counts the failures and
//     commits only when none failed; the message and line of each failure are
//     kept.
//   DatabaseHandleRules (a database handle alone): only a text that begins with
//     "select" is opened, and its transaction stays open until the next statement,
//     Commit or Rollback; anything else is executed and committed. A script stops
//     at its first failing statement with the message and "\n\rScript line: %d".
//
// Rows are read as the grid asks for them (FetchMore), never the whole cursor at
// once. Every call into the client library is watched: past the call time limit
// it is cancelled, and when the server does not honour that (its process stopped,
// the network gone) the attachment's socket is shut, so a dead server ends the
// call with an error instead of freezing the window.
//
// No operation raises: a failure is a false result with its message.

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>

class TExecTolvaWatch;

// One column of a result.
struct TTolvaColumn
{
    enum TKind { Integer, Scaled, Float, Text, Binary, Date, Time, DateTime, Boolean, Blob, Other };
    QString Name;
    TKind Kind = Text;
    int Scale = 0; // Scaled: decimals (positive)
};

// Values of a row by column: Integer and Scaled as qint64 (Scaled: the integer of
// the scaled number), Float double, Text QString, Binary QByteArray, Date QDate,
// Time QTime, DateTime QDateTime, Boolean bool, Blob QString (text blob) or
// QByteArray; NULL an invalid QVariant.
using TTolvaRow = QVector<QVariant>;

// The text the grid shows for a value of a column.
QString TolvaDisplayText(const TTolvaColumn &Column, const QVariant &Value);

class TExecTolva : public QObject
{
    Q_OBJECT
public:
    enum TRules { ClientHandleRules, DatabaseHandleRules };

    // Handle: the classic handle of the host's attachment (isc_db_handle).
    // CallTimeoutMs: longest wait for one call (0: none); CancelGraceMs: how long a
    // cancelled call may take before the attachment's socket is shut.
    TExecTolva(std::intptr_t Handle, TRules Rules, int CallTimeoutMs, int CancelGraceMs = 1000,
               QObject *Parent = nullptr);
    ~TExecTolva() override; // rolls back its own transaction, closes the result

    TRules Rules() const { return m_rules; }
    // Language of the messages (1 Polish, 2 English, 3 German).
    int Language = 2;
    // Whether the attachment answers; Reason: why not, when the call failed.
    bool IsConnected(QString *Reason = nullptr) const;

    bool ExecuteSql(const QString &Text, QString &Error);
    bool ExecuteScript(const QStringList &Lines, QString &Error);
    // True when the executor's transaction held work (or, under the database-handle
    // rules, an open result), which is then committed / rolled back; false when
    // there was none. Both close the shown result.
    bool Commit();
    bool Rollback();
    // Message of the last failing script statement (with its line).
    QString GetLastError() const { return m_lastError; }

    // The result of the last statement: its columns (none when it gave no rows) and
    // the rows read so far.
    const QVector<TTolvaColumn> &Columns() const { return m_columns; }
    int RowCount() const { return int(m_rows.size()); }
    const TTolvaRow &Row(int Index) const { return m_rows[Index]; }
    bool CanFetchMore() const;
    // Reads up to Count more rows (all when Count < 0); the number read. A failing
    // fetch ends the cursor and leaves its message in FetchError().
    int FetchMore(int Count);
    QString FetchError() const { return m_fetchError; }

Q_SIGNALS:
    // The result was replaced (new statement, commit, rollback).
    void ResultReset();
    // Rows [First, Last] were appended.
    void RowsFetched(int First, int Last);
    // Reading further rows failed (the cursor is ended).
    void FetchFailed(const QString &Message);

private:
    struct Cursor;
    friend class TExecTolvaCall;
    // Opens the statement's cursor, executes it, or (procedures) keeps its outputs
    // as the one row of the result; raises a failure as its message.
    void Run(const QString &Text, bool AllowRows);
    void CloseResult();
    // The common start of a statement or script: false (with the message) without
    // an attachment; ends what the previous statement left by the rules.
    bool BeginRun(QString &Error);
    // "not connected" and a line break in front of a lost attachment's message.
    QString LostPrefix(bool Lost) const;
    // Ends the executor's own transaction (and its cursor); raises nothing.
    void EndTransaction(bool Commit);

    TRules m_rules;
    unsigned m_db = 0;          // the host's isc_db_handle
    unsigned m_transaction = 0; // the executor's own isc_tr_handle
    bool m_pending = false;         // the transaction holds work or an open result
    int m_cutOff = 0;               // the watch cut a call off that still ended well
    std::unique_ptr<TExecTolvaWatch> m_watch;
    std::unique_ptr<Cursor> m_cursor;
    QVector<TTolvaColumn> m_columns;
    QVector<TTolvaRow> m_rows;
    QString m_lastError;
    QString m_fetchError;
};
