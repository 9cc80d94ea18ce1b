#pragma once
// The grid export wizard ("Eksport danych"): exports the rows of any grid's model
// to a spreadsheet (.xlsx) or to a text file with separated values. In three steps
// the operator ticks the columns, chooses the format and separator, ticks the
// rows and saves the file. The window reads the model and never changes it.
//
// Fields come from the model's horizontal header (vykFieldRoles.h): the display
// label, the field name, hidden and binary fields (which are not offered).
// Values: the edit role (the field's own value: numbers, dates) where the model
// gives one, else the display text. Numbers always use "." as the decimal
// separator in the text file; the program-wide regional format is not touched.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class TsiLang;

// The seven texts of the window's own translation table, refilled by
// UpdateStrings and cleared at program end.
extern QString strtxtWizStep1;
extern QString strtxtWizTxt1;
extern QString strtxtWizStep2;
extern QString strtxtWizTxt2;
extern QString strtxtWizStep3;
extern QString strtxtWizExport;
extern QString strtxtWizExportDone;

class TFormWizard : public QDialog
{
    Q_OBJECT
public:
    struct TFieldInfo
    {
        QString DisplayName;
        QString FieldName;
        int Column = -1; // the model column
    };

    TFormWizard(QWidget *Owner, QAbstractItemModel *DataSet);
    ~TFormWizard() override;

    // Refills the seven texts and the window's own captions in the active language.
    void UpdateStrings();
    void SetNavigationEnabled(bool Enabled);

    // Page handlers.
    void ShowPage(int Index);
    void JvWizPage1Page();
    void JvWizPage2Page();
    void JvPageEksportPage();
    void JvPageEksportFinishButtonClick();
    void JvWizFinishPage();
    void chbAllClick();
    void NextPage();
    void PreviousPage();

    // The file formats of step 2.
    bool IsSpreadsheetChosen() const;
    QChar ChosenSeparator() const;

    // Writers (the Export button uses them; exposed for callers that export
    // without the dialog). Rows are the export list's lines, ticked or not as
    // Ticked says. False when the file could not be written.
    bool WriteCsv(const QString &FileName, QChar Separator) const;
    bool WriteSpreadsheet(const QString &FileName) const;

    // The text of one value as the export list shows it ("." as decimal separator).
    static QString ValueText(const QAbstractItemModel *Model, int Row, int Column);

    enum TPage { PageColumns = 0, PageFormat = 1, PageExport = 2, PageFinish = 3 };
    int ActivePage() const;

    QPointer<QAbstractItemModel> DataSet;
    QVector<TFieldInfo> FieldInfos;
    QVector<TFieldInfo> ChosenFields;
    QString ChosenSignature;
    QString LastFileName; // the file of the last export

    QStackedWidget *JvWizard = nullptr;
    QListWidget *RouteMap = nullptr;
    QLabel *LblTitle = nullptr;
    QLabel *LblSubtitle = nullptr;
    QListWidget *LstView = nullptr;
    QRadioButton *RBtn1 = nullptr; // Microsoft Excel
    QRadioButton *RBtn2 = nullptr; // CSV
    QComboBox *CmbBoxSepar = nullptr;
    QTreeWidget *ListExp = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QLabel *LblFinish = nullptr;
    QLabel *LblFinishFile = nullptr; // where the file went
    QCheckBox *chbAll = nullptr;
    QPushButton *BtnBack = nullptr;
    QPushButton *BtnNext = nullptr;
    QPushButton *BtnFinish = nullptr;
    QPushButton *BtnCancel = nullptr;
    TsiLang *siLang_FormWizard = nullptr;

protected:
    // The save dialog; returns the chosen file name or empty when cancelled.
    virtual QString AskSaveFileName(const QString &Filter, const QString &DefaultSuffix, const QString &Folder);
    void resizeEvent(QResizeEvent *Event) override;
    void showEvent(QShowEvent *Event) override;

private:
    void BuildExportList();
    void UpdateButtons();
    void LayoutExportPage();
    QWidget *m_pages[4] = {};
    QLabel *m_lblFormat = nullptr;
    QLabel *m_lblSepar = nullptr;
    bool m_finishReached = false;
};

// The open wizard; empty while none is open.
extern TFormWizard *FormWizard;

// Opens the wizard modally over the model (the export actions of the list windows).
void ExecuteExportWizard(QWidget *Owner, QAbstractItemModel *DataSet);

// Clears the seven texts (program end).
void ClearWizardTexts();
