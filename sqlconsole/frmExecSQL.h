#pragma once
// One tab of the console: an editor for SQL text above the result area, which
// shows the rows of a query, the error text of a failed run, or only a coloured
// result line. The window has no buttons of its own: the console window's toolbar
// runs its actions on the active tab.

#include <QAction>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

#include "sqlconsole/cExecTolva.h"

class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTableView;
class TTolvaFilterHeader;
class TTolvaFilterProxy;
class TTolvaResultModel;

class TFormExecSQL : public QWidget
{
    Q_OBJECT
public:
    TFormExecSQL(QWidget *Parent, std::intptr_t Handle, TExecTolva::TRules Rules, int CallTimeoutMs, int Language);
    ~TFormExecSQL() override;

    TExecTolva *Executor() const { return m_exec; }
    void SetLanguage(int Language);
    int Language() const { return m_language; }

    // The editor's text, in lines.
    QStringList SqlLines() const;

    QAction *actDoExecuteSql = nullptr;
    QAction *actDoExecuteScript = nullptr;
    QAction *actDoExecuteSqlTableList = nullptr;
    QAction *actCommitTrans = nullptr;
    QAction *actRollbackTrans = nullptr;
    QAction *actLoadFromFile = nullptr;
    QAction *actSaveToFile = nullptr;
    QAction *actClose = nullptr;

    QPlainTextEdit *reSql = nullptr;
    QLabel *lblSqlResult = nullptr;
    QTableView *gridSqlResult = nullptr;
    QPlainTextEdit *reLog = nullptr;

    // The file dialogs (tests answer them): the chosen file, empty when cancelled.
    std::function<QString(const QString &Title, const QString &Filter)> ChooseOpenFile;
    std::function<QString(const QString &Title, const QString &Filter)> ChooseSaveFile;
    // The file dialogs' filter, in the console's language.
    QString FileFilter() const;

    void actDoExecuteSqlExecute();
    void actDoExecuteScriptExecute();
    void actDoExecuteSqlTableListExecute();
    void actCommitTransExecute();
    void actRollbackTransExecute();
    void actLoadFromFileExecute();
    void actSaveToFileExecute();

    void ShowResult(bool Success, bool IsScript, const QString &ErrorText);
    // Whether the last run showed the green line.
    bool LastRunSucceeded() const { return m_lastSuccess; }

Q_SIGNALS:
    // actClose: the console window takes the tab away.
    void CloseRequested();
    // After every run: the console window checks its connection.
    void RunFinished();

private:
    void ApplyTexts();
    void UpdateNoData();
    void ResizeColumns();
    QString Text(const char *Key) const;

    int m_language = 2;
    bool m_lastSuccess = false;
    TExecTolva *m_exec = nullptr;
    TTolvaResultModel *m_model = nullptr;
    TTolvaFilterProxy *m_proxy = nullptr;
    TTolvaFilterHeader *m_header = nullptr;
    QLabel *m_noData = nullptr;
    QSplitter *m_splitter = nullptr;
    QWidget *m_resultArea = nullptr;
};
