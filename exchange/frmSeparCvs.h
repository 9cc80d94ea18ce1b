#pragma once
// How a text file to be imported is separated: comma or semicolon, and whether its
// first line (a header) is skipped. Works on the import manager's settings; closing
// the window by its frame cancels the import.
#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;
struct TImportExportSettings;

class TFormSeparCvs : public QDialog
{
    Q_OBJECT
public:
    TFormSeparCvs(QWidget *Owner, TImportExportSettings *Settings);
    ~TFormSeparCvs() override;

    QRadioButton *RBtnSepar1 = nullptr; // "przecinek"
    QRadioButton *RBtnSepar2 = nullptr; // "średnik"
    QCheckBox *chbSkipFirstLine = nullptr;
    QPushButton *BtnOk = nullptr;

    void BtnOkClick();

private:
    TImportExportSettings *m_settings;
};

// The one open separator window, if any.
extern TFormSeparCvs *FormSeparCvs;
