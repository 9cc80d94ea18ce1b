#pragma once
// The shared defaults of the waste cards ("Ustawienia"): the default receiver and
// destination place of a transfer card, the default holder of a record card and the
// default recovery, disposal and transfer processes. Read when the window opens,
// written by Ok. One at a time (FormWasteConf), shown modally.
#include <QDialog>
#include <QPointer>

#include "waste/uWasteKPO.h"

class QComboBox;
class QPlainTextEdit;
class QTabWidget;
class TWeightOpt;

class TFormWasteConf : public QDialog
{
    Q_OBJECT
public:
    TFormWasteConf(QWidget *Owner, TWeightOpt *Options);
    ~TFormWasteConf() override;

    void AkcOkExecute();
    void ShowParties();
    TDefaultValues &Values() { return m_values; }

    QTabWidget *PageControl = nullptr;
    QComboBox *CmbBoxOdzysk = nullptr, *CmbBoxUniesz = nullptr, *CmbBoxPrzekazanie = nullptr;
    QPlainTextEdit *memoDest = nullptr, *memoPlace = nullptr, *MemoKeoDest = nullptr;

private:
    TWeightOpt *m_options;
    TDefaultValues m_values;
};

extern QPointer<TFormWasteConf> FormWasteConf;
