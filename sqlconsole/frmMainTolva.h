#pragma once
// The console window: a toolbar of tabs with the actions, the page control of the
// SQL tabs and a status bar that tells whether the host's attachment answers.
// Created by the library's ShowTolva for the host's attachment; modeless, freed
// when it closes.

#include <QAction>
#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <cstdint>
#include <memory>

#include "sqlconsole/cExecTolva.h"

class QComboBox;
class QLabel;
class QTabWidget;
class TFormExecSQL;

class TFormMainTolva : public QMainWindow
{
    Q_OBJECT
public:
    // CliHandle: the host's client handle (0: none, then DbHandle alone is used,
    // under the database-handle rules). CallTimeoutMs: the station's call limit.
    TFormMainTolva(std::intptr_t CliHandle, std::intptr_t DbHandle, int Language, int CallTimeoutMs,
                   QWidget *Parent = nullptr);
    ~TFormMainTolva() override;

    bool IbxMode() const { return m_ibxMode; }
    int Language() const { return m_language; }
    void SetLanguage(int Language);

    int AddTab();
    bool ActivateTab(int Index);
    TFormExecSQL *ActiveTabForm() const;
    int TabCount() const;
    TFormExecSQL *TabForm(int Index) const;
    bool IsConnected() const;
    void UpdateStatus();

    QAction *actClose = nullptr;
    QAction *actTabNewAdd = nullptr;
    QAction *actFieldList = nullptr;
    QAction *actExecSql = nullptr;
    QAction *actExecScript = nullptr;
    QAction *actLoadFromFile = nullptr;
    QAction *actSaveToFile = nullptr;
    QAction *actCommitSql = nullptr;
    QAction *actRollbackSql = nullptr;
    QTabWidget *pcMain = nullptr;
    QComboBox *cmbLang = nullptr;

private:
    void ApplyTexts();
    void CloseTab(TFormExecSQL *Form);
    void OnActive(QAction *(TFormExecSQL::*Action));
    QString Text(const char *Key) const;

    bool m_ibxMode = false;
    std::intptr_t m_handle = 0;
    int m_language = 2;
    int m_callTimeoutMs = 10000;
    int m_tabNumber = 0; // the running tab number; numbers are not reused
    bool m_connected = false;
    std::unique_ptr<TExecTolva> m_probe; // answers IsConnected
    QList<QPointer<TFormExecSQL>> TabForms;
    QTabWidget *m_ribbon = nullptr;
    QList<QWidget *> m_groups;
    QLabel *m_statusIcon = nullptr;
    QLabel *m_statusText = nullptr;
};
