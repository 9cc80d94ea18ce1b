#pragma once
// The editor of one of the station's own enterprises: names, address, contact,
// tax and bank data on the tab "Licencja", up to five lines printed on the
// documents on the tab "Wydruk". It edits the record handed to it: the record
// takes the typed values only once the database stored them, so a failed save
// keeps the window open with what was typed and the record as it was.
#include <QDialog>

#include <array>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TLicenceItem;

class TFormLic : public QDialog
{
    Q_OBJECT
public:
    TFormLic(QWidget *Owner, TLicenceItem *Item);
    ~TFormLic() override;

    // The page's calling order: one editor at a time, shown modally, freed when it
    // closes; true when the record was stored.
    static bool Execute(QWidget *Owner, TLicenceItem &Item);

    // False (with the warning shown) when the name is empty.
    bool CheckRequired();
    void AkcOkExecute();
    void chbPrintoutEnabledClick();

    QTabWidget *PageControl = nullptr;
    QLabel *LblInfoForm = nullptr;
    QLabel *LblName = nullptr;
    QLineEdit *EdtName = nullptr;
    QLineEdit *EdtNameShort = nullptr;
    QLineEdit *EdtStreet = nullptr;
    QLineEdit *edtHomeNbr = nullptr;
    QLineEdit *edtLokNbr = nullptr;
    QLineEdit *EdtCode = nullptr;
    QLineEdit *edtCity = nullptr;
    QLineEdit *edtRegion = nullptr;
    QLineEdit *EdtTel = nullptr;
    QLineEdit *EdtFax = nullptr;
    QLineEdit *edtNip = nullptr;
    QLineEdit *edtRegon = nullptr;
    QLineEdit *EdtBank = nullptr;
    QLineEdit *edtAccount = nullptr;
    std::array<QLabel *, 5> lblLine{};
    std::array<QLineEdit *, 5> edtLine{};
    QCheckBox *chbPrintoutEnabled = nullptr;
    QPushButton *BtnOK = nullptr;
    QPushButton *BtnCancel = nullptr;
    QAction *AkcOk = nullptr;
    QAction *AkcCancel = nullptr;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    TLicenceItem *m_item; // not owned
    QList<QLineEdit *> m_enterOrder;
};

// The open enterprise editor; empty while none is open.
extern TFormLic *FormLic;
