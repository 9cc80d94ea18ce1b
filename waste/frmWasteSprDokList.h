#pragma once
// The register of the decisions and permits that environmental-fee statements cite:
// the list (always a chooser: the chosen document is written into the caller's
// document, whose kind it keeps) and the document editor.
#include <QPointer>

#include <memory>
#include <vector>

#include "waste/EnvSprWidgets.h"
#include "waste/uWasteSprEnvPayment.h"

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QTableView;
class TDbGridModel;
class TFormStorage;
class TGridSaveColumnHelper;
class TWeightOpt;

class TFormWasteSprDokList : public TSprDialog
{
    Q_OBJECT
public:
    TFormWasteSprDokList(QWidget *Owner, TWasteSprStoredDok &Doc, TWeightOpt *Options);
    ~TFormWasteSprDokList() override;

    QLineEdit *edtText = nullptr;
    // The documents of the module's QSprDokList; its columns are kept with the window.
    QTableView *gridDok = nullptr;
    TDbGridModel *Model = nullptr;

    void actDokSearchExecute();
    void actDokAddExecute();
    void actDokEditExecute();
    void actDokDelExecute();
    void actDokExportExecute();
    void actMove(int Where); // 0 first, 1 previous, 2 next, 3 last
    // The document of a row of the list (a NULL end date gives none).
    TWasteSprStoredDok DocAt(int Row) const;

protected:
    bool OnOk() override;

private:
    int currentRow() const;
    TWasteSprStoredDok &m_doc;
    TWeightOpt *m_options;
    TFormStorage *m_storage = nullptr;
    std::unique_ptr<TGridSaveColumnHelper> m_columns;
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
