#pragma once
// The about window: the program's description and version on one page, the
// licence agreement on the other. Opened modally by the about action, created
// for that call and freed when it closes.

#include <QDialog>

class QLabel;
class QTabWidget;
class QTextBrowser;
class QWidget;
class TsiLang;

class TFormAbout : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAbout(QWidget *Owner = nullptr);
    ~TFormAbout() override;

    // The about action: shows the window modally and frees it.
    static int ShowAbout(QWidget *Owner);

    // Texts of the window in the given interface language.
    void UpdateStrings(int Language);

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabImg = nullptr;
    QWidget *TabLic = nullptr;
    QLabel *ImgLogo = nullptr;
    QLabel *LblDescription = nullptr;
    QLabel *LblVersion = nullptr;
    QLabel *LblMaker = nullptr;
    QLabel *LblContact = nullptr;
    QTextBrowser *RichLicence = nullptr; // created with the window, emptied when it goes
    TsiLang *siLang_FormAbout = nullptr;
};
