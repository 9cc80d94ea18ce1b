#pragma once
// The register of the decisions and permits that environmental-fee statements cite:
// the list (always a chooser: the chosen document is written into the caller's
// document, whose kind it keeps) and the document editor.
#include <QPointer>

#include <vector>

#include "waste/EnvSprWidgets.h"
#include "waste/uWasteSprEnvPayment.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class TWeightOpt;

class TFormWasteSprDokList : public TSprDialog
{
    Q_OBJECT
public:
    TFormWasteSprDokList(QWidget *Owner, TWasteSprStoredDok &Doc, TWeightOpt *Options);
    ~TFormWasteSprDokList() override;

    QLineEdit *edtText = nullptr;
    QTreeWidget *gridDok = nullptr;

    void actDokSearchExecute();
    void actDokAddExecute();
    void actDokEditExecute();
    void actDokDelExecute();

protected:
    bool OnOk() override;

private:
    TWasteSprStoredDok &m_doc;
    TWeightOpt *m_options;
    std::vector<TWasteSprStoredDok> m_docs;
};

class TFormWasteSprDokLine : public TSprDialog
{
    Q_OBJECT
public:
    TFormWasteSprDokLine(QWidget *Owner, TWasteSprStoredDok &Doc, TWeightOpt *Options);
    ~TFormWasteSprDokLine() override;

    QPlainTextEdit *memoDesc = nullptr;
    QDateEdit *dtpDateFrom = nullptr;
    QCheckBox *chbDateTo = nullptr;
    QDateEdit *dtpDateTo = nullptr;

protected:
    bool OnOk() override;

private:
    TWasteSprStoredDok &m_doc;
    TWeightOpt *m_options;
};

extern QPointer<TFormWasteSprDokList> FormWasteSprDokList;
extern QPointer<TFormWasteSprDokLine> FormWasteSprDokLine;

// The register as a chooser: true when a document was chosen into Doc.
bool ChooseSprDocument(QWidget *Owner, TWasteSprStoredDok &Doc, TWeightOpt *Options);
